// The user-information stream against the bytes of the independent
// generator (tools/fixtures/infos_utilisateur.py): the writer's stream for
// the defaults, and the reader's cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "DossierSource.h"
#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "ui/framework/DroitsColonnes.h"
#include "ui/framework/InfosColonne.h"
#include "ui/framework/InfosUtilisateur.h"
#include "ui/ihm/Minuterie.h"
#include "values/OptionsWrapper.h"

namespace grd {
namespace {

std::string Fixture(const std::string& Nom) {
  std::ifstream f(aide_tests::DossierSource() + "/tests/ui/framework/fixtures/" + Nom, std::ios::binary);
  EXPECT_TRUE(f.good()) << Nom;
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A table of articles 1..n recording what the reader hands it.
class TBlocEssai : public IBlocInfosUtilisateur {
 public:
  std::vector<std::string> Enregistrements() override { return AEcrire; }
  void Lire(const std::vector<std::string>& E) override { Lus.push_back(E); }
  void Defauts() override { ++NombreDefauts; }
  std::vector<std::string> AEcrire;
  std::vector<std::vector<std::string>> Lus;
  int NombreDefauts = 0;
};

class InfosUtilisateurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeclarerInfosColonnes();
    InfosUtilisateur() = TInfosUtilisateur{};
    GestionSauvegardeAuto().ActiveLue = 0;
    auto& C = CrochetsInfosUtilisateur();
    C = TCrochetsInfosUtilisateur{};
    C.Geometrie = [](Integer& LM, Integer& HM, Integer& GZ, Integer& HZ, Integer& LZ) {
      LM = 1920, HM = 0, GZ = 200, HZ = 64, LZ = 1000;
    };
    C.PlageDatesParDefaut = [](Integer& D, Integer& F) { D = 45000, F = 45006; };
    C.Tracer = [this](std::string_view T) { Traces.emplace_back(T); };
    InfosUtilisateurParDefaut();
    InfosUtilisateur().DossierPhotos = "/opt/gradalis";
  }
  void TearDown() override {
    for (Integer b = 0; b < NombreBlocsInfosUtilisateur; ++b) DefinirBlocInfosUtilisateur(b, nullptr);
    CrochetsInfosUtilisateur() = TCrochetsInfosUtilisateur{};
    OptionsGradalis.AffichageLivretScolaire = false;
    LibererInfosColonnes();
  }
  // The stream with the writer's section 1 in place of the fixture's empty one.
  static std::string AvecColonnes(const std::string& Fixture) {
    TMemoryStream Colonnes;
    EcrireInfosColonnesDansStream(Colonnes);
    return Fixture.substr(0, TailleEnteteInfosUtilisateur) + Colonnes.Octets() +
           Fixture.substr(TailleEnteteInfosUtilisateur + 4);
  }
  static void Lire(const std::string& Octets) {
    TMemoryStream Flux(Octets);
    LireInfosUtilisateur(Flux);
  }
  std::vector<std::string> Traces;
};

TEST_F(InfosUtilisateurTest, LeFluxDesValeursParDefautEstCeluiDuGenerateur) {
  for (bool Livret : {false, true}) {
    OptionsGradalis.AffichageLivretScolaire = Livret;
    TMemoryStream Flux;
    ASSERT_TRUE(EcrireInfosUtilisateur(Flux));
    const std::string& Ecrit = Flux.Octets();
    const std::string Attendu = AvecColonnes(Fixture(Livret ? "defauts-livret.bin" : "defauts.bin"));
    ASSERT_EQ(Ecrit.size(), Attendu.size()) << Livret;
    const auto Ecart = std::mismatch(Ecrit.begin(), Ecrit.end(), Attendu.begin());
    EXPECT_TRUE(Ecart.first == Ecrit.end()) << "first difference at byte " << (Ecart.first - Ecrit.begin());
    // The definitions' section counts 964.
    EXPECT_EQ(Ecrit.substr(128, 4), std::string("\xc4\x03\0\0", 4));
    // Read back: the same stream again.
    Lire(Ecrit);
    TMemoryStream Encore;
    ASSERT_TRUE(EcrireInfosUtilisateur(Encore));
    EXPECT_TRUE(Encore.Octets() == Ecrit);
  }
}

TEST_F(InfosUtilisateurTest, LesBlocsDesTablesSontEcritsEtRelus) {
  TBlocEssai Profs, Selection;
  Profs.AEcrire = {std::string("\x07\0\0\0\x01", 5)};  // padded to 8
  DefinirBlocInfosUtilisateur(0, &Profs);
  DefinirBlocInfosUtilisateur(17, &Selection);
  TMemoryStream Flux;
  ASSERT_TRUE(EcrireInfosUtilisateur(Flux));
  Lire(Flux.Octets());
  ASSERT_EQ(Profs.Lus.size(), 1u);
  EXPECT_EQ(Profs.Lus[0], (std::vector<std::string>{std::string("\x07\0\0\0\x01\0\0\0", 8)}));
  ASSERT_EQ(Selection.Lus.size(), 1u);
  EXPECT_TRUE(Selection.Lus[0].empty());
}

TEST_F(InfosUtilisateurTest, CasDuLecteur) {
  auto& I = InfosUtilisateur();
  I.DebutPlageDates = 44000;
  I.FinPlageDates = 44006;
  I.GrapheMoyenneClasse = 1;  // not named by the defaults: kept

  // A 10.x stream is ignored: the defaults apply.
  ASSERT_NO_THROW(Lire(AvecColonnes(Fixture("version-10.bin")))) << "version-10.bin";
  EXPECT_EQ(I.MasquerOngletEcarts, 0u);
  EXPECT_EQ(I.DebutPlageDates, 45000);
  EXPECT_EQ(I.GrapheMoyenneClasse, 1u);

  // A date range with one end 0 leaves the current range.
  ASSERT_NO_THROW(Lire(AvecColonnes(Fixture("plage-zero.bin")))) << "plage-zero.bin";
  EXPECT_EQ(I.DebutPlageDates, 45000);
  EXPECT_EQ(I.FinPlageDates, 45006);
  EXPECT_EQ(I.MasquerDonneesAutresProfesseurs, 1u);
  EXPECT_EQ(I.GrapheMoyenneClasse, 0u);
  ASSERT_NO_THROW(Lire(AvecColonnes(Fixture("plage.bin")))) << "plage.bin";
  EXPECT_EQ(I.DebutPlageDates, 40000);
  EXPECT_EQ(I.FinPlageDates, 40006);

  // 11.0.0.3 is read without section 23, even with the record-book option.
  OptionsGradalis.AffichageLivretScolaire = true;
  I.AffichageLivretScolaire = {0, 0, 0};
  TMemoryStream Flux(AvecColonnes(Fixture("version-11003.bin")));
  ASSERT_NO_THROW(LireInfosUtilisateur(Flux));
  EXPECT_EQ(Flux.GetPosition(), Flux.GetSize());
  EXPECT_EQ(I.MasquerOngletEcarts, 1u);
  EXPECT_EQ(I.DevoirsChronologiques, 1u);
  EXPECT_EQ(I.AffichageLivretScolaire, (std::array<Byte, 3>{0, 0, 0}));
  // The current version reads it.
  ASSERT_NO_THROW(Lire(AvecColonnes(Fixture("defauts-livret.bin")))) << "defauts-livret.bin";
  EXPECT_EQ(I.AffichageLivretScolaire, (std::array<Byte, 3>{1, 1, 1}));

  // Marks-display options outside 0 and 1 are reset.
  OptionsGradalis.AffichageLivretScolaire = false;
  I.OptionsAffichageNotes = {0, 1, 1, 0};
  ASSERT_NO_THROW(Lire(AvecColonnes(Fixture("options-notes-invalides.bin")))) << "options-notes-invalides.bin";
  EXPECT_EQ(I.OptionsAffichageNotes, (std::array<Byte, 4>{1, 0, 0, 0}));
}

TEST_F(InfosUtilisateurTest, UnBlocDeMauvaiseTailleDonneSesDefautsEtCeuxDesSuivants) {
  std::array<TBlocEssai, NombreBlocsInfosUtilisateur> Blocs;
  for (Integer b = 0; b < NombreBlocsInfosUtilisateur; ++b) DefinirBlocInfosUtilisateur(b, &Blocs[b]);
  TMemoryStream Flux(AvecColonnes(Fixture("bloc-taille-fausse.bin")));
  LireInfosUtilisateur(Flux);
  EXPECT_EQ(Flux.GetPosition(), Flux.GetSize());  // the sections after it are read in place
  ASSERT_EQ(Blocs[0].Lus.size(), 1u);
  EXPECT_EQ(Blocs[0].Lus[0][0].substr(0, 5), std::string("\x07\0\0\0\x01", 5));
  for (Integer b : {1, 2}) EXPECT_EQ(Blocs[b].NombreDefauts, 0) << b;
  for (Integer b = 3; b < 17; ++b) {
    EXPECT_EQ(Blocs[b].NombreDefauts, 1) << b;
    EXPECT_TRUE(Blocs[b].Lus.empty()) << b;
  }
  EXPECT_EQ(Blocs[17].Lus.size(), 1u);  // section 21 is read
  EXPECT_EQ(InfosUtilisateur().GroupesColonnesPunitions, 15);
}

TEST_F(InfosUtilisateurTest, SauvegardeAutomatiqueLueEteinteEtReecrite) {
  Lire(AvecColonnes(Fixture("sauvegarde-active.bin")));
  TGestionSauvegardeAuto& S = GestionSauvegardeAuto();
  EXPECT_EQ(S.Active, 0);
  EXPECT_FALSE(S.Minuterie().Enabled());
  EXPECT_EQ(S.Minuterie().Interval(), 3600000u);
  TMemoryStream Flux;
  ASSERT_TRUE(EcrireInfosUtilisateur(Flux));
  const std::string& Ecrit = Flux.Octets();
  // Section 2 follows the definitions: its length 4, then the enabled byte 1.
  TMemoryStream Colonnes;
  EcrireInfosColonnesDansStream(Colonnes);
  const std::size_t Section2 = 128 + Colonnes.Octets().size();
  EXPECT_EQ(Ecrit.substr(Section2, 8), std::string("\x04\0\0\0\x01\0\x0b\0", 8));
  // The defaults: 15 minutes, on.
  S.Initialiser();
  EXPECT_TRUE(S.Minuterie().Enabled());
  EXPECT_EQ(S.Minuterie().Interval(), 900000u);
}

TEST_F(InfosUtilisateurTest, UnFluxTronqueOuTropCourt) {
  // A header cut short: the defaults, nothing read.
  InfosUtilisateur().MessagesConfirmation = 0;
  Lire(std::string(100, '\0'));
  EXPECT_EQ(InfosUtilisateur().MessagesConfirmation, 1u);
  // A stream cut inside its sections raises the read error.
  const std::string Complet = AvecColonnes(Fixture("defauts.bin"));
  EXPECT_THROW(Lire(Complet.substr(0, Complet.size() - 20)), EReadError);
}

// A stream that cannot be written whole is not written at all: the caller
// sends nothing and the server keeps the user's previous stream.
TEST_F(InfosUtilisateurTest, UnEchecDEcritureNEcritRienEtVaALaTrace) {
  auto& C = CrochetsInfosUtilisateur();
  C.EcrireJoursRecap = [](TStream&) { throw EWriteError("disque plein"); };
  TMemoryStream Flux;
  EXPECT_FALSE(EcrireInfosUtilisateur(Flux));
  EXPECT_EQ(Flux.GetSize(), 0);
  ASSERT_EQ(Traces.size(), 1u);
  EXPECT_NE(Traces[0].find("disque plein"), std::string::npos);
}

}  // namespace
}  // namespace grd

// A whole base of version 10.0.0.2 in the multi-file format holding two
// teachers and their extra information: its parameter file and table
// headers from the independent generator of the older formats, its records
// from the extra information's generator. Read (converted, repaired after
// loading), saved in the single-file format and read again: every field
// and reference kept, the dates stamped by the clock at the reading.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DossierSource.h"
#include "FixturesPersonnel.h"
#include "HorlogeFactice.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/InfosProfesseur.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "tables/people/RoutinesProfesseur.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_ancienne_infos_professeurs {

std::vector<Byte> LireOctets(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  return std::vector<Byte>(std::istreambuf_iterator<char>(F), {});
}

void EcrireOctets(const std::string& Chemin, const std::vector<Byte>& Octets) {
  std::ofstream F(Chemin, std::ios::binary | std::ios::trunc);
  F.write(reinterpret_cast<const char*>(Octets.data()), static_cast<std::streamsize>(Octets.size()));
}

class BaseAncienneInfosProfesseurs : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    DefinirHorloge(&Horloge);
    char Modele[] = "/tmp/grd_infos_prof_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirHorloge(nullptr);
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  // A table file: the header of a 10.0.0.2 table file, the last Ident, a
  // spare record, then the records (name, generator's file).
  void FichierTable(const std::string& Extension, Cardinal DernierIdent,
                    const std::vector<std::pair<std::string, std::string>>& Noms) {
    std::vector<Byte> Octets = LireOctets(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.MSE");
    ASSERT_GE(Octets.size(), 316u);
    Octets.resize(316);
    for (int i = 0; i < 4; ++i) Octets.push_back(static_cast<Byte>(DernierIdent >> (8 * i)));
    const auto& Premier = fixtures_personnel::Enregistrement(Noms.front().first, Noms.front().second);
    Octets.insert(Octets.end(), Premier.size(), 0);
    for (const auto& [N, F] : Noms) {
      const auto& E = fixtures_personnel::Enregistrement(N, F);
      Octets.insert(Octets.end(), E.begin(), E.end());
    }
    EcrireOctets(Dossier + "/Ancienne" + Extension, Octets);
  }
  void Charger(TGrdCustomNetBase& B) {
    B.Charger(Dossier + "/Ancienne.grd", {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([&B](Integer i) { return i == 0 ? static_cast<IPortBase*>(&B) : nullptr; });
  }
  void Verifier(const char* Etape) {
    SCOPED_TRACE(Etape);
    ASSERT_TRUE(ChercherProfesseurParIdent(13));
    const Cardinal Dupontel = XiNumeroCourant(TNetProfesseur::Courant());
    TypeProfesseur P;
    ASSERT_TRUE(TProfesseur::Lire(Dupontel, P));
    TypeInfosProfesseur I;
    ASSERT_TRUE(TInfosProfesseur::Lire(P.NumeroInfosProfesseur, I));
    EXPECT_EQ(I.Ident, 7u);
    EXPECT_EQ(I.Login.GetValeur(), "DUPONTEL");
    EXPECT_EQ(I.MotDePasseInternet.GetValeur(), "TILLEUL7");
    EXPECT_EQ(I.LoginENT.GetValeur(), "ENT2345789ABCDEF");
    EXPECT_EQ(I.Adresse1.GetValeur(), "12 rue des Écoles");
    EXPECT_EQ(I.Indicatif.GetValeur(), "+687");
    EXPECT_EQ(I.NumTelPort.GetValeur(), "612345");
    EXPECT_EQ(I.EMails[1].EMail.GetValeur(), "marc@perso.fr");
    EXPECT_EQ(I.LibelleComplementaire.GetValeur(), "Coordinateur");
    EXPECT_EQ(I.DateDerniereModificationMotDePasse, Lecture);
    EXPECT_EQ(I.DateDerniereTentativeConnexionCompteAvecEchec, Lecture);
    EXPECT_EQ(EMailProfesseur(Dupontel, 1), "m.dupontel@exemple.fr");
    // The historical teacher's extra information is gone.
    ASSERT_TRUE(ChercherProfesseurParIdent(14));
    ASSERT_TRUE(TProfesseur::Lire(XiNumeroCourant(TNetProfesseur::Courant()), P));
    EXPECT_EQ(P.NumeroInfosProfesseur, 0u);
    TypeLoginCrypte Ancien;
    Ancien.SetValeur("ANCIEN");
    EXPECT_EQ(TInfosProfesseur::ChercherParLogin(Ancien), 0u);
    // Every present teacher (the built-in one too) has its own.
    for (Cardinal n : ListerProfesseursPresents()) {
      ASSERT_TRUE(TProfesseur::Lire(n, P));
      EXPECT_TRUE(TInfosProfesseur::Existe(P.NumeroInfosProfesseur)) << n;
    }
    const Cardinal ParDefaut = NumeroProfesseurParDefaut();
    ASSERT_NE(ParDefaut, 0u);
    EXPECT_NE(LoginProfesseur(ParDefaut).GetValeur(), "");
  }

  THorlogeFactice Horloge{46123.75};
  const TDateTime Lecture = 46123.75;
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseAncienneInfosProfesseurs, ConvertieRepareeSauveeEtRelue) {
  EcrireOctets(Dossier + "/Ancienne.grd", LireOctets(aide_tests::DossierSource() + "/tests/engine/anciens/F6_v10.grd"));
  FichierTable(".CIV", 2, {{"B10_CIV_2", "personnel.txt"}});
  FichierTable(".IFP", 8, {{"IFP_avant11", "infos_professeurs.txt"}, {"IFP_b10_8", "infos_professeurs.txt"}});
  FichierTable(".PRO", 14, {{"B10_PRO_13", "infos_professeurs.txt"}, {"B10_PRO_14", "infos_professeurs.txt"}});
  {
    Possede<TGrdCustomNetBase> B(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
    Charger(*B);
    Verifier("convertie");
    ASSERT_EQ(B->Sauver(nullptr, 1, nullptr), nullptr);
  }
  // Read again later: the dates stay those of the conversion.
  Horloge.Avancer(86400000);
  Possede<TGrdCustomNetBase> Relue(grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  Charger(*Relue);
  Verifier("relue");
}

}  // namespace base_ancienne_infos_professeurs
}  // namespace
}  // namespace grd

// The program's base with the school structure loaded holds the parameter
// defaults of a new base: its stored parameter block against the bytes of
// the independent generator (tools/fixtures/parametres.py), field by field,
// for a new base and for a base converted from an older multi-file layout.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Demonstration.h"
#include "DossierSource.h"
#include "HorlogeFactice.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/PortsBase.h"
#include "engine/parametres/BlocParametres.h"
#include "engine/parametres/ParametresConfiguration.h"
#include "engine/parametres/ParametresIdentite.h"
#include "engine/parametres/ParametresInfosEtablissement.h"
#include "engine/parametres/ParametresPropriete.h"
#include "engine/parametres/ParametresTemps.h"
#include "engine/parametres/ParametresTmx.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/ModuleStructure.h"
#include "values/BinaryFormatter.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {
namespace defauts_parametres_base {

std::string LireOctetsFichier(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

std::string FixtureParametres(const std::string& Nom) {
  const std::string Octets =
      LireOctetsFichier(aide_tests::DossierSource() + "/tests/engine/parametres/fixtures/" + Nom + ".bin");
  if (Octets.empty()) throw std::runtime_error("fixture absente : " + Nom);
  return Octets;
}

std::string BlocDe(TNetBase& Base) {
  auto* Flux = new TMemoryStream();
  IPtr<IFormatter> F(static_cast<IFormatter*>(grd::Creer<TBinaryFormatter>(TEncodage::Utf8, true, Flux, true)));
  EcrireParametresBase(*F, Base);
  std::string S(static_cast<std::size_t>(Flux->GetSize()), '\0');
  Flux->SetPosition(0);
  Flux->Read(S.data(), Flux->GetSize());
  return S;
}

// The two stored passwords of "MON" are salted: two writes of one password
// differ, so they are compared as zeros (the generator writes zeros).
std::string SansMotsDePasse(std::string Octets) {
  const std::string Code("\x03\x00\x00\x00MON", 7);
  const std::size_t Debut = Octets.rfind(Code);
  if (Debut == std::string::npos || Debut + 7 + 1 + 104 > Octets.size()) return Octets;
  const std::size_t Mot1 = Debut + 7 + 1;
  Octets.replace(Mot1, 28, std::string(28, '\0'));
  Octets.replace(Mot1 + 28 + 24, 28, std::string(28, '\0'));
  return Octets;
}

// The block cut at each section code, so that a failure names the section
// and shows its bytes in hexadecimal.
std::vector<std::pair<std::string, std::string>> Sections(const std::string& Bloc) {
  static const char* Codes[] = {"CFG", "TMX", "TPS", "LIBH", "ABS", "BRE", "EXP",
                                "NOT", "IMP", "PROP", "IDN", "IET", "MON"};
  std::vector<std::pair<std::string, std::string>> R;
  std::size_t Debut = 0;
  for (std::size_t i = 0; i < std::size(Codes); ++i) {
    std::size_t Fin = Bloc.size();
    if (i + 1 < std::size(Codes)) {
      std::string Suivant(4, '\0');
      Suivant[0] = static_cast<char>(std::strlen(Codes[i + 1]));
      Suivant += Codes[i + 1];
      const std::size_t P = Bloc.find(Suivant, Debut + 1);
      if (P != std::string::npos) Fin = P;
    }
    std::string Hexa;
    static const char* Chiffres = "0123456789abcdef";
    for (std::size_t k = Debut; k < Fin && k < Bloc.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(Bloc[k]);
      Hexa += Chiffres[c >> 4];
      Hexa += Chiffres[c & 15];
    }
    R.emplace_back(Codes[i], Hexa);
    Debut = Fin;
  }
  return R;
}

void ComparerSections(const std::string& Ecrit, const std::string& Attendu) {
  const auto A = Sections(SansMotsDePasse(Ecrit));
  const auto B = Sections(Attendu);
  ASSERT_EQ(A.size(), B.size());
  for (std::size_t i = 0; i < A.size(); ++i) EXPECT_EQ(A[i].second, B[i].second) << "section " << B[i].first;
}

class DefautsParametresBase : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_defauts_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
    // The generator's clock: 15 October 2010, 12:00.
    DefinirHorloge(&Horloge);
  }
  void TearDown() override {
    DefinirHorloge(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase(Integer Index) {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(Index, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  // The random code a new base draws, fixed as the generator's.
  static void FixerCodeAleatoire(TNetBase& Base) {
    Base.AjouterEtat(ebEnLecture);
    SectionParametresDe<TParametresPropriete>(Base, CodePropriete)->ModifierCodeAleatoireBase(4242);
    Base.RetirerEtat(ebEnLecture);
  }
  std::string Dossier;
  Integer AncienIndex = 0;
  THorlogeFactice Horloge{40466.5};
};

// A new base gets every section's default, not only its calendar: school
// year, working days, grid, telephone prefix, disconnection delay...
TEST_F(DefautsParametresBase, UneBaseNeuveALesValeursParDefautDeChaqueSection) {
  for (Integer Index : {0, 1}) {
    SCOPED_TRACE(Index);
    auto Base = NouvelleBase(Index);
    // Made without a file: the archive and backup folders and the drive's
    // facts follow a file's place, the generator's block has none.
    Base->CreerBaseVide({}, false);
    FixerCodeAleatoire(*Base);
    ComparerSections(BlocDe(*Base), FixtureParametres("P1_defaut"));
    // A few of them by name, read through the sections.
    EXPECT_EQ(SectionParametresDe<TParametresTemps>(*Base, CodeTemps)->AnneeScolaire(), "2010-2011");
    EXPECT_NE(SectionParametresDe<TParametresTmx>(*Base, CodeTmx)->Grille().PPJ, 0u);
    EXPECT_NE(SectionParametresDe<TParametresConfiguration>(*Base, CodeConfiguration)
                  ->DeconnexionAutomatique()
                  .DelaiDeconnexionAutomatique,
              0u);
  }
}

// A base of the earlier multi-file layout (version 10) converted: what its
// block does not hold keeps the defaults (disconnection delay, telephone
// prefix, information name...), the rest is what it held. The whole block
// against the generator's conversion of the same file; the base's
// properties follow its file's place and are left out.
TEST_F(DefautsParametresBase, UneBaseConvertieGardeLesDefautsDeCeQuElleNeStockePas) {
  for (const char* Nom : {"F6_v10.grd", "F6_v10.MSE"})
    std::filesystem::copy_file(aide_tests::DossierSource() + "/tests/engine/anciens/" + Nom, Dossier + "/" + Nom);
  auto Base = NouvelleBase(0);
  Base->Charger(Dossier + "/F6_v10.grd", {GOF_LectureEcriture}, nullptr, nullptr);
  const auto Ecrit = Sections(SansMotsDePasse(BlocDe(*Base)));
  const auto Attendu = Sections(FixtureParametres("P4_converti_10"));
  ASSERT_EQ(Ecrit.size(), Attendu.size());
  for (std::size_t i = 0; i < Ecrit.size(); ++i)
    if (Attendu[i].first != "PROP") EXPECT_EQ(Ecrit[i].second, Attendu[i].second) << "section " << Attendu[i].first;
  EXPECT_EQ(SectionParametresDe<TParametresConfiguration>(*Base, CodeConfiguration)
                ->DeconnexionAutomatique()
                .DelaiDeconnexionAutomatique,
            3600u);
}

// The demonstration school sets no parameter of its own: it holds a new
// base's defaults. Made under its own clock (the start of a school year),
// so the sections that follow the date (school year, weeks, hours, next
// archiving) are left out of the byte comparison and checked by value.
TEST_F(DefautsParametresBase, LEcoleDeDemonstrationALesValeursParDefaut) {
  InitialiserModulesDemonstration();
  const std::string Nom = Dossier + "/Demonstration.grd";
  TOptionsDemonstration Options;
  Options.Classes = 3;
  Options.Eleves = 10;
  CreerBaseDemonstration(Nom, Options, nullptr);
  DefinirHorloge(&Horloge);
  auto Base = NouvelleBase(0);
  Base->Charger(Nom, {GOF_LectureSeule}, nullptr, nullptr);
  const auto Ecrit = Sections(SansMotsDePasse(BlocDe(*Base)));
  const auto Attendu = Sections(FixtureParametres("P1_defaut"));
  ASSERT_EQ(Ecrit.size(), Attendu.size());
  for (std::size_t i = 0; i < Ecrit.size(); ++i) {
    const std::string& Code = Attendu[i].first;
    if (Code == "TPS" || Code == "TMX" || Code == "PROP") continue;
    EXPECT_EQ(Ecrit[i].second, Attendu[i].second) << "section " << Code;
  }
  const auto* Temps = SectionParametresDe<TParametresTemps>(*Base, CodeTemps);
  EXPECT_EQ(Temps->AnneeScolaire().size(), 9u) << Temps->AnneeScolaire();  // "aaaa-aaaa"
  const auto& Grille = SectionParametresDe<TParametresTmx>(*Base, CodeTmx)->Grille();
  EXPECT_EQ(Grille.PPJ, 20u);
  EXPECT_EQ(Grille.JPS, 6u);
}

}  // namespace defauts_parametres_base
}  // namespace
}  // namespace grd

// The class tables in the program's base: made by the base in place of
// raw items, their built-in articles created with a new base, and a base
// holding classes, MEF and groups written, read and written again to the
// same bytes.
#include <gtest/gtest.h>

#include "HorlogeFactice.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "platform/DateHeure.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Filiere.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_classes {

std::string Octets(const std::string& Nom) {
  std::ifstream F(Nom, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
}

class BaseProgrammeClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    char Modele[] = "/tmp/grd_classes_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirHorloge(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [&Base](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      const Integer Code = TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      const TypeVersion V = TypeVersion::LireOctets(Entete.data());
      std::string Erreur;
      Base.VerifierVersionLisible(Code, Erreur, V);
      if (!Erreur.empty()) LeverAvecErreur<EExceptionNet>(Erreur);
      return V;
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

// Every write dates the base's last change: the clock is held still so
// that the second write stores the same date as the first.
TEST_F(BaseProgrammeClasses, EcritureLectureEcritureALOctetPres) {
  THorlogeFactice Horloge{EncoderDateHeure(2010, 10, 15, 12, 0, 0, 0)};
  DefinirHorloge(&Horloge);
  const std::string Nom = Dossier + "/classes.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    for (const char* Table : {"Niveau", "Classe", "FILIERE", "MEF", "RELATIONCLASSEMEF", "GROUPE",
                              "RELATIONPERIODECLASSE"})
      EXPECT_NE(dynamic_cast<TNetXiGrd*>(Base->TableParNom(Table)), nullptr) << Table;
    // The built-in articles of a new base.
    EXPECT_EQ(TNetNiveau::Nombre(), 8);
    EXPECT_EQ(TNetClasse::Nombre(), 1);
    EXPECT_EQ(TNetFiliere::Nombre(), 40);
    EXPECT_EQ(TNetGroupe::Nombre(), 1);
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* MEFs = dynamic_cast<TNetMEF*>(Base->TableParNom("MEF"));
    auto* Relations = dynamic_cast<TNetRelationClasseMEF*>(Base->TableParNom("RELATIONCLASSEMEF"));
    auto* Groupes = dynamic_cast<TNetGroupe*>(Base->TableParNom("GROUPE"));
    TypeMEF M;
    M.Ident1.SetValeur("100");
    M.Ident2.SetValeur("10010");
    M.Libelle.SetValeur("3ème générale");
    Cardinal Mef = 0;
    ASSERT_EQ(MEFs->CreerArticle(&M, Mef), nullptr);
    for (const char* NomClasse : {"3A", "3B"}) {
      TypeClasse C;
      TClasseScolaire::Initialiser(C);
      C.Nom.SetValeur(NomClasse);
      C.NumeroNiveau = TNiveau::NiveauPredefini(4);
      C.NumeroFiliere = 4;
      C.DatesConseil[0] = 40500.75;
      Cardinal n = 0;
      ASSERT_EQ(Classes->CreerArticle(&C, n), nullptr);
      TypeRelationClasseMEF R;
      R.NumeroClasse = n;
      R.NumeroMEF = Mef;
      ASSERT_EQ(Relations->CreerArticle(&R, n), nullptr);
    }
    TypeGroupe G;
    TGroupe::Initialiser(G);
    G.Nom.SetValeur("Latin 3e");
    G.GenreNotation = Semestrielle;
    Cardinal n = 0;
    ASSERT_EQ(Groupes->CreerArticle(&G, n), nullptr);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  const std::string Ecrit = Octets(Nom);
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    DefinirIndexBaseCourante(0);
    EXPECT_EQ(TNetClasse::Nombre(), 3);
    EXPECT_EQ(TNetFiliere::Nombre(), 40);
    EXPECT_EQ(TNetRelationClasseMEF::Nombre(), 2);
    const Cardinal Classe = TClasseScolaire::ChercherNom("3b");
    ASSERT_NE(Classe, 0u);
    TypeClasse C;
    TClasseScolaire::Lire(Classe, C);
    EXPECT_TRUE(TNiveau::EstNiveauPredefini(C.NumeroNiveau, 4));
    EXPECT_EQ(C.DatesConseil[0], 40500.75);
    EXPECT_EQ(C.Extrait, 1);
    EXPECT_EQ(C.Visible, 1);
    EXPECT_NE(MEFDeClasse(Classe), 0u);
    EXPECT_EQ(TGroupe::GenreNotation(TGroupe::ChercherParNom("LATIN 3E")), Semestrielle);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  EXPECT_EQ(Octets(Nom), Ecrit);
}

}  // namespace base_programme_classes
}  // namespace
}  // namespace grd

// The service-settings tables in the program's base: made by the base in
// place of their raw items, and their articles read back with every field
// and reference after a save.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/subjects/ModuleMatieres.h"
#include "tables/people/Eleve.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/structure/Classe.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/Periode.h"
#include "values/PortsApplication.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_parametres {

class BaseProgrammeParametres : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleTablesPersonnes();
    InitialiserModulePersonnel();
    InitialiserModuleStructure();
    InitialiserModuleMatieres();
    InitialiserModuleReglagesNotes();
    char Modele[] = "/tmp/grd_parametres_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom,
                     TypeModeOuvertureFichier Mode = GOF_LectureEcriture) {
    Base.Charger(Nom, {Mode}, nullptr, nullptr, [&Base](const std::string& N) {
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

TEST_F(BaseProgrammeParametres, JeuxCoefficientsRelus) {
  const std::string Nom = Dossier + "/jeux.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    // The changes go through the article gateway, which finds the tables
    // in the base of the current index.
    const TFournisseurBases Ancien = FournisseurBases();
    DefinirFournisseurBases([&Base](Integer i) -> IPortBase* { return i == 0 ? Base.get() : nullptr; });
    auto* Jeux = dynamic_cast<TNetJeuCoefficient*>(Base->TableParNom("JEUCOEFFICIENT"));
    auto* Relations = dynamic_cast<TNetRelationEleveJeuCoefficient*>(Base->TableParNom("RELATIONELEVEJEUCOEFFICIENT"));
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* Eleves = dynamic_cast<TNetEleve*>(Base->TableParNom("ELEVE"));
    ASSERT_TRUE(Jeux && Relations && Classes && Eleves);
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Nom.SetValeur("3A");
    C.NumeroNiveau = TNiveau::NiveauPredefini(4);
    Cardinal Classe = 0;
    ASSERT_EQ(Classes->CreerArticle(&C, Classe), nullptr);
    TypeEleve E;
    InitialiserEleve(E);
    E.Nom.SetValeur("Martin");
    Cardinal Eleve = 0;
    ASSERT_EQ(Eleves->CreerArticle(&E, Eleve), nullptr);
    TypeJeuCoefficient J;
    J.NumeroClasse = Classe;
    J.NumeroPeriode = 8;
    J.Libelle.SetValeur("Européen");
    Cardinal Jeu = 0;
    ASSERT_EQ(Jeux->CreerArticle(&J, Jeu), nullptr);
    ASSERT_TRUE(AffecterJeuCoefficientEleve(Eleve, Jeu, 8));
    DefinirFournisseurBases(Ancien);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    DefinirIndexBaseCourante(0);
    ASSERT_EQ(TNetJeuCoefficient::Nombre(), 1);
    TypeJeuCoefficient J;
    ASSERT_TRUE(TNetJeuCoefficient::Lire(1, J));
    EXPECT_EQ(J.Libelle.GetValeur(), "Européen");
    EXPECT_EQ(J.NumeroPeriode, 8u);
    EXPECT_EQ(J.NumeroClasse, TClasseScolaire::ChercherNom("3A"));
    ASSERT_EQ(TNetRelationEleveJeuCoefficient::Nombre(), 1);
    TypeRelationEleveJeuCoefficient R;
    ASSERT_TRUE(TNetRelationEleveJeuCoefficient::Lire(1, R));
    EXPECT_EQ(R.NumeroJeuCoefficient, 1u);
    EXPECT_EQ(R.NumeroPeriode, 8u);
    EXPECT_EQ(JeuCoefficientEleve(R.NumeroEleve, 8), 1u);
  }
}

// Extreme-mark factors left undefined (-1, -2) become 1.00 after a load in
// exclusive mode only; a base open in shared mode is not changed.
TEST_F(BaseProgrammeParametres, CoefficientsExtremesEnModeExclusif) {
  const std::string Nom = Dossier + "/rps.grd";
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    auto* Table = dynamic_cast<TNetRelationPeriodeService*>(Base->TableParNom("RELATIONPERIODESERVICE"));
    ASSERT_TRUE(Table);
    TypeRelationPeriodeService R;
    TRelationPeriodeService::Initialiser(R);
    R.NumeroService = 3;  // the services' table is not built here: its Ident is kept
    R.NumeroPeriode = 1;
    R.CoefficientNoteHaute = 0xFFFF;
    R.CoefficientNoteBasse = 0xFFFE;
    Cardinal n = 0;
    ASSERT_EQ(Table->CreerArticle(&R, n), nullptr);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  for (const auto& [Mode, Attendu] : {std::pair{GOF_LectureEcriture, Word(0xFFFF)},
                                      std::pair{GOF_LectureEcritureExclusive, CoefficientUn}}) {
    SCOPED_TRACE(static_cast<int>(Mode));
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom, Mode);
    DefinirIndexBaseCourante(0);
    ASSERT_EQ(TNetRelationPeriodeService::Nombre(), 1);
    TypeRelationPeriodeService R;
    ASSERT_TRUE(TRelationPeriodeService::Lire(1, R));
    EXPECT_EQ(R.NumeroService, 3u);
    EXPECT_EQ(R.CoefficientNoteHaute, Attendu);
    EXPECT_EQ(R.CoefficientNoteBasse, Attendu == CoefficientUn ? CoefficientUn : Word(0xFFFE));
  }
}

// A new base: the 20 exams of the brevet and, the meta-subjects made
// before them, their épreuves; kept through a save.
TEST_F(BaseProgrammeParametres, ExamensDUneNouvelleBase) {
  const std::string Nom = Dossier + "/examens.grd";
  auto Compter = [] {
    const Cardinal Premier = TExamenScolaire::Chercher("SC-LV2", "collège, option LV2, option facultative Latin");
    const Cardinal Sixieme = TExamenScolaire::Chercher("SP", "professionnelle LV1 sans option ");
    return std::tuple{TNetExamenScolaire::Nombre(), NumerosRelationsDeLExamenScolaire(Premier).size(),
                      NumerosRelationsDeLExamenScolaire(Sixieme).size()};
  };
  {
    auto Base = NouvelleBase();
    const TFournisseurBases Ancien = FournisseurBases();
    DefinirFournisseurBases([&Base](Integer i) -> IPortBase* { return i == 0 ? Base.get() : nullptr; });
    DefinirIndexBaseCourante(0);
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    EXPECT_EQ(Compter(), std::tuple(20, std::size_t{17}, std::size_t{13}));
    DefinirFournisseurBases(Ancien);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Base = NouvelleBase();
  Ouvrir(*Base, Nom);
  DefinirIndexBaseCourante(0);
  EXPECT_EQ(Compter(), std::tuple(20, std::size_t{17}, std::size_t{13}));
}

// Every declared layout of these tables is sound (fields inside the record,
// no overlap, the declared size reached).
TEST_F(BaseProgrammeParametres, DeclarationsSaines) {
  for (const TDeclarationTable* D : DeclarationsInscrites()) {
    const auto Fautes = D->Controler();
    EXPECT_TRUE(Fautes.empty()) << D->Nom << ": " << (Fautes.empty() ? "" : Fautes.front());
  }
}

}  // namespace base_programme_parametres
}  // namespace
}  // namespace grd

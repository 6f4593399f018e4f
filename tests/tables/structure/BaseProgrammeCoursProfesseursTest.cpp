// The course-teacher links in the program's base: the base makes the table
// in place of its raw item, and the links keep their course and teacher
// through a save and a reopening.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "CoursEssai.h"
#include "engine/FormatFichierBase.h"
#include "engine/ModuleMoteur.h"
#include "engine/RegistreTablesBase.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/ModulePersonnel.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/ModuleStructure.h"
#include "tables/structure/Niveau.h"
#include "tables/structure/RelationCoursProfesseur.h"
#include "values/Traduction.h"

namespace grd {
namespace {
namespace base_programme_cours_professeurs {

class BaseProgrammeCoursProfesseurs : public ::testing::Test {
 protected:
  void SetUp() override {
    ReinitialiserTraduction();
    InitialiserModuleMoteur();
    InitialiserModuleProgrammeBase();
    InitialiserModuleStructure();
    InitialiserModulePersonnel();
    EnregistrerOuvertureTable("TNetMatiere", [](IPortBase* Base, const TypeVersion& Version) {
      return static_cast<TCustomNetDonnee*>(cours_essai::TNetMatiereEssai::Ouvrir(Base, Version));
    });
    char Modele[] = "/tmp/grd_cours_prof_XXXXXX";
    Dossier = mkdtemp(Modele);
    AncienIndex = IndexBaseCourante();
  }
  void TearDown() override {
    EnregistrerOuvertureTable("TNetMatiere", {});
    DefinirFournisseurBases(nullptr);
    DefinirIndexBaseCourante(AncienIndex);
    std::filesystem::remove_all(Dossier);
  }
  static Possede<TGrdCustomNetBase> NouvelleBase() {
    return Possede<TGrdCustomNetBase>(
        grd::Creer<TGrdCustomNetBase>(0, TFabriqueSessionBase{}, TFabriqueControleBase{}));
  }
  static void Ouvrir(TNetBase& Base, const std::string& Nom) {
    Base.Charger(Nom, {GOF_LectureEcriture}, nullptr, nullptr, [](const std::string& N) {
      TClasseNetFormatterRef Classe = nullptr;
      TEnteteFichierNet Entete{};
      TNetFormatter::LireEnteteFichier(N, Classe, Entete);
      return TypeVersion::LireOctets(Entete.data());
    });
  }
  std::string Dossier;
  Integer AncienIndex = 0;
};

TEST_F(BaseProgrammeCoursProfesseurs, LiensGardesApresRelecture) {
  const std::string Nom = Dossier + "/cours.grd";
  Cardinal IdentCours = 0, IdentDupont = 0, IdentMartin = 0;
  {
    auto Base = NouvelleBase();
    Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    DefinirIndexBaseCourante(0);
    DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
    auto* Liens = dynamic_cast<TNetRelationCoursProfesseur*>(Base->TableParNom("RELATIONCOURSPROFESSEUR"));
    auto* Cours = dynamic_cast<TNetCours*>(Base->TableParNom("COURS"));
    auto* Classes = dynamic_cast<TNetClasse*>(Base->TableParNom("Classe"));
    auto* Profs = dynamic_cast<TNetProfesseur*>(Base->TableParNom("PROFESSEUR"));
    auto* Matieres = dynamic_cast<TNetXi*>(Base->TableParNom("MATIERE"));
    ASSERT_TRUE(Liens && Cours && Classes && Profs && Matieres);
    classes_essai::TypeReferenceEssai M;
    M.Libelle.SetValeur("Histoire");
    Cardinal Matiere = 0;
    ASSERT_EQ(Matieres->CreerArticle(&M, Matiere), nullptr);
    TypeClasse K;
    TClasseScolaire::Initialiser(K);
    K.Nom.SetValeur("4A");
    K.NumeroNiveau = TNiveau::NiveauPredefini(3);
    Cardinal Classe = 0;
    ASSERT_EQ(Classes->CreerArticle(&K, Classe), nullptr);
    TypeCours C;
    C.NumeroMatiere = Matiere;
    C.NumeroClasse = Classe;
    C.Place = 3;
    C.Duree = 2;
    C.DomaineCours.Inclure(4);
    Cardinal NumeroCours = 0;
    ASSERT_EQ(Cours->CreerArticle(&C, NumeroCours), nullptr);
    Cardinal Numeros[2] = {};
    for (int i = 0; i < 2; ++i) {
      TypeProfesseur P;
      P.Nom.SetValeur(i ? "MARTIN" : "DUPONT");
      P.Prenom.SetValeur("Jo");
      ASSERT_EQ(Profs->CreerArticle(&P, Numeros[i]), nullptr);
    }
    ASSERT_TRUE(CreerTableauProfesseursCours(NumeroCours, {Numeros[1], Numeros[0]}));
    EXPECT_EQ(TNetRelationCoursProfesseur::Nombre(), 2);
    // The course has a teacher in the working subset while one is.
    for (const Cardinal n : Numeros) {
      TypeProfesseur P;
      ASSERT_TRUE(TProfesseur::Lire(n, P));
      P.Extrait = 0;
      XiModifierArticle(TNetProfesseur::Courant(), n, &P);
    }
    EXPECT_FALSE(CoursAProfesseurExtrait(NumeroCours));
    TypeProfesseur P;
    TProfesseur::Lire(Numeros[1], P);
    P.Extrait = 1;
    XiModifierArticle(TNetProfesseur::Courant(), Numeros[1], &P);
    EXPECT_TRUE(CoursAProfesseurExtrait(NumeroCours));
    // A link missing from another base is told with its teacher and course.
    ASSERT_TRUE(ChercherRelationCoursProfesseur(NumeroCours, Numeros[0]));
    const TypeRelationCoursProfesseur Lien = *TNetRelationCoursProfesseur::Courant();
    const std::string Texte = Liens->ErreurArticleIntrouvableDe(&Lien);
    EXPECT_EQ(Texte.substr(0, Texte.find("(S, D, M, C)")),
              "Un article de la base 1 n'a pas été trouvé dans la base 2 :\r\n   Article.Ident = " +
                  std::to_string(Lien.Ident) + "\r\n   Article.Professeur (" + std::to_string(Numeros[0]) +
                  ") = DUPONT Jo\r\n   Article.Cours (" + std::to_string(NumeroCours) + ") ");
    EXPECT_NE(Texte.find(", 4A)\r\n"), std::string::npos) << Texte;
    Cours->IdentDeNumero(NumeroCours, IdentCours);
    Profs->IdentDeNumero(Numeros[0], IdentDupont);
    Profs->IdentDeNumero(Numeros[1], IdentMartin);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Base = NouvelleBase();
  DefinirFournisseurBases([B = Base.get()](Integer i) { return i == 0 ? static_cast<IPortBase*>(B) : nullptr; });
  Ouvrir(*Base, Nom);
  DefinirIndexBaseCourante(0);
  ASSERT_NE(dynamic_cast<TNetRelationCoursProfesseur*>(Base->TableParNom("RELATIONCOURSPROFESSEUR")), nullptr);
  const Cardinal NumeroCours = NumeroCoursDIdent(IdentCours);
  ASSERT_NE(NumeroCours, 0u);
  ASSERT_TRUE(TNetProfesseur::ChercherParIdent(IdentDupont));
  const Cardinal Dupont = XiNumeroCourant(TNetProfesseur::Courant());
  ASSERT_TRUE(TNetProfesseur::ChercherParIdent(IdentMartin));
  const Cardinal Martin = XiNumeroCourant(TNetProfesseur::Courant());
  EXPECT_EQ(TNetRelationCoursProfesseur::Nombre(), 2);
  EXPECT_TRUE(EstProfesseurDuCours(Dupont, NumeroCours));
  EXPECT_TRUE(EstProfesseurDuCours(Martin, NumeroCours));
  EXPECT_EQ(ProfesseursDuCours(NumeroCours).size(), 2u);
}

}  // namespace base_programme_cours_professeurs
}  // namespace
}  // namespace grd

// The teacher routines over classes, groups and services: main teachers,
// the teachers of a class or a group, and the selection made from a list of
// classes (a historical class's main teachers left out, its services'
// teachers selected).
#include <gtest/gtest.h>

#include <vector>

#include "engine/AccesTablesEssai.h"
#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "tables/assessment/ProfesseursClasses.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/people/RoutinesProfesseur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/Discipline.h"
#include "tables/structure/Groupe.h"

namespace grd {
namespace {
namespace professeurs_classes_essai {

class ProfesseursClasses : public ::testing::Test {
 protected:
  ProfesseursClasses() {
    Base.Version = essai_trans::VersionEssai(11, 0, 1);
    DefinirIndexBaseCourante(0);
    Services.reset(TNetService::Ouvrir(&Base, Base.Version, "base.grd"));
    Classes.reset(TNetClasse::Ouvrir(&Base, Base.Version, "base.grd"));
    Groupes.reset(TNetGroupe::Ouvrir(&Base, Base.Version, "base.grd"));
    Profs.reset(TNetProfesseur::Ouvrir(&Base, Base.Version, "base.grd"));
    Matieres.reset(TNetMatiere::Ouvrir(&Base, Base.Version, "base.grd"));
    Disciplines.reset(TNetDiscipline::Ouvrir(&Base, Base.Version, "base.grd"));
    Base.Tables = {Services.get(), Classes.get(), Groupes.get(), Profs.get(), Matieres.get(), Disciplines.get()};
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->CreerXi();
    DefinirFournisseurBases([this](Integer i) { return i == 0 ? static_cast<IPortBase*>(&Base) : nullptr; });
  }
  ~ProfesseursClasses() override {
    DefinirFournisseurBases(nullptr);
    for (TCustomNetTable* T : Base.Tables) static_cast<TNetXi*>(T)->LibererXi();
  }
  Cardinal Prof(const char* Nom, Byte Historique = 0) {
    TypeProfesseur P;
    P.Nom.SetValeur(Nom);
    P.Prenom.SetValeur("A");
    P.Historique = Historique;
    P.Ident = ++Ident;
    return XiAjouterArticle(Profs->Handle(), &P);
  }
  Cardinal Classe(const char* Nom, Cardinal Principal, Cardinal Principal2, Byte Historique = 0) {
    TypeClasse C;
    C.Nom.SetValeur(Nom);
    C.NumeroProfPrincipal = Principal;
    C.NumeroProfPrincipal2 = Principal2;
    C.Historique = Historique;
    C.Ident = ++Ident;
    return XiAjouterArticle(Classes->Handle(), &C);
  }
  Cardinal Groupe(const char* Nom) {
    TypeGroupe G;
    G.Nom.SetValeur(Nom);
    G.Ident = ++Ident;
    return XiAjouterArticle(Groupes->Handle(), &G);
  }
  Cardinal Matiere(const char* Libelle, Cardinal MetaMatiere) {
    TypeMatiere M;
    M.Ident = ++Ident;
    M.Libelle.SetValeur(Libelle);
    M.Code.SetValeur(Libelle);
    M.NumeroMetaMatiere = MetaMatiere;
    return XiAjouterArticle(Matieres->Handle(), &M);
  }
  void Service(Cardinal Matiere, Cardinal Classe, Cardinal Groupe, Cardinal Professeur, Byte EstService = 1) {
    TypeService S;
    S.EstService = EstService;
    S.NumeroMatiere = Matiere;
    S.NumeroClasse = Classe;
    S.NumeroGroupe = Groupe;
    S.NumeroProfesseur = Professeur;
    S.Ident = ++Ident;
    ASSERT_NE(XiAjouterArticle(Services->Handle(), &S), 0u);
  }

  Cardinal Ident = 0;
  essai_trans::TBaseEssaiTrans Base;
  Possede<TNetService> Services;
  Possede<TNetClasse> Classes;
  Possede<TNetGroupe> Groupes;
  Possede<TNetProfesseur> Profs;
  Possede<TNetMatiere> Matieres;
  Possede<TNetDiscipline> Disciplines;
  essai_trans::TAccesTablesEssai Acces{Base};
};

TEST_F(ProfesseursClasses, SelectionDesProfesseursDeClassesOuGroupes) {
  const Cardinal P1 = Prof("PRINCIPAL"), P2 = Prof("SECOND"), Maths = Prof("MATHS"), Parti = Prof("PARTI", 1),
                 Anglais = Prof("ANGLAIS"), Autre = Prof("AUTRE");
  const Cardinal Ancienne = Classe("3A", P1, P2, 1);
  const Cardinal Actuelle = Classe("4B", Autre, 0);
  const Cardinal G = Groupe("ANG1");
  Service(1, Ancienne, 0, Maths);
  Service(2, Ancienne, 0, Parti);
  Service(3, 0, G, Anglais);
  Service(3, Actuelle, G, Anglais);

  TProfesseurClasses::ExtraireProfesseursDeClassesOuGroupes({Ancienne}, true);
  EXPECT_FALSE(EstProfesseurExtrait(P1));
  EXPECT_FALSE(EstProfesseurExtrait(P2));
  EXPECT_TRUE(EstProfesseurExtrait(Maths));
  EXPECT_FALSE(EstProfesseurExtrait(Parti));
  EXPECT_FALSE(EstProfesseurExtrait(Anglais));
  EXPECT_FALSE(EstProfesseurExtrait(Autre));

  TProfesseurClasses::ExtraireProfesseursDeClassesOuGroupes({Actuelle}, true);
  EXPECT_TRUE(EstProfesseurExtrait(Autre));
  EXPECT_TRUE(EstProfesseurExtrait(Anglais));
  EXPECT_FALSE(EstProfesseurExtrait(Maths));

  TProfesseurClasses::ExtraireProfesseursDeClassesOuGroupes({G}, false);
  EXPECT_TRUE(EstProfesseurExtrait(Anglais));
  EXPECT_FALSE(EstProfesseurExtrait(Autre));

  EXPECT_TRUE(TProfesseurClasses::EstProfPrincipalDeClasse(P2, Ancienne));
  EXPECT_FALSE(TProfesseurClasses::EstProfPrincipalDeClasse(P2, Actuelle));
  EXPECT_FALSE(TProfesseurClasses::EstProfPrincipalDeClasse(0, Actuelle));
  EXPECT_TRUE(TProfesseurClasses::EstProfPrincipal(P1));
  EXPECT_FALSE(TProfesseurClasses::EstProfPrincipal(Maths));
  EXPECT_EQ(TProfesseurClasses::ProfesseursDeClasseTableau(Ancienne), (std::vector<Cardinal>{Maths, Parti}));
  EXPECT_TRUE(TProfesseurClasses::EstProfesseurDeClasse(Anglais, Actuelle));
  EXPECT_TRUE(TProfesseurClasses::EstProfesseurDeGroupe(Anglais, G));
  EXPECT_EQ(TProfesseurClasses::ProfesseursDeMatiere(3), std::vector<Cardinal>{Anglais});
  EXPECT_TRUE(TProfesseurClasses::ProfesseurAServices(Maths));
  EXPECT_FALSE(TProfesseurClasses::ProfesseurAServices(P1));

  TProfesseurClasses::ExtraireProfesseursSansServiceNiCours();
  EXPECT_TRUE(EstProfesseurExtrait(P1));
  EXPECT_TRUE(EstProfesseurExtrait(Autre));
  EXPECT_FALSE(EstProfesseurExtrait(Maths));
}

TEST_F(ProfesseursClasses, RetraitDesProfesseursPrincipaux) {
  const Cardinal P1 = Prof("UN"), P2 = Prof("DEUX"), P3 = Prof("TROIS");
  const Cardinal C = Classe("5C", P1, P2);
  ASSERT_TRUE(XiAllerANumero(TNetClasse::Courant(), C));
  ASSERT_TRUE(XiAllerANumero(TNetProfesseur::Courant(), P3));
  TProfesseurClasses::RetirerProfesseurCourantDesProfsPrincipaux();
  TypeClasse Lue;
  ASSERT_TRUE(TNetClasse::Lire(C, Lue));
  EXPECT_EQ(Lue.NumeroProfPrincipal, P1);
  EXPECT_EQ(Lue.NumeroProfPrincipal2, P2);
  ASSERT_TRUE(XiAllerANumero(TNetProfesseur::Courant(), P1));
  TProfesseurClasses::RetirerProfesseurCourantDesProfsPrincipaux();
  ASSERT_TRUE(TNetClasse::Lire(C, Lue));
  EXPECT_EQ(Lue.NumeroProfPrincipal, P2);
  EXPECT_EQ(Lue.NumeroProfPrincipal2, 0u);
  EXPECT_FALSE(TProfesseurClasses::EstProfPrincipal(P1));
  EXPECT_FALSE(TProfesseurClasses::EstProfPrincipalDeTroisieme(P2));
}

TEST_F(ProfesseursClasses, ProfesseursDeLaDisciplineCourante) {
  TypeDiscipline D;
  D.Ident = ++Ident;
  D.Code.SetValeur("L1300");
  D.Libelle.SetValeur("Mathématiques");
  const Cardinal Maths = XiAjouterArticle(Disciplines->Handle(), &D);
  D.Ident = ++Ident;
  D.Code.SetValeur("L0202");
  D.Libelle.SetValeur("Lettres");
  const Cardinal Lettres = XiAjouterArticle(Disciplines->Handle(), &D);
  const auto AvecDiscipline = [this](const char* Nom, Cardinal Discipline, Byte Historique) {
    const Cardinal n = Prof(Nom, Historique);
    TypeProfesseur P;
    TProfesseur::Lire(n, P);
    P.NumeroDiscipline = Discipline;
    XiModifierArticle(Profs->Handle(), n, &P);
    return n;
  };
  // First of the present teachers by name: where the built-in teacher
  // stands, which the walk passes over.
  Prof("");
  const Cardinal Zoe = AvecDiscipline("ZOLA", Maths, 0);
  const Cardinal Anne = AvecDiscipline("ALBERT", Maths, 0);
  AvecDiscipline("PARTI", Maths, 1);
  AvecDiscipline("LEROY", Lettres, 0);
  ASSERT_TRUE(XiAllerANumero(TNetDiscipline::Courant(), Maths));
  std::vector<Cardinal> Vus;
  TProfesseurClasses::ParcourirProfesseursDisciplineCourante([&Vus] {
    Vus.push_back(XiNumeroCourant(TNetProfesseur::Courant()));
    return false;
  });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{Anne, Zoe}));
  ASSERT_TRUE(XiAllerANumero(TNetProfesseur::Courant(), Zoe));
  EXPECT_EQ(TProfesseurClasses::LibelleDisciplineProfesseurCourant(), "Mathématiques");
}

TEST_F(ProfesseursClasses, SelectionParMetaMatieres) {
  const Cardinal Premier = Prof("PREMIER"), Langues = Prof("LANGUES"), SousService = Prof("SOUS"),
                 Parti = Prof("PARTI", 1), Sciences = Prof("SCIENCES");
  const Cardinal LV = 70, Sci = 71;
  const Cardinal Anglais = Matiere("ANGLAIS", LV), Physique = Matiere("PHYSIQUE", Sci);
  const Cardinal C = Classe("2A", 0, 0);
  Service(Anglais, C, 0, Premier);
  Service(Anglais, C, 0, Langues);
  Service(Anglais, C, 0, SousService, 0);
  Service(Anglais, 0, 0, Parti);
  Service(Physique, C, 0, Sciences);
  TProfesseurClasses::ExtraireProfesseursDesMetaMatieres({LV});
  // The first article made is not changed.
  EXPECT_TRUE(EstProfesseurExtrait(Premier));
  EXPECT_TRUE(EstProfesseurExtrait(Langues));
  EXPECT_FALSE(EstProfesseurExtrait(SousService));
  EXPECT_FALSE(EstProfesseurExtrait(Parti));
  EXPECT_FALSE(EstProfesseurExtrait(Sciences));
  EXPECT_EQ(TProfesseurClasses::ProfesseursDeClasseParMetaMatieres(C, {LV, 99}),
            (std::vector<Cardinal>{Premier, Langues}));
  EXPECT_TRUE(TProfesseurClasses::ProfesseursDeClasseParMetaMatieres(C, {}).empty());
  EXPECT_TRUE(TProfesseurClasses::ProfesseursDeClasseParMetaMatieres(0, {LV}).empty());
}

}  // namespace professeurs_classes_essai
}  // namespace
}  // namespace grd

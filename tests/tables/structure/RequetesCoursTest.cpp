// The course questions: cancelled or replaced per week (cause -2 never
// counts), the class, group and status walks (a callback may delete the
// visited course), the lists, and the bulk changes of the grid and the
// working days through the course service.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RequetesCoursEssai.h"
#include "engine/parametres/ParametresTmx.h"
#include "tables/structure/RequetesCours.h"

namespace grd {
namespace {
namespace requetes_cours_test {

using cours_essai::Semaines;

class RequetesCours : public requetes_cours_essai::BaseRequetesCours {
 protected:
  void SetUp() override {
    BaseRequetesCours::SetUp();
    GrilleAvant = TParamGrilleGRD::Grille(0);
  }
  void TearDown() override {
    const TypeGrilleTmx& G = GrilleAvant;
    TParamGrilleGRD::Definir(0, G.MPP, G.PPH, G.HPJ, G.PPJ, G.JPS, G.PPS, G.PPC, G.PDJ);
    BaseRequetesCours::TearDown();
  }
  static void Grille(Cardinal MPP, Cardinal PPJ, Cardinal PDJ) {
    TParamGrilleGRD::Definir(0, MPP, 60 / MPP, PPJ * MPP / 60, PPJ, 6, PPJ * 6, PPJ * 7, PDJ);
  }

  TypeGrilleTmx GrilleAvant;
};

TEST_F(RequetesCours, AnnuleOuRemplaceParSemaine) {
  const Cardinal Normal = Creer(Classe2, 0, 1, 1, Semaines({5, 6, 7, 8}));
  const Cardinal Substitut = Creer(Classe2, 0, 3, 1, Semaines({7}), CoursRemplacement);
  const Cardinal Permanence = Creer(Classe2, 0, 4, 1, Semaines({6}), CoursPermanence);
  Annuler(Normal, -2, Semaines({5}));
  Annuler(Normal, -1, Semaines({6}));
  Remplacer(Normal, Substitut, Semaines({7}));
  Annuler(Permanence, -1, Semaines({6}));
  struct Cas {
    Cardinal Cours;
    Integer Semaine;
    bool Attendu;
  };
  for (const Cas& c : {Cas{Normal, 5, false}, Cas{Normal, 6, true}, Cas{Normal, 7, true}, Cas{Normal, 8, false},
                       Cas{Normal, 0, false}, Cas{Normal, 53, false}, Cas{Permanence, 6, false}, Cas{999, 6, false}})
    EXPECT_EQ(EstCoursCourantAnnuleOuRemplaceSemaine(c.Cours, c.Semaine), c.Attendu)
        << "cours " << c.Cours << " semaine " << c.Semaine;

  std::vector<Cardinal> Liste{42};
  ListeCoursSubstitutsSemaine(Normal, 7, Liste);
  EXPECT_EQ(Liste, std::vector<Cardinal>{Substitut});
  ListeCoursSubstitutsSemaine(Normal, 8, Liste);
  EXPECT_TRUE(Liste.empty());
}

TEST_F(RequetesCours, MarcheDeLaClasseParSemaine) {
  const Cardinal Tenu = Creer(Classe2, 0, 1, 1, Semaines({3}));
  const Cardinal Annule = Creer(Classe2, 0, 2, 1, Semaines({3}));
  Creer(Classe2, 0, 3, 1, Semaines({4}));
  Creer(Classe3, 0, 1, 1, Semaines({3}));
  Annuler(Annule, -1, Semaines({3}));
  // A permanence of the group over the cancelled course in week 3.
  Creer(0, Groupe5, 2, 1, Semaines({3}), CoursPermanence);
  RendreCourante(Classe2);
  const auto Semaine3 = [](const FRappelCours& R) { return ParcourirCoursClasseCouranteSemaine(3, R); };
  // Without a current student, a cancelled course is still shown.
  EXPECT_EQ(Visites(Semaine3), (std::vector<Cardinal>{Tenu, Annule}));
  // The student's group has the permanence: the cancelled course is not shown.
  TPortsCours P = PortsCours();
  P.EleveCourant = [] { return 99u; };
  P.GroupesEleve = [this](Cardinal, TDateTime, TDateTime) { return std::vector<Cardinal>{Groupe5}; };
  DefinirPortsCours(P);
  EXPECT_EQ(Visites(Semaine3), std::vector<Cardinal>{Tenu});
  P.GroupesEleve = {};
  DefinirPortsCours(P);
  EXPECT_EQ(Visites(Semaine3), (std::vector<Cardinal>{Tenu, Annule}));
  EXPECT_TRUE(Visites([](const FRappelCours& R) { return ParcourirCoursClasseCouranteSemaine(53, R); }).empty());
}

TEST_F(RequetesCours, UnRappelQuiSupprimeNArretePasLaMarche) {
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({1}));
  const Cardinal B = Creer(Classe2, 0, 2, 1, Semaines({1}));
  const Cardinal C = Creer(Classe2, 0, 3, 1, Semaines({1}));
  const Cardinal Autre = Creer(Classe3, 0, 1, 1, Semaines({1}));
  RendreCourante(Classe2);
  std::vector<Cardinal> Vus;
  EXPECT_FALSE(ParcourirCoursClasseCourante([&] {
    const Cardinal n = XiNumeroCourant(TNetCours::Courant());
    Vus.push_back(n);
    XiSupprimerArticle(TNetCours::Courant(), n);
    return false;
  }));
  EXPECT_EQ(Vus, (std::vector<Cardinal>{A, B, C}));
  EXPECT_TRUE(CoursExiste(Autre));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), Classe2);
}

TEST_F(RequetesCours, ListesEtStatuts) {
  const Cardinal C1 = Creer(Classe2, 0, 5, 1, Semaines({1}));
  const Cardinal G1 = Creer(0, Groupe5, 2, 1, Semaines({1}), CoursPermanence);
  const Cardinal G2 = Creer(0, Groupe5, 1, 1, Semaines({2}), CoursPermanence);
  EXPECT_EQ(ListeCoursDeClasse(Classe2), std::vector<Cardinal>{C1});
  EXPECT_EQ(ListeCoursDeGroupe(Groupe5), (std::vector<Cardinal>{G2, G1}));
  std::vector<Cardinal> L{G1};
  AjouterCoursDeGroupe(Groupe5, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{G1, G2}));
  EXPECT_EQ(PremierCoursDeStatut(CoursPermanence), G2);
  EXPECT_EQ(PremierCoursDeStatut(CoursRemplacement), 0u);
  EXPECT_EQ(Visites([](const FRappelCours& R) { return ParcourirPermanencesSemaine(1, R); }), std::vector<Cardinal>{G1});
  // No current subject: nothing walked.
  EXPECT_TRUE(Visites([](const FRappelCours& R) { return ParcourirCoursMatiereCourante(R); }).empty());
}

TEST_F(RequetesCours, RecalageSurUneNouvelleGrille) {
  struct Cas {
    Cardinal Place, Duree;
    bool Tient;
    Cardinal NouvellePlace, NouvelleDuree;
  };
  for (const Cas& c : {Cas{46, 4, true, 23, 2}, Cas{18, 4, false, 18, 4}, Cas{0, 1, true, 0, 0}}) {
    Cardinal Place = c.Place, Duree = c.Duree;
    EXPECT_EQ(RecalerPlaceEtDuree(30, 20, 60, 10, Place, Duree), c.Tient) << c.Place;
    EXPECT_EQ(Place, c.NouvellePlace) << c.Place;
    EXPECT_EQ(Duree, c.NouvelleDuree) << c.Place;
  }
  Cardinal Place = 5, Duree = 1;
  EXPECT_FALSE(RecalerPlaceEtDuree(30, 0, 60, 10, Place, Duree));
}

TEST_F(RequetesCours, RecalerCoursGrilleSupprimeOuLaisse) {
  Grille(60, 10, 5);
  for (const bool AvecSuppression : {true, false}) {
    const Cardinal Deplace = Creer(Classe2, 0, 46, 4, Semaines({1}));
    const Cardinal Deborde = Creer(Classe2, 0, 18, 4, Semaines({1}));
    const Cardinal Court = Creer(Classe2, 0, 41, 1, Semaines({1}));
    ServiceDirect();
    AvecSuppression ? RecalerCoursGrille(30, 20) : RecalerCoursGrilleSansSuppression(30, 20);
    TypeCours C;
    ASSERT_TRUE(TCours::Lire(Deplace, C));
    EXPECT_EQ(C.Place, 23u);
    EXPECT_EQ(C.Duree, 2u);
    EXPECT_EQ(CoursExiste(Deborde), !AvecSuppression);
    ASSERT_TRUE(TCours::Lire(Court, C));
    // Half a place rounds to a length of 0: kept as it was without deletion.
    EXPECT_EQ(C.Duree, AvecSuppression ? 0u : 1u);
    for (const Cardinal n : {Deplace, Deborde, Court}) XiSupprimerArticle(TNetCours::Courant(), n);
  }
}

TEST_F(RequetesCours, SansServiceRienNeChange) {
  Grille(60, 10, 5);
  const Cardinal Deborde = Creer(Classe2, 0, 18, 4, Semaines({1}));
  RecalerCoursGrille(30, 20);
  SupprimerCoursDemiJournee(0, 0);
  TGestionCours::SupprimerCoursSansSemaine();
  TypeCours C;
  ASSERT_TRUE(TCours::Lire(Deborde, C));
  EXPECT_EQ(C.Place, 18u);
  EXPECT_EQ(C.Duree, 4u);
}

TEST_F(RequetesCours, FermerUneDemiJournee) {
  Grille(30, 20, 10);
  const Cardinal Avant = Creer(Classe2, 0, 49, 1, Semaines({1}));
  const Cardinal AChevale = Creer(Classe2, 0, 48, 3, Semaines({1}));
  const Cardinal Dernier = Creer(Classe2, 0, 59, 1, Semaines({1}));
  const Cardinal Apres = Creer(Classe2, 0, 60, 2, Semaines({1}));
  EXPECT_TRUE(CoursSurDemiJournee(2, 1));
  EXPECT_FALSE(CoursSurDemiJournee(4, 0));
  ServiceDirect();
  SupprimerCoursDemiJournee(2, 1);
  EXPECT_TRUE(CoursExiste(Avant));
  EXPECT_FALSE(CoursExiste(AChevale));
  EXPECT_FALSE(CoursExiste(Dernier));
  EXPECT_TRUE(CoursExiste(Apres));
  EXPECT_FALSE(CoursSurDemiJournee(2, 1));
}

TEST_F(RequetesCours, DoublonsEtCoursSansSemaine) {
  const Cardinal A = Creer(Classe2, 0, 4, 1, Semaines({1, 2}));
  const Cardinal B = Creer(Classe2, 0, 4, 1, Semaines({1, 2}));
  const Cardinal AutresSemaines = Creer(Classe2, 0, 4, 1, Semaines({3}));
  const Cardinal AutreStatut = Creer(Classe2, 0, 9, 1, Semaines({1}), CoursPermanence);
  const Cardinal AutreStatut2 = Creer(Classe2, 0, 9, 1, Semaines({1}));
  TypeDomaine HorsAnnee;
  HorsAnnee.Inclure(53);
  const Cardinal SansSemaine = Creer(Classe3, 0, 1, 1, HorsAnnee);
  ServiceDirect();
  SupprimerCoursEnDouble();
  const int Restants = CoursExiste(A) + CoursExiste(B);
  EXPECT_EQ(Restants, 1);
  EXPECT_TRUE(CoursExiste(AutresSemaines));
  EXPECT_TRUE(CoursExiste(AutreStatut));
  EXPECT_TRUE(CoursExiste(AutreStatut2));
  TGestionCours::SupprimerCoursSansSemaine();
  EXPECT_FALSE(CoursExiste(SansSemaine));
  EXPECT_TRUE(CoursExiste(AutresSemaines));
}

TEST_F(RequetesCours, QualificationDesRemplacements) {
  const Cardinal Normal = Creer(Classe2, 0, 10, 4, Semaines({5, 6}));
  struct Cas {
    const char* Nom;
    Cardinal Place, Duree;
    bool AutreProfesseur, AvecSubstitution;
    Integer Qualification;
    const char* Cle;
  };
  const Cas Liste[] = {
      {"même séance", 10, 4, false, true, 0, "GrdCoursATraiter"},
      {"plus courte dedans", 11, 2, false, true, 1, "GrdCoursMaintenu"},
      {"ailleurs même durée", 30, 4, false, true, 2, "GrdCoursDeplace"},
      {"autre professeur même place", 10, 4, true, true, 4, "GrdCoursRemplacement"},
      {"autre professeur ailleurs", 30, 4, true, true, 7, "GrdCoursModifie"},
      {"sans substitution", 10, 4, false, false, 6, "GrdCoursExceptionnel"},
  };
  for (const Cas& c : Liste) {
    const Cardinal R = Creer(Classe2, 0, c.Place, c.Duree, Semaines({5}), CoursRemplacement);
    const Cardinal Relation = c.AvecSubstitution ? Remplacer(Normal, R, Semaines({5})) : 0;
    TPortsCours P = PortsCours();
    P.ProfesseursDuCours = [R, &c](Cardinal n) {
      return std::vector<Cardinal>{n == R && c.AutreProfesseur ? 9u : 17u};
    };
    DefinirPortsCours(P);
    EXPECT_EQ(QualificationCoursRemplacement(R), c.Qualification) << c.Nom;
    EXPECT_STREQ(CleLibelleCoursSemaine(R, 5, true), c.Cle) << c.Nom;
    XiSupprimerArticle(TNetCours::Courant(), R);
    if (Relation) XiSupprimerArticle(TNetRelationCoursSubstitut::Courant(), Relation);
  }
  EXPECT_EQ(QualificationCoursRemplacement(999), 7);
  // A normal course: cancelled in week 6, held normally in week 5.
  Annuler(Normal, -1, Semaines({6}));
  EXPECT_STREQ(CleLibelleCoursSemaine(Normal, 6, true), "GrdCoursAnnule");
  EXPECT_STREQ(CleLibelleCoursSemaine(Normal, 5, true), "");
  std::string Texte = "inchangé";
  LibelleStatutCours(7, Texte);
  EXPECT_EQ(Texte, "inchangé");
}

TEST_F(RequetesCours, CoursEquivalentsSansSemainesNiSalle) {
  const Cardinal A = Creer(Classe2, 0, 4, 2, Semaines({1}));
  const Cardinal B = Creer(Classe2, 0, 4, 2, Semaines({9}));
  const Cardinal Ailleurs = Creer(Classe2, 0, 5, 2, Semaines({1}));
  TPortsCours P = PortsCours();
  P.ProfesseursDuCours = [A](Cardinal n) { return n == A ? std::vector<Cardinal>{3, 8} : std::vector<Cardinal>{8, 3}; };
  DefinirPortsCours(P);
  EXPECT_TRUE(CoursEquivalents(A, B));
  EXPECT_FALSE(CoursEquivalents(A, Ailleurs));
  EXPECT_FALSE(CoursEquivalents(A, 999));
  P.ProfesseursDuCours = [A](Cardinal n) { return n == A ? std::vector<Cardinal>{3} : std::vector<Cardinal>{3, 8}; };
  DefinirPortsCours(P);
  EXPECT_FALSE(CoursEquivalents(A, B));
}

TEST_F(RequetesCours, GroupeParSemaineEtRemplacementsSupprimes) {
  const Cardinal Tenu = Creer(0, Groupe5, 1, 1, Semaines({2, 52}));
  const Cardinal Remplacement = Creer(0, Groupe5, 2, 1, Semaines({2}), CoursRemplacement);
  const Cardinal Permanence = Creer(Classe2, 0, 2, 1, Semaines({2}), CoursPermanence);
  const Cardinal Normal = Creer(Classe2, 0, 3, 1, Semaines({2}));
  XiAllerANumero(TNetGroupe::Courant(), Groupe5);
  EXPECT_EQ(Visites([](const FRappelCours& R) { return ParcourirCoursGroupeCourantSemaine(2, R); }),
            (std::vector<Cardinal>{Tenu, Remplacement}));
  EXPECT_EQ(Visites([](const FRappelCours& R) { return ParcourirCoursGroupeCourantSemaine(52, R); }),
            std::vector<Cardinal>{Tenu});
  ServiceDirect();
  SupprimerRemplacementsEtPermanences();
  EXPECT_FALSE(CoursExiste(Remplacement));
  EXPECT_FALSE(CoursExiste(Permanence));
  EXPECT_TRUE(CoursExiste(Tenu));
  EXPECT_TRUE(CoursExiste(Normal));
}

TEST_F(RequetesCours, AllerALaClasseEtAuGroupeDuCours) {
  XiAllerANumero(TNetClasse::Courant(), Classe3);
  TypeCours C;
  C.NumeroClasse = Classe2;
  EXPECT_EQ(XiNumeroCourant(AllerAClasseDuCours(C)), Classe2);
  C.NumeroClasse = 999;
  EXPECT_EQ(XiNumeroCourant(AllerAClasseDuCours(C)), Classe2);
  C.NumeroGroupe = Groupe5;
  EXPECT_EQ(XiNumeroCourant(AllerAGroupeDuCours(C)), Groupe5);
}

}  // namespace requetes_cours_test
}  // namespace
}  // namespace grd

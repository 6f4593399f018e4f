// The course questions over dates and places, by student, teacher and
// service, the lessons before and after a lesson and the counts of places
// in open half-days, on the 2010-2011 year (first calendar day Monday
// 2010-08-30; 20 places a day, afternoon from place 10; Wednesday of week 1
// is absolute place 40, of week 2 place 180).
#include <gtest/gtest.h>

#include <algorithm>

#include "PortsGrilleFactices.h"
#include "RequetesCoursEssai.h"
#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/RequetesCoursPlages.h"
#include "values/Durees.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace requetes_plages_test {

using cours_essai::Semaines;

TDateTime J(int a, int m, int j) { return EncoderDate(a, m, j); }

constexpr Cardinal Eleve = 99;
constexpr Cardinal Prof = 17;

class RequetesPlages : public requetes_cours_essai::BaseRequetesCours {
 protected:
  void SetUp() override {
    BaseRequetesCours::SetUp();
    Grille.ParDefaut.PlacesParJour = 20;
    Grille.ParDefaut.ParametrePDJ = 10;
    Grille.ParDefaut.MinutesParPas = 30;
    DefinirParametresGrille(&Grille);
    // Places of half an hour from 08h00.
    for (Integer i = 0; i < 20; ++i) {
      const TDateTime Debut = (8 * 60 + 30 * i) / 1440.0;
      for (const auto& [g, h] : {std::pair{GrilleDebutsPlaces, Debut}, std::pair{GrilleFinsPlaces, Debut + 30 / 1440.0}}) {
        auto& e = Libelles.Entree(0, g, i);
        e.Heure = h;
        e.Libelle = TOutilDuree::LibelleDeTemps(h);
      }
    }
    DefinirParametresLibelleHeure(&Libelles);
    Annee(true);
    CalculerPremierJourCalendrier(0);
  }
  void TearDown() override {
    TTempsGRD::MettreAJour(0, {});
    DefinirParametresLibelleHeure(nullptr);
    DefinirParametresGrille(nullptr);
    BaseRequetesCours::TearDown();
  }
  // Monday to Saturday worked; Wednesday afternoon too when MercrediApresMidi.
  static void Annee(bool MercrediApresMidi) {
    TTempsGRD::TEmplacement e;
    e.PremiereDate = J(2010, 9, 1);
    e.DerniereDate = J(2011, 7, 5);
    e.JoursOuvres = {true, true, true, true, true, true, false};
    for (int i = 0; i < 12; ++i) e.DemiJourneesOuvrees[static_cast<std::size_t>(i)] = true;
    e.DemiJourneesOuvrees[5] = MercrediApresMidi;
    TTempsGRD::MettreAJour(0, e);
  }
  // Student 99 in Classes and Groupes; teacher 17 teaching every course
  // but those of Autres (taught by 3); the current subject 7.
  void Ports(std::vector<Cardinal> Classes, std::vector<Cardinal> Groupes, std::vector<Cardinal> Autres = {}) {
    TPortsCours P = PortsCours();
    P.EleveCourant = [] { return Eleve; };
    P.ProfesseurCourant = [] { return Prof; };
    P.MatiereCourante = [this] { return Matiere7; };
    P.ClassesEleve = [Classes](Cardinal e, TDateTime, TDateTime) {
      return e == Eleve ? Classes : std::vector<Cardinal>{};
    };
    P.GroupesEleve = [Groupes](Cardinal e, TDateTime, TDateTime) {
      return e == Eleve ? Groupes : std::vector<Cardinal>{};
    };
    P.ProfesseursDuCours = [Autres](Cardinal n) {
      return std::vector<Cardinal>{std::find(Autres.begin(), Autres.end(), n) == Autres.end() ? Prof : 3u};
    };
    P.CoursDuProfesseur = [Autres](Cardinal p) {
      std::vector<Cardinal> L;
      TNetCours::Parcourir([&] {
        const Cardinal n = XiNumeroCourant(TNetCours::Courant());
        if ((std::find(Autres.begin(), Autres.end(), n) == Autres.end()) == (p == Prof)) L.push_back(n);
        return false;
      });
      return L;
    };
    DefinirPortsCours(P);
  }
  static std::vector<Cardinal> Trie(std::vector<Cardinal> L) {
    std::sort(L.begin(), L.end());
    return L;
  }

  TParametresGrilleFactice Grille;
  TParametresLibelleHeureFactice Libelles;
};

TEST_F(RequetesPlages, ClasseEntreDeuxDates) {
  const Cardinal A = Creer(Classe2, 0, 40, 1, Semaines({1, 2}));
  const Cardinal B = Creer(Classe2, 0, 45, 1, Semaines({3}));
  const Cardinal Annule = Creer(Classe2, 0, 41, 1, Semaines({2}));
  Creer(Classe3, 0, 40, 1, Semaines({1}));
  Annuler(Annule, -1, Semaines({2}));
  RendreCourante(Classe2);
  struct Cas {
    TDateTime Debut, Fin;
    bool AvecAnnules;
    std::vector<Cardinal> Attendu;
  };
  const Cas Liste[] = {
      {J(2010, 9, 1), J(2010, 9, 1), false, {A}},
      {J(2010, 9, 2), J(2010, 9, 8), false, {A}},
      {J(2010, 9, 2), J(2010, 9, 8), true, {A, Annule}},
      {J(2010, 9, 2), J(2010, 9, 7), true, {}},
      {J(2010, 9, 13), J(2010, 9, 15), false, {B}},
      {J(2010, 8, 1), J(2010, 8, 2), true, {}},
  };
  for (const Cas& c : Liste)
    EXPECT_EQ(Visites([&c](const FRappelCours& R) {
                return ParcourirCoursClasseCouranteEntre(c.AvecAnnules, c.Fin, c.Debut, R);
              }),
              c.Attendu)
        << c.Debut << " " << c.Fin << " " << c.AvecAnnules;
}

TEST_F(RequetesPlages, GroupeSurDesPlaces) {
  // Places 40..42 of week 1, and of week 3 (absolute 320..322).
  const Cardinal D = Creer(0, Groupe5, 40, 3, Semaines({1, 3}));
  XiAllerANumero(TNetGroupe::Courant(), Groupe5);
  struct Cas {
    Cardinal Debut, Fin;
    bool Vu;
  };
  for (const Cas& c : {Cas{42, 100, true}, Cas{43, 100, false}, Cas{0, 39, false}, Cas{0, 40, true},
                       Cas{43, 320, true}, Cas{141, 319, false}, Cas{323, 5000, false}})
    EXPECT_EQ(Visites([&c](const FRappelCours& R) {
                return ParcourirCoursGroupeCourantSurPlaces(false, c.Fin, c.Debut, R);
              }),
              c.Vu ? std::vector<Cardinal>{D} : std::vector<Cardinal>{})
        << c.Debut << ".." << c.Fin;
}

TEST_F(RequetesPlages, MatiereEleveEtGroupesDeLaClasse) {
  const Cardinal C2 = Creer(Classe2, 0, 45, 1, Semaines({3}));
  const Cardinal C3 = Creer(Classe3, 0, 40, 1, Semaines({1}));
  const Cardinal G = Creer(0, Groupe5, 40, 1, Semaines({3}));
  // Without a current subject or student: nothing, and the student walk
  // still answers True.
  EXPECT_TRUE(Visites([](const FRappelCours& R) {
                return ParcourirCoursMatiereCouranteEntre(false, J(2010, 9, 15), J(2010, 9, 13), R);
              }).empty());
  EXPECT_TRUE(ParcourirCoursEleveCourantEntre(false, J(2011, 1, 1), J(2010, 9, 1), [] { return false; }));
  Ports({Classe3}, {Groupe5});
  EXPECT_EQ(Trie(Visites([](const FRappelCours& R) {
              return ParcourirCoursMatiereCouranteEntre(false, J(2010, 9, 15), J(2010, 9, 13), R);
            })),
            Trie({C2, G}));
  RendreCourante(Classe2);
  EXPECT_EQ(Visites([](const FRappelCours& R) {
              return ParcourirCoursEleveCourantEntre(false, J(2010, 9, 30), J(2010, 9, 1), R);
            }),
            (std::vector<Cardinal>{C3, G}));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), Classe2);
  // The place walks answer the OR of the callbacks and stop at True.
  std::vector<Cardinal> Vus;
  EXPECT_TRUE(ParcourirCoursEleveSurPlaces(Eleve, false, 400, 0, [&Vus] {
    Vus.push_back(XiNumeroCourant(TNetCours::Courant()));
    return true;
  }));
  EXPECT_EQ(Vus, std::vector<Cardinal>{C3});
  EXPECT_FALSE(ParcourirCoursEleveSurPlaces(12, false, 400, 0, [] { return true; }));
  // The class's walk, then the groups of its students.
  TPortsCours P = PortsCours();
  P.GroupesDesElevesDeClasse = [this](Cardinal c, TDateTime, TDateTime) {
    return c == Classe2 ? std::vector<Cardinal>{Groupe5} : std::vector<Cardinal>{};
  };
  DefinirPortsCours(P);
  EXPECT_EQ(Visites([](const FRappelCours& R) {
              return ParcourirCoursClasseCouranteEtGroupes(false, J(2010, 9, 30), J(2010, 9, 1), R);
            }),
            (std::vector<Cardinal>{C2, G}));
}

TEST_F(RequetesPlages, ServicesEtSeancesDuService) {
  const Cardinal A = Creer(Classe2, 0, 40, 1, Semaines({1, 2}));
  const Cardinal ApresMidi = Creer(Classe2, 0, 50, 1, Semaines({1}));
  const Cardinal AutreProf = Creer(Classe2, 0, 42, 1, Semaines({1}));
  const Cardinal Vendredi = Creer(Classe2, 0, 80, 1, Semaines({1}));
  const Cardinal DuGroupe = Creer(0, Groupe5, 44, 1, Semaines({1}));
  Ports({}, {}, {AutreProf});
  TPortsCours P = PortsCours();
  P.ServiceCourant = [] { return 4u; };
  P.LireService = [this](Cardinal s, Cardinal& m, Cardinal& c, Cardinal& g, Cardinal& p) {
    if (s != 4 && s != 5) return false;
    m = Matiere7;
    c = s == 4 ? Classe2 : 0;
    g = s == 5 ? Groupe5 : 0;
    p = Prof;
    return true;
  };
  DefinirPortsCours(P);
  EXPECT_EQ(ListeCoursServiceClasse(4), (std::vector<Cardinal>{A, ApresMidi, Vendredi}));
  EXPECT_EQ(ListeCoursServiceGroupe(5), std::vector<Cardinal>{DuGroupe});
  EXPECT_TRUE(ListeCoursServiceGroupe(4).empty());
  EXPECT_TRUE(ListeCoursServiceClasse(6).empty());
  EXPECT_TRUE(Visites([](const FRappelCours& R) { return ParcourirCoursServiceGroupeCourant(R); }).empty());

  // Wednesday afternoon closed: the lesson at place 50 is never given.
  Annee(false);
  std::vector<std::pair<Cardinal, Integer>> Lecons;
  const auto Noter = [&Lecons](Integer s) {
    Lecons.emplace_back(XiNumeroCourant(TNetCours::Courant()), s);
    return false;
  };
  ParcourirCoursServicePlaces(0, 279, true, Noter);
  using L = std::vector<std::pair<Cardinal, Integer>>;
  EXPECT_EQ(Lecons, (L{{A, 1}, {A, 2}, {DuGroupe, 1}, {Vendredi, 1}}));
  Lecons.clear();
  ParcourirCoursServicePlaces(41, 279, false, Noter);
  EXPECT_EQ(Lecons, (L{{A, 0}, {DuGroupe, 0}, {Vendredi, 0}}));
  Lecons.clear();
  ParcourirSeancesService(0, 139, 10, Noter);
  EXPECT_EQ(Lecons, (L{{Vendredi, 1}, {DuGroupe, 1}, {A, 1}}));
  EXPECT_FALSE(ParcourirSeancesService(0, 139, 4, Noter));
}

TEST_F(RequetesPlages, CoursDuProfesseurCourant) {
  EXPECT_EQ(PremierCoursProfesseurCourant(), 0u);
  const Cardinal A = Creer(Classe2, 0, 40, 1, Semaines({1, 2}));
  const Cardinal Autre = Creer(Classe2, 0, 42, 1, Semaines({1}));
  const Cardinal Annule = Creer(Classe2, 0, 60, 1, Semaines({1}));
  Annuler(Annule, -1, Semaines({1}));
  Ports({}, {}, {Autre});
  XiAllerANumero(TNetCours::Courant(), Autre);
  EXPECT_EQ(Visites([](const FRappelCours& R) { return ParcourirCoursProfesseurCourant(R); }),
            (std::vector<Cardinal>{A, Annule}));
  EXPECT_EQ(XiNumeroCourant(TNetCours::Courant()), Autre);
  EXPECT_EQ(PremierCoursProfesseurCourant(), A);
  using L = std::vector<std::pair<Cardinal, Integer>>;
  struct Cas {
    bool AvecAnnules, ParSemaine;
    L Attendu;
  };
  for (const Cas& c : {Cas{false, true, {{A, 1}, {A, 2}}}, Cas{true, true, {{A, 1}, {A, 2}, {Annule, 1}}},
                       Cas{true, false, {{A, 0}, {Annule, 0}}}}) {
    L Lecons;
    ParcourirCoursProfesseurCourantSurPlaces(0, 279, c.AvecAnnules, c.ParSemaine, [&Lecons](Integer s) {
      Lecons.emplace_back(XiNumeroCourant(TNetCours::Courant()), s);
      return false;
    });
    EXPECT_EQ(Lecons, c.Attendu) << c.AvecAnnules << c.ParSemaine;
  }
}

TEST_F(RequetesPlages, UnCoursSurUnAutre) {
  // Week 4, Thursday places 60..61: a normal course replaced by R of the
  // teacher, a permanence of the group (another teacher's), and a lesson
  // at 65.
  const Cardinal N = Creer(Classe2, 0, 60, 2, Semaines({4}));
  const Cardinal R = Creer(Classe2, 0, 61, 1, Semaines({4}), CoursRemplacement);
  const Cardinal Perm = Creer(0, Groupe5, 60, 1, Semaines({4}), CoursPermanence);
  const Cardinal T = Creer(Classe2, 0, 65, 1, Semaines({4}));
  Remplacer(N, R, Semaines({4}));
  Ports({Classe2}, {Groupe5}, {Perm});
  XiAllerANumero(TNetCours::Courant(), N);
  Cardinal n = 0;
  EXPECT_TRUE(CoursDeStatutSurCoursCourant(CoursRemplacement, 4, true, n, false));
  EXPECT_EQ(n, R);
  EXPECT_FALSE(CoursDeStatutSurCoursCourant(CoursRemplacement, 5, true, n, false));
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(CoursCourantEnPermanence(4, false, true));
  EXPECT_TRUE(CoursCourantRemplaceOuPermanence(4, false, true));
  EXPECT_FALSE(CoursCourantEnPermanence(4, true, false));
  EXPECT_EQ(XiNumeroCourant(TNetCours::Courant()), N);

  // The teacher: N replaced by his own R at 61, so R; nothing at 62.
  EXPECT_EQ(CoursProfesseurCourantSemaine(61, 4), R);
  EXPECT_EQ(CoursProfesseurCourantSemaine(60, 4), 0u);
  EXPECT_EQ(CoursProfesseurCourantSemaine(62, 4), 0u);
  EXPECT_EQ(CoursProfesseurCourantSemaine(61, 53), 0u);

  // The student: at 61 the replacement; at 60 N is replaced, so the
  // group's permanence; Decalage from the lesson's first place.
  const Cardinal Semaine4 = PlaceAnnee(0, 4);
  Integer Decalage = -1;
  EXPECT_EQ(CoursEleveAPlace(Eleve, Semaine4 + 61, Decalage), R);
  EXPECT_EQ(Decalage, 0);
  EXPECT_EQ(CoursEleveCourantAPlace(Semaine4 + 60, Decalage), Perm);
  EXPECT_EQ(CoursEleveCourantPlaceSemaine(61, 4), R);
  EXPECT_EQ(CoursEleveCourantDemiJournee(Semaine4 + 62), T);
  EXPECT_EQ(CoursEleveCourantDemiJournee(Semaine4 + 66), 0u);
  // Without the replacement and the permanence, the replaced course is
  // the student's.
  XiSupprimerArticle(TNetCours::Courant(), R);
  XiSupprimerArticle(TNetCours::Courant(), Perm);
  EXPECT_EQ(CoursEleveCourantAPlace(Semaine4 + 61, Decalage), N);
  EXPECT_EQ(Decalage, 1);
  EXPECT_EQ(CoursEleveAPlace(0, Semaine4 + 61, Decalage), 0u);
}

TEST_F(RequetesPlages, SeancesAvantEtApres) {
  // Wednesday 40 in weeks 1..3, Friday 80 in week 2; another class's
  // course of the same service aside.
  const Cardinal Mercredi = Creer(Classe2, 0, 40, 1, Semaines({1, 2, 3}));
  const Cardinal Vendredi = Creer(Classe2, 0, 80, 1, Semaines({2}));
  Creer(Classe3, 0, 40, 1, Semaines({1, 2, 3}));
  Ports({Classe2}, {});
  struct Cas {
    const char* Nom;
    std::function<bool(TSeanceTrouvee&)> Chercher;
    Cardinal Cours;
    Integer Semaine;
  };
  const TypeDomaine Toutes = TypeDomaine::DepuisEntier(~0ull);
  const Cas Liste[] = {
      {"suivante de mercredi 1", [&](TSeanceTrouvee& S) { return SeanceSuivante(Mercredi, 1, false, S); }, Mercredi, 2},
      {"suivante de mercredi 2", [&](TSeanceTrouvee& S) { return SeanceSuivante(Mercredi, 2, false, S); }, Vendredi, 2},
      {"suivante de vendredi 2", [&](TSeanceTrouvee& S) { return SeanceSuivante(Vendredi, 2, false, S); }, Mercredi, 3},
      {"après la dernière", [&](TSeanceTrouvee& S) { return SeanceSuivante(Mercredi, 3, false, S); }, 0, 0},
      {"précédente", [&](TSeanceTrouvee& S) { return SeancePrecedenteDansDomaine(Mercredi, 3, Toutes, false, S); },
       Vendredi, 2},
      {"précédente hors domaine",
       [&](TSeanceTrouvee& S) { return SeancePrecedenteDansDomaine(Mercredi, 3, Semaines({1}), false, S); }, Mercredi,
       1},
      {"troisième", [&](TSeanceTrouvee& S) { return SeanceN(Mercredi, 3, false, S); }, Vendredi, 2},
  };
  for (const Cas& c : Liste) {
    TSeanceTrouvee S;
    EXPECT_EQ(c.Chercher(S), c.Cours != 0) << c.Nom;
    EXPECT_EQ(S.Cours, c.Cours) << c.Nom;
    EXPECT_EQ(S.Semaine, c.Semaine) << c.Nom;
  }
  TSeanceTrouvee S;
  ASSERT_TRUE(SeanceSuivante(Mercredi, 1, false, S));
  EXPECT_EQ(S.Date, J(2010, 9, 8));
  // Cancelled in week 2: passed over, unless asked for.
  Annuler(Mercredi, -1, Semaines({2}));
  ASSERT_TRUE(SeanceSuivante(Mercredi, 1, false, S));
  EXPECT_EQ(S.Cours, Vendredi);
  ASSERT_TRUE(SeanceSuivante(Mercredi, 1, true, S));
  EXPECT_EQ(S.Cours, Mercredi);
  EXPECT_EQ(S.Semaine, 2);

  // The student's previous lesson: in the reference week only before the
  // reference course; week 0 reached gives 0.
  Integer Semaine = -1;
  EXPECT_EQ(SeancePrecedente(Vendredi, 2, nullptr, Semaine), Mercredi);
  EXPECT_EQ(Semaine, 2);
  EXPECT_EQ(SeancePrecedente(Mercredi, 2, nullptr, Semaine), Mercredi);
  EXPECT_EQ(Semaine, 1);
  EXPECT_EQ(SeancePrecedente(Vendredi, 2, [](Cardinal, Integer s) { return s != 2; }, Semaine), Mercredi);
  EXPECT_EQ(Semaine, 1);
  EXPECT_EQ(SeancePrecedente(Mercredi, 1, nullptr, Semaine), 0u);
  EXPECT_EQ(Semaine, 0);
}

TEST_F(RequetesPlages, PlacesEnDemiJourneesOuvertes) {
  // Wednesday 48..51 of week 1: two morning places, two afternoon ones.
  const Cardinal K = Creer(Classe2, 0, 48, 4, Semaines({1}));
  Creer(Classe2, 0, 48, 4, Semaines({1}), CoursRemplacement);
  Ports({}, {});
  RendreCourante(Classe2);
  struct Cas {
    bool MercrediApresMidi;
    Integer Jour, Semaine1;
  };
  for (const Cas& c : {Cas{true, 8, 8}, Cas{false, 4, 4}}) {
    Annee(c.MercrediApresMidi);
    EXPECT_EQ(NombrePlacesOuvertesClasseJour(J(2010, 9, 1)), c.Jour);
    EXPECT_EQ(NombrePlacesOuvertesClasseJour(J(2010, 9, 2)), 0);
    EXPECT_EQ(NombrePlacesOuvertesClasseJour(J(2010, 9, 8)), 0);
    EXPECT_EQ(NombrePlacesOuvertesClasse(J(2010, 9, 5), J(2010, 8, 30)), c.Semaine1);
  }
  // Wednesday afternoon closed.
  XiAllerANumero(TNetCours::Courant(), K);
  struct Plage {
    Cardinal A, B;
    Integer Places;
  };
  for (const Plage& p : {Plage{0, 1000, 2}, Plage{49, 1000, 1}, Plage{0, 48, 1}, Plage{52, 1000, 0}})
    EXPECT_EQ(NombrePlacesCoursCourantEntre(p.A, p.B), p.Places) << p.A << ".." << p.B;
  // The replacement course of the subject is not counted.
  EXPECT_EQ(NombrePlacesMatiereEntre(0, 1000), 2);
  XiAllerANumero(TNetGroupe::Courant(), Groupe5);
  EXPECT_EQ(NombrePlacesOuvertesGroupeJour(J(2010, 9, 1)), 0);
}

}  // namespace requetes_plages_test
}  // namespace
}  // namespace grd

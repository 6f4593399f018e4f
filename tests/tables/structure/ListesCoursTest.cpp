// The texts of a course (subject, class or group, hours, room), the lists
// of teachers and subjects, and the students' lessons: the week rules of a
// student's lesson (open place, closed half-day, the range's bounds,
// cancelled lessons) and the lists and maps built on them.
#include <gtest/gtest.h>

#include <map>

#include "CoursEssai.h"
#include "PortsGrilleFactices.h"
#include "engine/parametres/ParametresTmx.h"
#include "platform/DateHeure.h"
#include "tables/structure/Calendrier.h"
#include "tables/structure/ChaineCours.h"
#include "tables/structure/ListesCours.h"
#include "tables/structure/RequetesCours.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace listes_cours_test {

using cours_essai::Semaines;

class ListesCours : public cours_essai::BaseCours {
 protected:
  void SetUp() override {
    BaseCours::SetUp();
    ReferencesDesFixtures();
    TypeClasse C;
    C.Ident = 3;
    C.Nom.SetValeur("6B");
    Classe3 = Placer<TNetClasse>(C);
    // Four places a day, two in the morning; every day but Sunday open.
    Grille.ParDefaut.PlacesParJour = 4;
    Grille.ParDefaut.ParametrePDJ = 2;
    DefinirParametresGrille(&Grille);
    GrilleAvant = TParamGrilleGRD::Grille(0);
    TParamGrilleGRD::Definir(0, 60, 1, 4, 4, 6, 24, 28, 2);
    Libelles.Entree(0, GrilleDebutsPlaces, 0).Libelle = TypeChaineCourte5("08h00");
    Libelles.Entree(0, GrilleDebutsPlaces, 1).Libelle = TypeChaineCourte5("09h00");
    Libelles.Entree(0, GrilleDebutsPlaces, 2).Libelle = TypeChaineCourte5("10h00");
    Libelles.Entree(0, GrilleDebutsPlaces, 3).Libelle = TypeChaineCourte5("11h00");
    Libelles.Entree(0, GrilleFinsPlaces, 3).Libelle = TypeChaineCourte5("12h00");
    DefinirParametresLibelleHeure(&Libelles);
    TTempsGRD::TEmplacement e;
    e.PremiereDate = EncoderDate(2010, 9, 1);
    e.DerniereDate = EncoderDate(2011, 7, 5);
    e.JoursOuvres = {true, true, true, true, true, true, false};
    for (int i = 0; i < 12; ++i) e.DemiJourneesOuvrees[static_cast<std::size_t>(i)] = true;
    TTempsGRD::MettreAJour(0, e);
    CalculerPremierJourCalendrier(0);
  }
  void TearDown() override {
    DefinirPortsChaineCours({});
    DefinirPortsCours({});
    DefinirParametresLibelleHeure(nullptr);
    DefinirParametresGrille(nullptr);
    const TypeGrilleTmx& G = GrilleAvant;
    TParamGrilleGRD::Definir(0, G.MPP, G.PPH, G.HPJ, G.PPJ, G.JPS, G.PPS, G.PPC, G.PDJ);
    TTempsGRD::MettreAJour(0, {});
    BaseCours::TearDown();
  }

  Cardinal Creer(Cardinal Classe, Cardinal Groupe, Cardinal Place, Cardinal Duree, const TypeDomaine& D,
                 Cardinal Matiere = 0, TypeStatutCours Statut = CoursNormal) {
    const Cardinal n = CreerCours(Classe, Groupe, Place, D, Statut);
    TypeCours C;
    TCours::Lire(n, C);
    C.Duree = Duree;
    if (Matiere) C.NumeroMatiere = Matiere;
    XiModifierArticle(TNetCours::Courant(), n, &C);
    return n;
  }
  void Annuler(Cardinal Cours, Integer Cause, const TypeDomaine& D) {
    TypeAnnulationCours A;
    A.NumeroCours = Cours;
    A.CauseAnnulation = Cause;
    A.Domaine = D;
    Cardinal n = 0;
    Annulations->CreerArticle(&A, n);
    ASSERT_NE(n, 0u);
  }
  // The first day of a week (week 0: the week before the calendar).
  static TDateTime DebutSemaine(Cardinal w) { return w ? DateDePlace(PlaceAnnee(0, w)) : PremierJourCalendrier() - 7; }

  TParametresGrilleFactice Grille;
  TParametresLibelleHeureFactice Libelles;
  TypeGrilleTmx GrilleAvant;
  Cardinal Classe3 = 0;
};

TEST_F(ListesCours, TextesDuCours) {
  TPortsChaineCours P;
  P.LibelleMatiere = [this](Cardinal m) { return m == Matiere7 ? std::string("Maths") : std::string(); };
  DefinirPortsChaineCours(P);
  const Cardinal Matin = Creer(Classe2, 0, 5, 2, Semaines({1}));  // day 1, 09h00 to 11h00
  const Cardinal Soir = Creer(0, Groupe5, 6, 2, Semaines({1}));   // day 1, 10h00 to the end of the day
  TypeCours C;
  TCours::Lire(Matin, C);
  C.LibelleSalle.SetValeur("B12");
  XiModifierArticle(TNetCours::Courant(), Matin, &C);
  struct Cas {
    std::string Obtenu, Attendu;
  };
  TypeCours Sans;
  const Cas Liste[] = {
      {LibelleCours(Matin), "cours de Maths de 09h00 à 11h00"},
      {LibelleCours(Soir), "cours de Maths de 10h00 à 12h00"},
      {LibelleCours(999), ""},
      {HorairesCours(Soir, " - "), "10h00 - 12h00"},
      {HorairesCours(999, " - "), ""},
      {SalleDuCours(Matin), "B12"},
      {SalleDuCours(999), ""},
      {LibelleMatiereDuCours(Matin), "Maths"},
      {LibelleMatiereDuCours(999), ""},
      {TChaineCours::ClasseOuGroupe(C), "6A"},
      {TChaineCours::ClasseOuGroupe((TCours::Lire(Soir, C), C)), "Latin"},
      {TChaineCours::ClasseOuGroupe(Sans), ""},
  };
  for (const Cas& c : Liste) EXPECT_EQ(c.Obtenu, c.Attendu);
  XiAllerANumero(TNetCours::Courant(), Matin);
  EXPECT_EQ(HorairesCoursCourant("/"), "09h00/11h00");
  // Without the subject table the label is empty.
  DefinirPortsChaineCours({});
  EXPECT_EQ(LibelleMatiereDuCours(Matin), "");
}

TEST_F(ListesCours, ProfesseursEtMatieres) {
  Cardinal Anglais = 0, Professeur3 = 0;
  Matieres->NumeroDIdent(1, Anglais);
  Professeurs->NumeroDIdent(3, Professeur3);
  const Cardinal A = Creer(Classe2, 0, 1, 1, Semaines({5}), Matiere7);
  const Cardinal B = Creer(Classe2, 0, 2, 1, Semaines({9}), Anglais);
  const Cardinal G = Creer(0, Groupe5, 3, 1, Semaines({5}), Anglais);
  const Cardinal Perm = Creer(Classe2, 0, 4, 1, Semaines({5}), Matiere7, CoursPermanence);
  const Cardinal Autre = Creer(Classe3, 0, 4, 1, Semaines({5}), Matiere7);
  std::map<Cardinal, std::vector<Cardinal>> Profs{{A, {Professeur17, Professeur3}}, {B, {Professeur17}}};
  Cardinal ProfesseurCourant = 0, MatiereCourante = 0;
  TPortsCours P = PortsCours();
  P.ProfesseurCourant = [&] { return ProfesseurCourant; };
  P.MatiereCourante = [&] { return MatiereCourante; };
  P.ProfesseursDuCours = [&](Cardinal c) { return Profs[c]; };
  P.CoursDuProfesseur = [&](Cardinal p) {
    std::vector<Cardinal> L;
    for (auto& [c, ps] : Profs)
      if (std::find(ps.begin(), ps.end(), p) != ps.end()) L.push_back(c);
    return L;
  };
  DefinirPortsCours(P);

  std::vector<Cardinal> L{42};
  ListeProfesseursDuCours(A, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{Professeur17, Professeur3}));
  ListeProfesseursDuCours(999, L);
  EXPECT_TRUE(L.empty());
  XiAllerANumero(TNetCours::Courant(), A);
  EXPECT_TRUE(CoursCourantAPlusieursProfesseurs());
  XiAllerANumero(TNetCours::Courant(), B);
  EXPECT_FALSE(CoursCourantAPlusieursProfesseurs());

  ProfesseurCourant = Professeur17;
  EXPECT_FALSE(MatiereUniqueProfesseurCourant());  // Maths and English
  ProfesseurCourant = Professeur3;
  Profs = {{A, {Professeur3}}, {Autre, {Professeur3}}};  // two courses of Maths
  EXPECT_TRUE(MatiereUniqueProfesseurCourant());
  Profs.clear();
  EXPECT_FALSE(MatiereUniqueProfesseurCourant());  // no course

  // Subjects of the teacher's courses of a class, a group, or neither.
  Profs = {{A, {Professeur17}}, {B, {Professeur17}}, {G, {Professeur17}}};
  ProfesseurCourant = Professeur17;
  struct CasMatiere {
    Cardinal Classe, Groupe, SemaineDebut, SemaineFin;
    std::vector<Cardinal> Attendu;
  };
  const CasMatiere CasMatieres[] = {{Classe2, 0, 5, 6, {Matiere7}}, {Classe2, 0, 5, 9, {Matiere7, Anglais}},
                                    {Classe2, 0, 0, 5, {Matiere7}},  // from before the calendar
                                    {0, Groupe5, 5, 5, {Anglais}},    {0, 0, 5, 9, {}},
                                    {Classe2, 0, 6, 8, {}}};
  for (const CasMatiere& c : CasMatieres) {
    std::vector<Cardinal> M;
    ListeMatieresCours(c.Classe, c.Groupe, M, DebutSemaine(c.SemaineFin), DebutSemaine(c.SemaineDebut));
    EXPECT_EQ(M, c.Attendu) << c.Classe << "/" << c.Groupe << " " << c.SemaineDebut << ".." << c.SemaineFin;
  }

  // Teachers of the current subject's courses (not permanences).
  Profs = {{A, {Professeur17, Professeur3}}, {Perm, {99}}, {Autre, {4}}};
  MatiereCourante = Matiere7;
  std::vector<Cardinal> T;
  ListeProfesseursCours(Classe2, 0, T, DebutSemaine(6), DebutSemaine(5));
  EXPECT_EQ(T, (std::vector<Cardinal>{Professeur17, Professeur3}));
  T.clear();
  ListeProfesseursCours(Classe2, 0, T, DebutSemaine(8), DebutSemaine(6));
  EXPECT_TRUE(T.empty());
  ListeProfesseursCours(Classe3, 0, T, DebutSemaine(5), DebutSemaine(5));
  EXPECT_EQ(T, std::vector<Cardinal>{4});
  T.clear();
  ListeProfesseursCours(Classe2, 0, T, DebutSemaine(5), DebutSemaine(0));  // from before the calendar
  EXPECT_EQ(T, (std::vector<Cardinal>{Professeur17, Professeur3}));
  T.clear();
  ListeProfesseursCours(Classe2, 0, T, DebutSemaine(0), DebutSemaine(0));  // wholly before: nothing
  EXPECT_TRUE(T.empty());
}

TEST_F(ListesCours, CoursConcerneClasse) {
  const Cardinal DeClasse = Creer(Classe2, 0, 1, 1, Semaines({5}));
  const Cardinal DeGroupe = Creer(0, Groupe5, 1, 1, Semaines({5}));
  TDateTime Debut = 0, Fin = 0;
  TPortsCours P = PortsCours();
  P.ElevesDeGroupe = [&](Cardinal g, TDateTime d, TDateTime f) {
    Debut = d, Fin = f;
    return g == Groupe5 ? std::vector<Cardinal>{100, 101} : std::vector<Cardinal>{};
  };
  DefinirPortsCours(P);
  TPortsCours R = PortsCours();
  R.ClassesEleve = [&](Cardinal e, TDateTime, TDateTime) {
    return e == 101 ? std::vector<Cardinal>{Classe3} : std::vector<Cardinal>{};
  };
  DefinirPortsCours(R);
  struct Cas {
    Cardinal Cours, Classe;
    bool Attendu;
  };
  for (const Cas& c : {Cas{DeClasse, Classe2, true}, Cas{DeClasse, Classe3, false}, Cas{DeGroupe, Classe3, true},
                       Cas{DeGroupe, Classe2, false}, Cas{999, Classe2, false}})
    EXPECT_EQ(CoursConcerneClasse(c.Cours, c.Classe), c.Attendu) << c.Cours << " " << c.Classe;
  EXPECT_EQ(Debut, EncoderDate(2010, 9, 1));
  EXPECT_EQ(Fin - Debut, 364);
  DefinirPortsCours({});
  EXPECT_FALSE(CoursConcerneClasse(DeGroupe, Classe3));  // no student known
}

TEST_F(ListesCours, SemainesEleve) {
  // Day 0 of the week grid, places 1 and 2 (09h00-11h00).
  const Cardinal C = Creer(Classe2, 0, 1, 2, Semaines({3, 5, 6, 9}));
  Annuler(C, -1, Semaines({6}));
  struct Cas {
    const char* Quoi;
    Cardinal A, B;
    bool AvecAnnules;
    TypeDomaine Attendu;
  };
  const Cardinal Fin9 = PlaceAnnee(0, 9);
  const Cas Liste[] = {
      {"semaine 6 annulée", PlaceAnnee(0, 5), PlaceAnnee(1, 9), false, Semaines({5, 9})},
      {"avec les annulés", PlaceAnnee(0, 5), PlaceAnnee(1, 9), true, Semaines({5, 6, 9})},
      {"séance après la fin", PlaceAnnee(0, 5), Fin9, true, Semaines({5, 6})},
      {"séance finie avant le début", PlaceAnnee(3, 3), PlaceAnnee(1, 5), true, Semaines({5})},
      {"séance commencée après la fin", PlaceAnnee(3, 3), PlaceAnnee(0, 5), true, TypeDomaine{}},
      {"début pendant la séance", PlaceAnnee(2, 3), PlaceAnnee(0, 4), true, Semaines({3})},
  };
  for (const Cas& c : Liste) {
    TypeDomaine S = Semaines({40});
    EXPECT_EQ(TCours::SemainesEleve(C, c.A, c.AvecAnnules, S, c.B), !DomaineVide(c.Attendu)) << c.Quoi;
    EXPECT_TRUE(DomainesEgaux(S, c.Attendu)) << c.Quoi;
  }
  TypeDomaine S;
  EXPECT_FALSE(TCours::SemainesEleve(999, PlaceAnnee(0, 5), true, S, PlaceAnnee(0, 6)));
  // Monday morning not worked: the lesson is never open.
  TTempsGRD::TEmplacement e;
  e.PremiereDate = EncoderDate(2010, 9, 1);
  e.DerniereDate = EncoderDate(2011, 7, 5);
  e.JoursOuvres = {true, true, true, true, true, true, false};
  for (int i = 1; i < 12; ++i) e.DemiJourneesOuvrees[static_cast<std::size_t>(i)] = true;
  TTempsGRD::MettreAJour(0, e);
  EXPECT_FALSE(TCours::SemainesEleve(C, PlaceAnnee(0, 5), true, S, PlaceAnnee(1, 9)));
}

TEST_F(ListesCours, LeconsDeLEleve) {
  const Cardinal DeClasse = Creer(Classe2, 0, 1, 1, Semaines({5, 6}));
  const Cardinal HorsPeriode = Creer(Classe2, 0, 2, 1, Semaines({20}));
  const Cardinal DeGroupe = Creer(0, Groupe5, 3, 1, Semaines({6}));
  Creer(Classe3, 0, 1, 1, Semaines({5}));  // another class's
  TPortsCours R = PortsCours();
  R.ClassesEleve = [&](Cardinal e, TDateTime, TDateTime) {
    return e == 100 ? std::vector<Cardinal>{Classe2} : std::vector<Cardinal>{};
  };
  R.GroupesEleve = [&](Cardinal e, TDateTime, TDateTime) {
    return e == 100 ? std::vector<Cardinal>{Groupe5} : std::vector<Cardinal>{};
  };
  DefinirPortsCours(R);
  TPortsCours P = PortsCours();
  P.ElevesDeClasse = [&](Cardinal c, TDateTime, TDateTime) {
    return c == Classe2 ? std::vector<Cardinal>{100, 102} : std::vector<Cardinal>{};
  };
  P.ElevesDeGroupe = [&](Cardinal g, TDateTime, TDateTime) {
    return g == Groupe5 ? std::vector<Cardinal>{100} : std::vector<Cardinal>{};
  };
  DefinirPortsCours(P);
  const Cardinal A = PlaceAnnee(0, 5), B = PlaceAnnee(3, 7);
  std::vector<Cardinal> L{9};
  TCours::ListeCoursClasse(Classe2, L);
  EXPECT_EQ(L, (std::vector<Cardinal>{DeClasse, HorsPeriode}));
  TCours::ListeCoursGroupe(Groupe5, L);
  EXPECT_EQ(L, std::vector<Cardinal>{DeGroupe});
  L.clear();
  TCours::ListeCoursEleveClasse(100, A, false, L, B);
  EXPECT_EQ(L, std::vector<Cardinal>{DeClasse});
  TCours::ListeCoursEleve(100, A, false, L, B);  // the class's course not twice
  EXPECT_EQ(L, (std::vector<Cardinal>{DeClasse, DeGroupe}));
  L.clear();
  TCours::ListeCoursEleve(101, A, false, L, B);
  EXPECT_TRUE(L.empty());
  std::map<Cardinal, TypeDomaine> M{{DeClasse, Semaines({2})}};
  TCours::SeancesEleve(100, A, false, M, B);
  ASSERT_EQ(M.size(), 2u);
  EXPECT_TRUE(DomainesEgaux(M[DeClasse], Semaines({2, 5, 6})));
  EXPECT_TRUE(DomainesEgaux(M[DeGroupe], Semaines({6})));
  EXPECT_FALSE(M.count(HorsPeriode));

  std::vector<Cardinal> Eleves{7};
  TCours::ElevesDuCours(DeClasse, Eleves, DebutSemaine(5));
  EXPECT_EQ(Eleves, (std::vector<Cardinal>{100, 102}));
  TCours::ElevesDuCours(DeGroupe, Eleves, DebutSemaine(5));
  EXPECT_EQ(Eleves, std::vector<Cardinal>{100});
  TCours::ElevesDuCours(999, Eleves, DebutSemaine(5));
  EXPECT_TRUE(Eleves.empty());
}

}  // namespace listes_cours_test
}  // namespace
}  // namespace grd

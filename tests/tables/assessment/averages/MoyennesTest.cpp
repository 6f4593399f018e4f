// The averages on a small school built through its tables: a student in a
// service (not in it, no mark, codes, optional marks, marks above half,
// bonus, sub-subjects, scales), the year from the trimesters, the general
// averages (coefficients, optional services), the class average and the
// ranks; the period selection is the same after every routine, also when
// a computation raises.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "../marks/NotesEssai.h"
#include "tables/assessment/ModeleMoyenne.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/subjects/MetaMatiere.h"
#include "tables/assessment/averages/Moyennes.h"
#include "tables/assessment/averages/RelationEleveService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/people/RelationGroupeEleve.h"
#include "tables/structure/Groupe.h"
#include "tables/structure/RelationPeriodeClasse.h"
#include "tables/structure/SelectionPeriode.h"
#include "values/TempsGRD.h"

namespace grd {
namespace {
namespace moyennes_essai {

constexpr TypeNote N(Word Entier, Word Centiemes = 0) { return ComposerNote(Entier, Centiemes); }

// The school year: trimesters from 45500, 45600 and 45700 to 45799.
constexpr double T1 = 45510, T2 = 45610, T3 = 45710;

class Moyennes : public notes_essai::BaseNotes {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = BaseNotes::Autres();
    L.insert(L.end(), {Reglages.get(), Bonus.get(), PeriodesClasse.get(), GroupesEleves.get()});
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    BaseNotes::OuvrirAutres(Version);
    Reglages.reset(TNetRelationPeriodeService::Ouvrir(&Base, Version, "base.grd"));
    Bonus.reset(TNetRelationEleveService::Ouvrir(&Base, Version, "base.grd"));
    PeriodesClasse.reset(TNetRelationPeriodeClasse::Ouvrir(&Base, Version, "base.grd"));
    GroupesEleves.reset(TNetRelationGroupeEleve::Ouvrir(&Base, Version, "base.grd"));
  }
  void SetUp() override {
    BaseNotes::SetUp();
    TTempsGRD::TEmplacement A;
    A.PremiereDate = 45500;
    A.DerniereDate = 45799;
    A.DatesPeriodes = {45600, 45700, 45799, 45650, 45799, 0};
    A.JoursOuvres = {true, true, true, true, true, true, false};
    TTempsGRD::MettreAJour(0, A);
    SauverSelectionPeriode();
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = 2;
    C.Nom.SetValeur("6A");
    C.GenreNotation = Trimestrielle;
    Classe6A = Placer<TNetClasse>(C);
    XiAllerANumero(TNetClasse::Courant(), Classe6A);
    Martin = Inscrit("Martin", 21);
    Choisir(1);
    // The activity of sub-services in a period, from the settings' table.
    TPortsServicesEvaluation P;
    P.ReglagesPeriodeService = [](Cardinal Service, Cardinal Periode, TypeReglagesPeriodeService& R) {
      TypeRelationPeriodeService A;
      const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
      if (!n || !TRelationPeriodeService::Lire(n, A)) return false;
      R.PeriodeActive = A.PeriodeActive;
      return true;
    };
    DefinirPortsServicesEvaluation(P);
  }
  void TearDown() override {
    DefinirPortsMoyennes({});
    DefinirPortsServicesEvaluation({});
    RestaurerSelectionPeriode();
    BaseNotes::TearDown();
  }
  // The period selection on an official period (kind 2) of the trimesters.
  void Choisir(Cardinal Periode) {
    TSelectionPeriode& S = SelectionPeriode();
    S.PeriodeSelectionnee = Periode;
    S.ModeSelectionPeriode = NotationParDefaut;
    S.GenreNotationSelection = Trimestrielle;
    CalculerDateSelection(NotationParDefaut, Periode, S.FiltreDatePeriode, 0, 0);
  }
  Cardinal Inscrit(const char* Nom, Cardinal Ident, double Debut = 45500) {
    const Cardinal E = Eleve(Nom, Ident);
    AffecterClasseEleve(*RelationsClasse, E, Classe6A, Debut, 45799);
    return E;
  }
  // A service of 6A with its settings for the year and the trimesters.
  Cardinal ServiceAvecReglages(Cardinal Ident, std::function<void(TypeRelationPeriodeService&)> Modifier = {}) {
    const Cardinal S = Service(Ident, Classe6A);
    for (Cardinal P = 0; P <= 3; ++P) {
      TypeRelationPeriodeService R;
      TRelationPeriodeService::Initialiser(R);
      R.NumeroService = S;
      R.NumeroPeriode = P;
      if (Modifier) Modifier(R);
      Cardinal n = 0;
      EXPECT_FALSE(Reglages->CreerArticle(&R, n));
    }
    return S;
  }
  Cardinal SousService(Cardinal Ident, Cardinal Pere, Cardinal SousMatiere) {
    TypeService P;
    TNetService::Lire(Pere, P);
    TypeService A = P;
    A.Ident = Ident;
    A.EstService = 0;
    A.IdentServicePere = P.Ident;
    A.NumeroMatiere = SousMatiere;
    return Placer<TNetService>(A);
  }
  void Reglage(Cardinal Service, Cardinal Periode, std::function<void(TypeRelationPeriodeService&)> Modifier) {
    const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
    TypeRelationPeriodeService R;
    if (!n) {
      TRelationPeriodeService::Initialiser(R);
      R.NumeroService = Service;
      R.NumeroPeriode = Periode;
      Modifier(R);
      Cardinal Cree = 0;
      EXPECT_FALSE(Reglages->CreerArticle(&R, Cree));
      return;
    }
    TRelationPeriodeService::Lire(n, R);
    Modifier(R);
    XiModifierArticle(TNetRelationPeriodeService::Courant(), n, &R);
  }
  // An assignment of the service in the trimester of its date, and the
  // students' marks in it.
  Cardinal Devoir(Cardinal Service, double Date, std::vector<std::pair<Cardinal, TypeNote>> Notes,
                  std::function<void(TypeDevoir&)> Modifier = {}) {
    const Cardinal D = BaseNotes::Devoir(Service, Date, Date - 1 + 0.001 * ++Compteur);
    if (Modifier) {
      TypeDevoir A;
      TDevoir::Lire(D, A);
      Modifier(A);
      XiModifierArticle(TNetDevoir::Courant(), D, &A);
    }
    TypeRelationDevoirService R{0, D, Service, Date < 45600 ? 1u : Date < 45700 ? 2u : 3u, 0};
    Cardinal n = 0;
    EXPECT_FALSE(Liens->CreerArticle(&R, n));
    for (const auto& [E, Note] : Notes) EXPECT_TRUE(Noter(D, E, Note));
    return D;
  }
  TMoyennes DeLEleve(Cardinal Eleve, Cardinal Service) {
    TNetEleve::TCurseurGarde Garde;
    XiAllerANumero(TNetEleve::Courant(), Eleve);
    TMoyennes M;
    CalculerMoyennesEleveService(Service, 0, 0, true, true, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    return M;
  }
  TMoyennes AnnuellesDe(Cardinal Eleve, Cardinal Service) {
    TMoyennes M;
    CalculerMoyennesAnnuellesEleve(Eleve, Service, 0, Classe6A, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    return M;
  }
  void DonnerBonus(Cardinal Eleve, Cardinal Service, TypeNote Valeur) {
    Reglage(Service, 1, [](TypeRelationPeriodeService& R) { R.AvecBonus = 1; });
    TNetEleve::TCurseurGarde GE;
    TNetService::TCurseurGarde GS;
    XiAllerANumero(TNetEleve::Courant(), Eleve);
    XiAllerANumero(TNetService::Courant(), Service);
    ASSERT_TRUE(DefinirBonusEleveCourantService(Valeur, 1));
  }

  Possede<TNetRelationPeriodeService> Reglages;
  Possede<TNetRelationEleveService> Bonus;
  Possede<TNetRelationPeriodeClasse> PeriodesClasse;
  Possede<TNetRelationGroupeEleve> GroupesEleves;
  Cardinal Classe6A = 0, Martin = 0;
  Integer Compteur = 0;
};

// The selection as the screens see it.
std::tuple<Cardinal, Byte, Byte, double, double, Cardinal> Etat() {
  const TSelectionPeriode& S = SelectionPeriode();
  return {S.PeriodeSelectionnee, S.ModeSelectionPeriode, S.GenreNotationSelection, S.FiltreDatePeriode.DateDebut,
          S.FiltreDatePeriode.DateFin, ChoixPeriodeParGenre(IndexBaseCourante())[Trimestrielle + 1]};
}

TEST_F(Moyennes, ServiceHorsPeriodeSansNoteEtCodes) {
  const Cardinal S = ServiceAvecReglages(12);
  const Cardinal Tardif = Inscrit("Tardif", 22, 45620);  // joined during T2
  const Cardinal Absent = Inscrit("Absent", 23);
  Devoir(S, T1, {{Tardif, N(15)}, {Absent, NoteAbsent}});
  Devoir(S, T1 + 1, {{Absent, NoteAbsent}});
  DonnerBonus(Martin, S, N(2));
  const TMoyennes Hors = DeLEleve(Tardif, S);
  EXPECT_EQ(Hors.MoyenneBrute, NoteAucune);
  EXPECT_EQ(Hors.Moyenne, NoteAucune);
  EXPECT_EQ(Hors.MoyenneOutlyra, NoteAucune);
  const TMoyennes Vide = DeLEleve(Martin, S);  // no mark: the bonus is not added
  EXPECT_EQ(Vide.MoyenneBrute, NoteVide);
  EXPECT_EQ(Vide.Moyenne, NoteVide);
  const TMoyennes Abs = DeLEleve(Absent, S);
  EXPECT_EQ(Abs.MoyenneBrute, NoteAbsent);
  EXPECT_EQ(Abs.Moyenne, NoteAbsent);
}

// Per case: the settings, the assignments' marks and flags of Martin, then
// the raw average and the average.
TEST_F(Moyennes, MoyenneDeService) {
  struct TDevoirCas {
    TypeNote Note;
    TypeNote Bareme = NoteVingt;
    bool Facultatif = false;
    bool RamenerSur20 = false;
  };
  struct TCas {
    const char* Nom;
    bool SupA10;
    std::vector<TDevoirCas> Devoirs;
    TypeNote Brute, Moyenne;
    TypeNote Bonus = 0;
  };
  const std::vector<TCas> Cas = {
      {"facultative sous la moyenne", false, {{N(10)}, {N(14)}, {N(11), NoteVingt, true}}, N(11, 67), N(12)},
      {"facultative égale", false, {{N(10)}, {N(14)}, {N(12), NoteVingt, true}}, N(12), N(12)},
      {"facultative au-dessus", false, {{N(10)}, {N(14)}, {N(16), NoteVingt, true}}, N(13, 33), N(13, 33)},
      {"au-dessus de la moitié", true, {{N(9)}, {N(10)}, {N(12)}}, N(10, 33), N(12)},
      {"barèmes", false, {{N(10)}, {N(30), N(40)}}, N(13, 33), N(13, 33)},
      {"ramené sur 20", false, {{N(10)}, {N(30), N(40), false, true}}, N(13, 33), N(12, 50)},
      {"malus plancher", false, {{N(0, 50)}}, N(0, 50), N(0), 0x8100},
      {"bonus plafond", false, {{N(19, 50)}}, N(19, 50), N(20), N(2)},
  };
  Cardinal Ident = 30;
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    const Cardinal S = ServiceAvecReglages(++Ident, [&](TypeRelationPeriodeService& R) {
      R.UniquementNotesSupA10 = C.SupA10;
      R.AvecBonus = 1;
    });
    double Date = T1;
    for (const TDevoirCas& D : C.Devoirs)
      Devoir(S, Date++, {{Martin, D.Note}}, [&](TypeDevoir& A) {
        A.Bareme = D.Bareme;
        A.Facultatif = D.Facultatif;
        A.RamenerSur20 = D.RamenerSur20;
      });
    if (C.Bonus) DonnerBonus(Martin, S, C.Bonus);
    const TMoyennes M = DeLEleve(Martin, S);
    EXPECT_EQ(M.MoyenneBrute, C.Brute);
    EXPECT_EQ(M.Moyenne, C.Moyenne);
  }
}

// Two sub-subjects weighted 2.00 and 1.00 averaging 12 and 15.
TEST_F(Moyennes, MoyenneParSousMatiere) {
  const Cardinal S = ServiceAvecReglages(12, [](TypeRelationPeriodeService& R) { R.MoyenneParSousMatiere = 1; });
  const Cardinal SS1 = SousService(13, S, 1), SS2 = SousService(14, S, 2);
  for (Cardinal P = 1; P <= 3; ++P) {
    Reglage(SS1, P, [](TypeRelationPeriodeService& R) { R.CoefficientService = N(2); });
    Reglage(SS2, P, [](TypeRelationPeriodeService&) {});
  }
  Devoir(SS1, T1, {{Martin, N(11)}});
  Devoir(SS1, T1 + 1, {{Martin, N(13)}});
  Devoir(SS2, T1 + 2, {{Martin, N(15)}});
  const TMoyennes M = DeLEleve(Martin, S);
  EXPECT_EQ(M.Moyenne, N(13));
  EXPECT_EQ(M.MoyenneBrute, N(13, 50));  // the mean of the two raw averages
}

// T1 10, T2 12, T3 without mark: the year is 11.00; with T2 weighing 3,
// 11.50; the period selection is as before.
TEST_F(Moyennes, MoyenneAnnuelle) {
  const Cardinal S = ServiceAvecReglages(12);
  Devoir(S, T1, {{Martin, N(10)}});
  Devoir(S, T2, {{Martin, N(12)}});
  const auto Avant = Etat();
  TypeTableauDeNotes Periodes;
  TMoyennes M;
  CalculerMoyennesAnnuellesEleve(Martin, S, 0, Classe6A, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra, &Periodes);
  EXPECT_EQ(M.Moyenne, N(11));
  EXPECT_EQ(M.MoyenneBrute, N(11));
  EXPECT_EQ(Periodes.Nombre, 3);
  EXPECT_EQ(Periodes.Notes[2], NoteVide);
  EXPECT_EQ(Etat(), Avant);
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Initialiser(R);
  R.NumeroClasse = Classe6A;
  R.NumeroPeriode = 2;
  R.Coefficient = N(3);
  Cardinal n = 0;
  ASSERT_FALSE(PeriodesClasse->CreerArticle(&R, n));
  EXPECT_EQ(AnnuellesDe(Martin, S).Moyenne, N(11, 50));
  EXPECT_EQ(Etat(), Avant);
}

// The general averages: coefficients through the hook; all 0 reset to
// equal weights by the list form only; an optional service counts only
// by its points above 10.
TEST_F(Moyennes, MoyennesGenerales) {
  const Cardinal Francais = ServiceAvecReglages(12), Maths = ServiceAvecReglages(13);
  Devoir(Francais, T1, {{Martin, N(10)}});
  Devoir(Maths, T1 + 1, {{Martin, N(16)}});
  std::map<Cardinal, Word> Coefficients{{Francais, N(2)}, {Maths, N(1)}};
  TPortsMoyennes Ports;
  Ports.AccederCoefficientGeneral = [&](Cardinal S) { return Coefficients[S]; };
  DefinirPortsMoyennes(Ports);
  XiAllerANumero(TNetEleve::Courant(), Martin);
  auto Liste = [&](std::vector<Cardinal> L) {
    TMoyennes M;
    CalculerMoyennesGeneralesEleveServices(L, 0, Classe6A, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    return M;
  };
  auto Courant = [&] {
    TMoyennes M;
    CalculerMoyennesGeneralesEleveCourant(0, Classe6A, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    return M;
  };
  EXPECT_EQ(Liste({Francais, Maths}).Moyenne, N(12));
  EXPECT_EQ(Liste({Francais, Maths}).MoyenneBrute, N(13));
  EXPECT_EQ(Courant().Moyenne, N(12));
  EXPECT_EQ(Liste({}).Moyenne, NoteAucune);
  Coefficients = {{Francais, 0}, {Maths, 0}};
  EXPECT_EQ(Liste({Francais, Maths}).Moyenne, N(13));  // equal weights
  EXPECT_EQ(Courant().Moyenne, NoteVide);              // no weight at all
  // An optional service: 8 leaves the average, 14 adds 4 x 2.00.
  Coefficients = {{Francais, N(1)}, {Maths, N(1)}};
  const Cardinal Latin = ServiceAvecReglages(14);
  TypeService A;
  TNetService::Lire(Latin, A);
  A.Facultatif = 1;
  XiModifierArticle(TNetService::Courant(), Latin, &A);
  Coefficients[Latin] = N(2);
  const Cardinal D = Devoir(Latin, T1 + 2, {{Martin, N(8)}});
  EXPECT_EQ(Liste({Francais, Maths, Latin}).Moyenne, N(13));
  AccederNoteDEleve(D, Martin);
  TypeNoteDEleve Note = *TNetNoteDEleve::Courant();
  Note.Note = N(14);
  XiModifierArticle(TNetNoteDEleve::Courant(), XiNumeroCourant(TNetNoteDEleve::Courant()), &Note);
  EXPECT_EQ(Liste({Francais, Maths, Latin}).Moyenne, N(17));  // (26 + 8) / 2
  EXPECT_EQ(Liste({Francais, Maths, Latin}).MoyenneBrute, N(13, 33));
}

// The year's general average from the trimesters' general averages, each
// rounded with the class's period rounding, then weighted by the period
// coefficients: T1 (10 + 13) / 2 = 11.50 rounded up to 12, T2 14; the
// year 13.00; the selection as before.
TEST_F(Moyennes, MoyenneGeneraleAnnuelle) {
  const Cardinal A = ServiceAvecReglages(12), B = ServiceAvecReglages(13);
  Devoir(A, T1, {{Martin, N(10)}});
  Devoir(B, T1 + 1, {{Martin, N(13)}});
  Devoir(A, T2, {{Martin, N(14)}});
  TypeRelationPeriodeClasse R;
  TRelationPeriodeClasse::Initialiser(R);
  R.NumeroClasse = Classe6A;
  R.NumeroPeriode = 1;
  R.Arrondi = PointSuperieur;
  Cardinal n = 0;
  ASSERT_FALSE(PeriodesClasse->CreerArticle(&R, n));
  XiAllerANumero(TNetEleve::Courant(), Martin);
  const auto Avant = Etat();
  TMoyennes M;
  TypeTableauDeNotes Periodes;
  CalculerMoyennesGeneralesAnnuellesEleveCourant(0, Classe6A, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra, &Periodes);
  EXPECT_EQ(M.Moyenne, N(13));
  EXPECT_EQ(M.MoyenneBrute, N(12, 75));  // raw: (11.50 + 14) / 2
  ASSERT_EQ(Periodes.Nombre, 3);
  EXPECT_EQ(Periodes.Notes[0], N(12));
  EXPECT_EQ(Etat(), Avant);
}

// Ranks 1, 1, 3; a service without marks gives -2 and rank 0.
TEST_F(Moyennes, MoyenneDeClasseEtRangs) {
  const Cardinal S = ServiceAvecReglages(12), Vide = ServiceAvecReglages(13);
  const Cardinal B = Inscrit("Bernard", 22), C = Inscrit("Colin", 23);
  Devoir(S, T1, {{Martin, N(12)}, {B, N(12)}, {C, N(9)}});
  const auto Avant = Etat();
  struct TCas {
    Cardinal Service, Eleve;
    TypeNote Moyenne;
    Integer Rang;
  };
  for (const TCas& K : {TCas{S, Martin, N(11), 1}, TCas{S, B, N(11), 1}, TCas{S, C, N(11), 3},
                        TCas{Vide, Martin, NoteVide, 0}}) {
    TMoyennes M;
    Integer Rang = -1;
    TypeTableauDeNotes Tableau;
    CalculerMoyennesClasseServicePeriodeDeClasse(Classe6A, K.Service, 1, NotationParDefaut, K.Eleve, &Tableau, Rang,
                                                 M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
    EXPECT_EQ(M.Moyenne, K.Moyenne);
    EXPECT_EQ(Rang, K.Rang);
    EXPECT_EQ(Tableau.Nombre, 3);
  }
  TMoyennes G;
  Integer Rang = 0;
  CalculerMoyennesGeneralesClasse(Classe6A, 0, C, nullptr, Rang, G.MoyenneBrute, G.Moyenne, G.MoyenneOutlyra);
  EXPECT_EQ(G.Moyenne, N(11));
  EXPECT_EQ(Rang, 3);
  // The year: the first trimester alone has marks.
  TMoyennes A;
  CalculerMoyennesAnnuellesClasseService(Classe6A, S, B, nullptr, Rang, A.MoyenneBrute, A.Moyenne, A.MoyenneOutlyra,
                                         true, true);
  EXPECT_EQ(A.Moyenne, N(11));
  EXPECT_EQ(Rang, 1);
  EXPECT_EQ(Etat(), Avant);
}

// A hook that raises inside a computation for another period: the
// selection is put back as it was.
TEST_F(Moyennes, SelectionRestaureeSurException) {
  const Cardinal S = ServiceAvecReglages(12);
  Devoir(S, T2, {{Martin, N(12)}});
  AvecOutlyra() = true;
  TPortsMoyennes Ports;
  Ports.NoteOutlyra = [](TypeNote) -> TypeNote { throw std::runtime_error("Outlyra"); };
  DefinirPortsMoyennes(Ports);
  const auto Avant = Etat();
  TMoyennes M;
  XiAllerANumero(TNetEleve::Courant(), Martin);
  EXPECT_THROW(CalculerMoyennesEleveServicePeriode(S, 0, Classe6A, 2, NotationParDefaut, M.MoyenneBrute, M.Moyenne,
                                                   M.MoyenneOutlyra),
               std::runtime_error);
  EXPECT_EQ(Etat(), Avant);
  EXPECT_THROW(AnnuellesDe(Martin, S), std::runtime_error);
  EXPECT_EQ(Etat(), Avant);
  // Without the raise: the Outlyra average through the hook.
  Ports.NoteOutlyra = [](TypeNote Note) { return static_cast<TypeNote>(Note + N(1)); };
  DefinirPortsMoyennes(Ports);
  CalculerMoyennesEleveServicePeriode(S, 0, Classe6A, 2, NotationParDefaut, M.MoyenneBrute, M.Moyenne,
                                      M.MoyenneOutlyra);
  AvecOutlyra() = false;
  EXPECT_EQ(M.Moyenne, N(12));
  EXPECT_EQ(M.MoyenneOutlyra, N(13));
  EXPECT_EQ(Etat(), Avant);
}

// A group of students of 6A and 5A: the group service's average over its
// students, each with his own class, and their ranks.
TEST_F(Moyennes, MoyenneDeGroupe) {
  TypeGroupe G;
  G.Ident = 75;
  G.Nom.SetValeur("Latin");
  const Cardinal Groupe = Placer<TNetGroupe>(G);
  TypeClasse C;
  TClasseScolaire::Initialiser(C);
  C.Ident = 9;
  C.Nom.SetValeur("5A");
  C.GenreNotation = Trimestrielle;
  const Cardinal Classe5A = Placer<TNetClasse>(C);
  const Cardinal B = Eleve("Bernard", 22);
  AffecterClasseEleve(*RelationsClasse, B, Classe5A, 45500, 45799);
  const Cardinal Hors = Inscrit("Hors", 23);  // of 6A, not in the group
  Cardinal IdentLien = 0;
  for (Cardinal E : {Martin, B}) {
    TypeRelationGroupeEleve R{++IdentLien, Groupe, E, 45500, 45799};
    Placer<TNetRelationGroupeEleve>(R);
  }
  const Cardinal SG = ServiceAvecReglages(60);
  TypeService Entier;
  TNetService::Lire(SG, Entier);
  Entier.NumeroClasse = 0;
  Entier.NumeroGroupe = Groupe;
  XiModifierArticle(TNetService::Courant(), SG, &Entier);
  auto Partie = [&](Cardinal Ident, Cardinal Classe) {
    TypeService P = Entier;
    P.Ident = Ident;
    P.NumeroClasse = Classe;
    return Placer<TNetService>(P);
  };
  const Cardinal P6 = Partie(61, Classe6A), P5 = Partie(62, Classe5A);
  Devoir(P6, T1, {{Martin, N(9)}, {Hors, N(20)}});
  Devoir(P5, T1 + 1, {{B, N(15)}});
  XiAllerANumero(TNetGroupe::Courant(), Groupe);
  const auto Avant = Etat();
  TMoyennes M;
  Integer Rang = 0;
  TypeTableauDeNotes Tableau;
  CalculerMoyennesGroupeService(SG, Martin, true, true, M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra, Rang, &Tableau);
  EXPECT_EQ(M.Moyenne, N(12));
  EXPECT_EQ(Rang, 2);
  EXPECT_EQ(Tableau.Nombre, 2);
  EXPECT_EQ(DeLEleve(Hors, SG).Moyenne, NoteAucune);  // not in the group
  EXPECT_EQ(Etat(), Avant);
}

// A level of two classes of 10 and 30 students: the level average weighs
// the classes equally, the per-student form pools the students.
TEST_F(Moyennes, NiveauEtMatiereGroupee) {
  TypeNiveau Niveau;
  Niveau.Ident = 70;
  Niveau.Libelle.SetValeur("Sixième");
  const Cardinal N6 = Placer<TNetNiveau>(Niveau);
  const Cardinal Lettres = 5;
  TypeMatiere M;
  TMatiere::Initialiser(M);
  M.Ident = 80;
  M.Code.SetValeur("FRA");
  M.Libelle.SetValeur("Français");
  M.NumeroMetaMatiere = Lettres;
  const Cardinal Francais = Placer<TNetMatiere>(M);
  auto ClasseDuNiveau = [&](const char* Nom, Cardinal Ident) {
    TypeClasse C;
    TClasseScolaire::Initialiser(C);
    C.Ident = Ident;
    C.Nom.SetValeur(Nom);
    C.NumeroNiveau = N6;
    C.GenreNotation = Trimestrielle;
    return Placer<TNetClasse>(C);
  };
  const Cardinal A = ClasseDuNiveau("6B", 3), B = ClasseDuNiveau("6C", 4);
  auto ServiceDe = [&](Cardinal Ident, Cardinal Classe) {
    TypeService S;
    S.Ident = Ident;
    S.EstService = 1;
    S.IdentServicePere = Ident;
    S.NumeroClasse = Classe;
    S.NumeroMatiere = Francais;
    return Placer<TNetService>(S);
  };
  const Cardinal SA = ServiceDe(40, A), SB = ServiceDe(41, B);
  const Cardinal DA = BaseNotes::Devoir(SA, T1, T1 - 1), DB = BaseNotes::Devoir(SB, T1, T1 - 0.5);
  for (auto [D, S] : {std::pair{DA, SA}, std::pair{DB, SB}}) {
    TypeRelationDevoirService R{0, D, S, 1, 0};
    Cardinal n = 0;
    ASSERT_FALSE(Liens->CreerArticle(&R, n));
  }
  for (Cardinal i = 0; i < 40; ++i) {
    const Cardinal E = Eleve(("E" + std::to_string(i)).c_str(), 100 + i);
    AffecterClasseEleve(*RelationsClasse, E, i < 10 ? A : B, 45500, 45799);
    ASSERT_TRUE(Noter(i < 10 ? DA : DB, E, i < 10 ? N(8) : N(16)));
  }
  XiAllerANumero(TNetNiveau::Courant(), N6);
  const auto Avant = Etat();
  TMoyennes ParClasse, ParEleve;
  CalculerMoyennesNiveauMetaMatiere(Lettres, 0, ParClasse.MoyenneBrute, ParClasse.Moyenne, ParClasse.MoyenneOutlyra);
  CalculerMoyennesNiveauMetaMatiereParEleve(Lettres, 0, ParEleve.MoyenneBrute, ParEleve.Moyenne,
                                            ParEleve.MoyenneOutlyra);
  EXPECT_EQ(ParClasse.Moyenne, N(12));
  EXPECT_EQ(ParEleve.Moyenne, N(14));
  EXPECT_EQ(XiNumeroCourant(TNetClasse::Courant()), Classe6A);
  EXPECT_EQ(Etat(), Avant);
  // A student without a service of the meta-subject: -1.
  TMoyennes Sans;
  XiAllerANumero(TNetEleve::Courant(), Martin);
  CalculerMoyennesEleveMetaMatiere(Lettres, 0, Classe6A, Sans.MoyenneBrute, Sans.Moyenne, Sans.MoyenneOutlyra);
  EXPECT_EQ(Sans.Moyenne, NoteAucune);
}

// Lowest and highest averages of a service: without marks -1 and 0;
// without students in the period the highest is -2.
TEST_F(Moyennes, ExtremesDUnService) {
  const Cardinal S = ServiceAvecReglages(12);
  const Cardinal B = Inscrit("Bernard", 22);
  XiAllerANumero(TNetService::Courant(), S);
  TMoyennes Bas, Haut;
  CalculerExtremesMoyennesServiceCourant(0, true, true, Bas, Haut);
  EXPECT_EQ(Bas.Moyenne, NoteAucune);
  EXPECT_EQ(Haut.Moyenne, 0);
  Devoir(S, T1, {{Martin, N(9)}, {B, N(14, 50)}});
  CalculerExtremesMoyennesServiceCourant(0, true, true, Bas, Haut);
  EXPECT_EQ(Bas.Moyenne, N(9));
  EXPECT_EQ(Haut.Moyenne, N(14, 50));
  EXPECT_EQ(XiNumeroCourant(TNetService::Courant()), S);
  const Cardinal Autre = Service(13, Classe("5A", 9));
  XiAllerANumero(TNetService::Courant(), Autre);
  CalculerExtremesMoyennesServiceCourant(0, true, true, Bas, Haut);
  EXPECT_EQ(Haut.Moyenne, NoteVide);
}

// A report-card run inside a batch gives the results of the plain path;
// a change a table publishes drops what the batch remembered.
TEST_F(Moyennes, LotIdentiqueEtInvalide) {
  const Cardinal S1 = ServiceAvecReglages(12), S2 = ServiceAvecReglages(13, [](TypeRelationPeriodeService& R) {
    R.Arrondi = DemiPointSuperieur;
  });
  const Cardinal B = Inscrit("Bernard", 22), C = Inscrit("Colin", 23);
  Devoir(S1, T1, {{Martin, N(12)}, {B, N(7, 25)}, {C, N(15)}});
  const Cardinal D = Devoir(S2, T1 + 1, {{Martin, N(9, 10)}, {B, N(16)}, {C, NoteAbsent}});
  Devoir(S2, T2, {{Martin, N(11)}, {B, N(13)}});
  auto Bulletins = [&] {
    std::vector<Integer> R;
    for (Cardinal Eleve : {Martin, B, C}) {
      for (Cardinal S : {S1, S2}) {
        TMoyennes M;
        Integer Rang = 0;
        CalculerMoyennesClasseServicePeriodeDeClasse(Classe6A, S, 1, NotationParDefaut, Eleve, nullptr, Rang,
                                                     M.MoyenneBrute, M.Moyenne, M.MoyenneOutlyra);
        R.insert(R.end(), {M.MoyenneBrute, M.Moyenne, Rang});
        const TMoyennes A = AnnuellesDe(Eleve, S);
        R.insert(R.end(), {A.MoyenneBrute, A.Moyenne});
      }
      TMoyennes G;
      Integer Rang = 0;
      CalculerMoyennesGeneralesClasse(Classe6A, 0, Eleve, nullptr, Rang, G.MoyenneBrute, G.Moyenne,
                                      G.MoyenneOutlyra);
      R.insert(R.end(), {G.MoyenneBrute, G.Moyenne, Rang});
    }
    return R;
  };
  const auto Avant = Etat();
  const std::vector<Integer> Fidele = Bulletins();
  {
    TLotMoyennes Lot;
    EXPECT_EQ(Bulletins(), Fidele);
    EXPECT_GT(NombreMoyennesMemorisees(), 0u);
    EXPECT_EQ(Bulletins(), Fidele);
    // A change received for the marks: the batch forgets and recomputes.
    AccederNoteDEleve(D, Martin);
    const Cardinal n = XiNumeroCourant(TNetNoteDEleve::Courant());
    TypeNoteDEleve Note = *TNetNoteDEleve::Courant();
    Note.Note = N(19);
    XiModifierArticle(TNetNoteDEleve::Courant(), n, &Note);
    Notes->ApresCommande(GM_Modification, n);
    EXPECT_EQ(NombreMoyennesMemorisees(), 0u);
    const std::vector<Integer> Apres = Bulletins();
    EXPECT_NE(Apres, Fidele);
    Note.Note = N(9, 10);
    XiModifierArticle(TNetNoteDEleve::Courant(), n, &Note);
    Notes->ApresCommande(GM_Modification, n);
  }
  EXPECT_EQ(NombreMoyennesMemorisees(), 0u);
  EXPECT_EQ(Bulletins(), Fidele);
  EXPECT_EQ(Etat(), Avant);
}

// The independent model of the averages, extended to a service (factors
// before the rules, then the rounding and the bonus) and to the class
// average and ranks, agrees exactly with the tables on a generated class.
TEST_F(Moyennes, AccordAvecLeModele) {
  ASSERT_TRUE(essai_notes::TProduitsFpc::Table().Lu);
  std::mt19937 Alea(43);
  auto Entier = [&](int Bas, int Haut) { return std::uniform_int_distribution<int>(Bas, Haut)(Alea); };
  std::vector<Cardinal> Eleves{Martin};
  for (Cardinal i = 0; i < 7; ++i) Eleves.push_back(Inscrit(("E" + std::to_string(i)).c_str(), 30 + i));
  const TypeNote Baremes[] = {NoteVingt, NoteVingt, N(10), N(40)};
  const TypeNote Codes[] = {NoteAbsent, NoteDispense, NoteNonNote};
  for (Cardinal k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    TypeRelationPeriodeService Reg;
    Reg.UniquementNotesSupA10 = Entier(0, 1);
    Reg.CoefficientNoteHaute = N(static_cast<Word>(Entier(1, 2)), static_cast<Word>(Entier(0, 1) * 50));
    Reg.CoefficientNoteBasse = N(0, static_cast<Word>(Entier(1, 3) * 25));
    Reg.Arrondi = static_cast<TypeArrondi>(Entier(0, 6));
    Reg.ArrondiMoyClasseGroupe = static_cast<TypeArrondi>(Entier(0, 6));
    const Cardinal S = ServiceAvecReglages(50 + k, [&](TypeRelationPeriodeService& R) {
      R.UniquementNotesSupA10 = Reg.UniquementNotesSupA10;
      R.CoefficientNoteHaute = Reg.CoefficientNoteHaute;
      R.CoefficientNoteBasse = Reg.CoefficientNoteBasse;
      R.Arrondi = Reg.Arrondi;
      R.ArrondiMoyClasseGroupe = Reg.ArrondiMoyClasseGroupe;
      R.AvecBonus = 1;
    });
    std::map<Cardinal, std::vector<modele_moyenne::E>> Entrees;
    for (int d = 0; d < 6; ++d) {
      const TypeNote Bareme = Baremes[Entier(0, 3)];
      const bool Facultatif = Entier(1, 5) == 1, Bonus = Facultatif && Entier(0, 1);
      const bool R20 = Bareme != NoteVingt && Entier(0, 1);
      const TypeNote Coefficient = N(static_cast<Word>(Entier(0, 2)), static_cast<Word>(Entier(0, 3) * 25)) + 1;
      std::vector<std::pair<Cardinal, TypeNote>> Notes;
      for (Cardinal E : Eleves) {
        if (Entier(1, 8) == 1) continue;  // no mark
        const int Centiemes = Entier(0, (Bareme >> 8) * 100);
        const TypeNote Note = Entier(1, 12) == 1 ? Codes[Entier(0, 2)]
                                                 : N(static_cast<Word>(Centiemes / 100),
                                                     static_cast<Word>(Centiemes % 100));
        Notes.push_back({E, Note});
        Entrees[E].push_back({Note, Coefficient, Bareme, Facultatif && !Bonus, Bonus,
                              static_cast<bool>(Reg.UniquementNotesSupA10), R20});
      }
      Devoir(S, T1 + d, Notes, [&](TypeDevoir& A) {
        A.Bareme = Bareme;
        A.Coefficient = Coefficient;
        A.Facultatif = Facultatif;
        A.Bonus = Bonus;
        A.RamenerSur20 = R20;
      });
    }
    const TypeNote LeBonus = Entier(0, 1) ? N(1, 25) : NoteNegative(N(0, 75));
    DonnerBonus(Eleves[1], S, LeBonus);
    // The model: each student's average, then the class's and the ranks.
    std::vector<modele_moyenne::E> Classe;
    std::map<Cardinal, TypeNote> Attendues;
    for (Cardinal E : Eleves) {
      modele_moyenne::TListe L{Entrees[E]};
      modele_moyenne::CoefficientsExtremes(L, Reg.CoefficientNoteHaute, Reg.CoefficientNoteBasse);
      TypeNote M = modele_moyenne::Moyenne(L.Entrees, true, CoefficientUn, CoefficientUn, Reg.Arrondi, NoteVingt);
      if (E == Eleves[1] && modele_moyenne::Num(M)) {
        const modele_moyenne::V v = modele_moyenne::Val(M) + (LeBonus & 0x8000 ? -1 : 1) *
                                                                  modele_moyenne::Val(ValeurAbsolueNote(LeBonus));
        M = modele_moyenne::Mot(std::clamp<modele_moyenne::V>(v, 0, 2000));
      }
      Attendues[E] = M;
      Classe.push_back({M, CoefficientUn, NoteVingt, false, false, false, false});
      const TMoyennes T = DeLEleve(E, S);
      EXPECT_EQ(T.Moyenne, M) << E;
      EXPECT_EQ(T.MoyenneBrute,
                modele_moyenne::Moyenne(Entrees[E], false, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt))
          << E;
    }
    const TypeNote MoyenneClasse =
        modele_moyenne::Moyenne(Classe, true, CoefficientUn, CoefficientUn, Reg.ArrondiMoyClasseGroupe, NoteVingt);
    for (Cardinal E : Eleves) {
      Integer Rang = 0;
      TMoyennes K;
      CalculerMoyennesClasseServicePeriodeDeClasse(Classe6A, S, 1, NotationParDefaut, E, nullptr, Rang,
                                                   K.MoyenneBrute, K.Moyenne, K.MoyenneOutlyra);
      EXPECT_EQ(K.Moyenne, MoyenneClasse);
      Integer Attendu = 0;
      if (modele_moyenne::Num(Attendues[E])) {
        Attendu = 1;
        for (const auto& [Autre, M] : Attendues) Attendu += modele_moyenne::Num(M) && M > Attendues[E];
      }
      EXPECT_EQ(Rang, Attendu) << E;
    }
  }
}

// Exam points: an ordinary meta-subject at 12 x 2.00 gives 24 points out
// of 40; an optional one at 13 x 1.00 gives 3 points and no maximum; "Abs"
// gives neither; "Inap" the maximum only; the totals pass 255.99.
class PointsExamen : public Moyennes {
 protected:
  std::vector<TNetXi*> Autres() override {
    auto L = Moyennes::Autres();
    L.insert(L.end(), {Examens.get(), Epreuves.get(), Metas.get()});
    return L;
  }
  void OuvrirAutres(const TypeVersion& Version) override {
    Moyennes::OuvrirAutres(Version);
    Examens.reset(TNetExamenScolaire::Ouvrir(&Base, Version, "base.grd"));
    Epreuves.reset(TNetRelationExamenScolaireMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
    Metas.reset(TNetMetaMatiere::Ouvrir(&Base, Version, "base.grd"));
  }
  void TearDown() override {
    DefinirPortsHierarchieServices(HierarchieAvant);
    Moyennes::TearDown();
  }
  Possede<TNetExamenScolaire> Examens;
  Possede<TNetRelationExamenScolaireMetaMatiere> Epreuves;
  Possede<TNetMetaMatiere> Metas;
  TPortsHierarchieServices HierarchieAvant = PortsHierarchieServices();
};

TEST_F(PointsExamen, PointsEtMaximum) {
  TypeExamenScolaire X;
  X.Ident = 60;
  X.Abreviation.SetValeur("DNB");
  const Cardinal Examen = Placer<TNetExamenScolaire>(X);
  // Per meta-subject: coefficient, optional, the student's mark.
  struct TEpreuve {
    Word Coefficient;
    bool Facultatif;
    TypeNote Note;
  };
  const std::vector<TEpreuve> Epreuves = {
      {N(2), false, N(12)}, {N(1), true, N(13)}, {N(1), false, NoteAbsent}, {N(1), false, NoteInapte}};
  Cardinal Ident = 0;
  for (const TEpreuve& E : Epreuves) {
    ++Ident;
    TypeMetaMatiere M;
    M.Ident = 90 + Ident;
    M.Libelle.SetValeur("META " + std::to_string(Ident));
    const Cardinal Meta = Placer<TNetMetaMatiere>(M);
    TypeMatiere Matiere;
    TMatiere::Initialiser(Matiere);
    Matiere.Ident = 200 + Ident;
    Matiere.Code.SetValeur("M" + std::to_string(Ident));
    Matiere.NumeroMetaMatiere = Meta;
    const Cardinal NumeroMatiere = Placer<TNetMatiere>(Matiere);
    TypeService S;
    S.Ident = 300 + Ident;
    S.EstService = 1;
    S.IdentServicePere = S.Ident;
    S.NumeroClasse = Classe6A;
    S.NumeroMatiere = NumeroMatiere;
    const Cardinal Service = Placer<TNetService>(S);
    Devoir(Service, T1 + Ident, {{Martin, E.Note}});
    TypeRelationExamenScolaireMetaMatiere R;
    InitialiserRelationExamenScolaireMetaMatiere(R);
    R.Ident = 400 + Ident;
    R.NumeroExamenScolaire = Examen;
    R.NumeroMetaMatiere = Meta;
    R.Ordre = Ident;
    R.Coefficient = E.Coefficient;
    R.Facultatif = E.Facultatif;
    Placer<TNetRelationExamenScolaireMetaMatiere>(R);
  }
  TPortsHierarchieServices P = HierarchieAvant;
  P.RelationMetaMatiereEleve = [](Cardinal Meta, Cardinal, Cardinal Matiere) {
    TypeMatiere M;
    return TMatiere::Lire(Matiere, M) && M.NumeroMetaMatiere == Meta;
  };
  DefinirPortsHierarchieServices(P);
  TypeEleve E;
  TNetEleve::Lire(Martin, E);
  E.NumeroExamenScolaire = Examen;
  XiModifierArticle(TNetEleve::Courant(), Martin, &E);
  XiAllerANumero(TNetEleve::Courant(), Martin);
  const auto Avant = Etat();
  TypeNoteCumul Points = 0, Maximum = 0;
  PointsExamenEleveCourant(Points, Maximum);
  EXPECT_EQ(Points, ComposerCumul(27, 0));
  EXPECT_EQ(Maximum, ComposerCumul(60, 0));
  EXPECT_EQ(Etat(), Avant);
  Points = ComposerCumul(250, 0);
  PointsExamenEleveCourant(Points, Maximum);
  EXPECT_EQ(Points, ComposerCumul(277, 0));
  EXPECT_EQ(Maximum, ComposerCumul(120, 0));
}

}  // namespace moyennes_essai
}  // namespace
}  // namespace grd

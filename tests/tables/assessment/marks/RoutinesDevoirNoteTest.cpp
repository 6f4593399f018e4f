// The routines of the assignments and the marks on a small school: the
// statistics of an assignment, the checkers and their corrections (equal
// creation instants, a mark of a student without class on the date), the
// period-shown test with and without its batch memo, and the teacher-side
// import by creation instant.
#include <gtest/gtest.h>

#include "HorlogeFactice.h"
#include "engine/FormatFichierBase.h"
#include "NotesEssai.h"
#include "tables/assessment/CalculNotes.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/structure/SelectionPeriode.h"

namespace grd {
namespace {
namespace routines_devoir_essai {

class RoutinesDevoirs : public notes_essai::BaseNotes {
 protected:
  void SetUp() override {
    BaseNotes::SetUp();
    Classe6A = Classe("6A", 2);
    S = Service(12, Classe6A);
  }
  TypeDevoir Lu(Cardinal n) {
    TypeDevoir D;
    TDevoir::Lire(n, D);
    return D;
  }
  std::string Verifier(TNetXi& T) {
    TErreur* E = T.Verifier(grd::Creer<TOptionsVerification>(OV_Globale, OptionsDe(OV_AvecCorrection)));
    return E ? E->GetMessage() : std::string();
  }
  Cardinal Lier(Cardinal D, Cardinal Service, Cardinal Primaire, Cardinal Secondaire = 0) {
    TypeRelationDevoirService R{0, D, Service, Primaire, Secondaire};
    Cardinal n = 0;
    return Liens->CreerArticle(&R, n) ? 0 : n;
  }
  Cardinal Classe6A = 0, S = 0;
};

// Average of the marks as entered and the mean deviations around it; codes
// take no part; no numeric mark: -2 and deviations 0.
TEST_F(RoutinesDevoirs, MoyenneEtEcarts) {
  const Cardinal D = Devoir(S, 45580, 45570.5, ComposerNote(40, 0));
  const Cardinal Vide = Devoir(S, 45581, 45571.5);
  const Cardinal Egaux = Devoir(S, 45582, 45572.5);
  const Cardinal E1 = Eleve("A", 21), E2 = Eleve("B", 22), E3 = Eleve("C", 23), E4 = Eleve("D", 24);
  ASSERT_TRUE(CreerNoteDEleve(ComposerNote(10, 0), E1, D, true));
  ASSERT_TRUE(CreerNoteDEleve(ComposerNote(12, 0), E2, D, true));
  ASSERT_TRUE(CreerNoteDEleve(ComposerNote(35, 0), E3, D, true));
  ASSERT_TRUE(CreerNoteDEleve(NoteAbsent, E4, D, true));
  TypeDevoir A = Lu(D);
  EXPECT_EQ(A.Moyenne, ComposerNote(19, 0));   // (10 + 12 + 35) / 3, on the scale entered
  EXPECT_EQ(A.EcartSup, ComposerNote(16, 0));  // 35 - 19
  EXPECT_EQ(A.EcartInf, ComposerNote(8, 0));   // (9 + 7) / 2
  // A deleted mark with update recomputes.
  ASSERT_TRUE(SupprimerNoteDEleve(TNoteDEleve::Numero(D, E3), true));
  A = Lu(D);
  EXPECT_EQ(A.Moyenne, ComposerNote(11, 0));
  EXPECT_EQ(A.EcartSup, ComposerNote(1, 0));
  EXPECT_EQ(A.EcartInf, ComposerNote(1, 0));
  // Only a code left, then nothing at all.
  CreerNoteDEleve(NoteAbsent, E1, Vide, true);
  CalculerMoyenneEtEcartsDevoir(Vide);
  A = Lu(Vide);
  EXPECT_EQ(A.Moyenne, NoteAbsent);
  EXPECT_EQ(A.EcartSup, 0);
  EXPECT_EQ(A.EcartInf, 0);
  SupprimerNoteDEleve(TNoteDEleve::Numero(Vide, E1), true);
  A = Lu(Vide);
  EXPECT_EQ(A.Moyenne, NoteVide);
  EXPECT_EQ(A.EcartSup, 0);
  EXPECT_EQ(A.EcartInf, 0);
  for (const Cardinal E : {E1, E2}) CreerNoteDEleve(ComposerNote(13, 50), E, Egaux, true);
  A = Lu(Egaux);
  EXPECT_EQ(A.Moyenne, ComposerNote(13, 50));
  EXPECT_EQ(A.EcartSup, 0);
  EXPECT_EQ(A.EcartInf, 0);
  EXPECT_EQ(NombreNotesDevoir(D), 3);  // the absent mark counts
}

// A membership's student "has marks in the class" when one of his marks is
// on an assignment of a service of that class, by its own service or by a
// link; a code counts; another class's marks do not.
TEST_F(RoutinesDevoirs, NotesDUnEleveDansUneClasse) {
  const Cardinal Classe6B = Classe("6B", 3);
  const Cardinal S6B = Service(13, Classe6B);
  const Cardinal D = Devoir(S, 45580, 45570.5);
  const Cardinal DLie = Devoir(S6B, 45581, 45571.5);
  const Cardinal E1 = Eleve("A", 21), E2 = Eleve("B", 22), E3 = Eleve("C", 23);
  ASSERT_TRUE(CreerNoteDEleve(NoteAbsent, E1, D, false));
  ASSERT_TRUE(CreerNoteDEleve(ComposerNote(12, 0), E2, DLie, false));
  ASSERT_NE(Lier(DLie, S, 1), 0u) << "lien refusé";
  EXPECT_TRUE(EleveANoteDansClasse(E1, Classe6A));
  EXPECT_FALSE(EleveANoteDansClasse(E1, Classe6B));
  EXPECT_TRUE(EleveANoteDansClasse(E2, Classe6B));
  EXPECT_TRUE(EleveANoteDansClasse(E2, Classe6A));  // through the link to S
  EXPECT_FALSE(EleveANoteDansClasse(E3, Classe6A));
  EXPECT_FALSE(EleveANoteDansClasse(E1, 0));
}

// Two assignments created in the same instant: the pair is reported once
// and the one of lower Ident moves to the time of the check.
TEST_F(RoutinesDevoirs, MemeDateDeCreation) {
  THorlogeFactice Horloge{46000.25};
  DefinirHorloge(&Horloge);
  const Cardinal D1 = Devoir(S, EncoderDate(2024, 10, 15), EncoderDateHeure(2024, 10, 1, 14, 30, 0, 0));
  const Cardinal D2 = Devoir(S, EncoderDate(2024, 10, 16), EncoderDateHeure(2024, 10, 1, 14, 31, 0, 0));
  const Cardinal D3 = Devoir(S, EncoderDate(2024, 10, 17), EncoderDateHeure(2024, 10, 1, 14, 30, 0, 0));
  for (const Cardinal D : {D1, D2, D3}) Lier(D, S, 1);
  const std::string M = Verifier(*Devoirs);
  DefinirHorloge(nullptr);
  EXPECT_NE(M.find("Devoirs de date 15/10/2024 00:00:00 et 17/10/2024 00:00:00 avec la même date de création : "
                   "01/10/2024 14:30:00"),
            std::string::npos)
      << M;
  EXPECT_EQ(M.find("16/10/2024"), std::string::npos) << M;
  EXPECT_EQ(Lu(D1).DateCreation, 46000.25);
  EXPECT_EQ(Lu(D2).DateCreation, EncoderDateHeure(2024, 10, 1, 14, 31, 0, 0));
  EXPECT_EQ(Lu(D3).DateCreation, EncoderDateHeure(2024, 10, 1, 14, 30, 0, 0));
  EXPECT_EQ(Verifier(*Devoirs), "");
}

// An assignment without link to its service gets one, in the first period
// of the notation kind of the service's class; a lost service deletes the
// assignment with its marks.
TEST_F(RoutinesDevoirs, LiensManquantsEtServicePerdu) {
  const Cardinal D = Devoir(S, 45580, 45570.5);
  const Cardinal E = Eleve("A", 21);
  const std::string M = Verifier(*Devoirs);
  EXPECT_NE(M.find("1 RelationsDevoirService manquantes"), std::string::npos) << M;
  ASSERT_TRUE(TRelationDevoirService::Existe(D, S));
  EXPECT_EQ(PeriodePrimaireRelation(D, S), 1u);
  const Cardinal Perdu = Devoir(S, 45590, 45575.5);
  ASSERT_TRUE(CreerNoteDEleve(ComposerNote(8, 0), E, Perdu, false));
  XiSupprimerArticle(TNetService::Courant(), S);
  EXPECT_NE(Verifier(*Devoirs).find("NumeroService incorrect"), std::string::npos);
  EXPECT_FALSE(TDevoir::Existe(Perdu));
  EXPECT_EQ(TNoteDEleve::Numero(Perdu, E), 0u);
}

// A student who left the class before the assignment's date: his "Abs" is
// deleted, his numeric mark kept; a student still in the class keeps both.
TEST_F(RoutinesDevoirs, CoherenceDesDates) {
  const Cardinal Parti = Eleve("PARTI", 21), Reste = Eleve("RESTE", 22);
  AffecterClasseEleve(*RelationsClasse, Parti, Classe6A, 45500, 45560);
  AffecterClasseEleve(*RelationsClasse, Reste, Classe6A, 45500, 45700);
  const Cardinal D1 = Devoir(S, 45580, 45570.5), D2 = Devoir(S, 45581, 45571.5);
  for (const Cardinal D : {D1, D2}) Lier(D, S, 1);
  CreerNoteDEleve(NoteAbsent, Parti, D1, false);
  CreerNoteDEleve(ComposerNote(12, 0), Parti, D2, false);
  CreerNoteDEleve(NoteAbsent, Reste, D1, false);
  const std::string M = Verifier(*Notes);
  EXPECT_NE(M.find("a une note (Abs) mais pas de classe à la date du devoir Ident = "), std::string::npos) << M;
  EXPECT_NE(M.find("a une note (12,00) mais pas de classe"), std::string::npos) << M;
  EXPECT_EQ(TNoteDEleve::Numero(D1, Parti), 0u);
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(D2, Parti), ComposerNote(12, 0));
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(D1, Reste), NoteAbsent);
}

// A mark whose assignment or student is gone is deleted.
TEST_F(RoutinesDevoirs, ReferencesPerdues) {
  const Cardinal E1 = Eleve("A", 21), E2 = Eleve("B", 22);
  AffecterClasseEleve(*RelationsClasse, E1, Classe6A, 45500, 45700);
  const Cardinal D = Devoir(S, 45580, 45570.5);
  Lier(D, S, 1);
  CreerNoteDEleve(ComposerNote(12, 0), E1, D, true);
  CreerNoteDEleve(ComposerNote(16, 0), E2, D, true);
  XiSupprimerArticle(TNetEleve::Courant(), E2);
  const std::string M = Verifier(*Notes);
  EXPECT_NE(M.find("Vérification  : NoteDEleve > Perte de référence élève Ident = 2;"), std::string::npos) << M;
  EXPECT_EQ(NombreNotesDevoir(D), 1);
  EXPECT_EQ(Lu(D).Moyenne, ComposerNote(12, 0));  // recomputed with the deletion
}

// The period shown: a link whose period is the chosen trimester counts; a
// class restricts the links to the services of that class; the batch memo
// answers as the plain test.
TEST_F(RoutinesDevoirs, PeriodeAffichee) {
  TGardeSelectionPeriode Garde;
  const Cardinal Classe5A = Classe("5A", 3);
  const Cardinal S5 = Service(13, Classe5A);
  const Cardinal D1 = Devoir(S, 45580, 45570.5), D2 = Devoir(S, 45581, 45571.5);
  Lier(D1, S, 1);
  Lier(D1, S5, 2);
  Lier(D2, S, 2, 3);
  TypeDatePeriode& F = SelectionPeriode().FiltreDatePeriode;
  F.Genre = 2;
  F.GenreNotation = Trimestrielle;
  F.Notation = 0;  // the first trimester
  auto Reponses = [&] {
    return std::vector<bool>{DevoirCompteDansPeriodeAffichee(D1), DevoirCompteDansPeriodeAffichee(D2),
                             DevoirCompteDansPeriodeAffichee(D1, Classe5A, true),
                             DevoirCompteDansPeriodeAffichee(D1, Classe6A, true)};
  };
  const std::vector<bool> Attendu{true, false, false, true};
  EXPECT_EQ(Reponses(), Attendu);
  {
    TLotCalculsDevoirs Lot;
    EXPECT_EQ(Reponses(), Attendu);
    EXPECT_EQ(Reponses(), Attendu);
  }
  F.Notation = 2;
  EXPECT_EQ(Reponses(), (std::vector<bool>{false, true, false, false}));
  MarquerDevoirsDansPeriode();
  EXPECT_EQ(TDevoir::ListeDevoirsDansPeriode(), (std::vector<Cardinal>{D2}));
  // A file read leaves every assignment out of the period shown; empty
  // tables answer the no-end date and 0.
  EXPECT_EQ(DateDernierDevoir(), 45581);
  EXPECT_EQ(DatePremierDevoir(), 45580);
  XiSupprimerArticle(TNetDevoir::Courant(), D1);
  XiSupprimerArticle(TNetDevoir::Courant(), D2);
  EXPECT_EQ(DatePremierDevoir(), 9.223372036854775808e18);
  EXPECT_EQ(DateDernierDevoir(), 0);
}

// Teacher-side import: an assignment of the same creation instant as a
// school one replaces it only when the teacher changed it; otherwise the
// school's assignment stays and nothing is created.
TEST_F(RoutinesDevoirs, ImportParInstantDeCreation) {
  TPortsDevoirs P;
  P.ProprietaireEnseigneDansService = [this](Cardinal Service) { return Service == S; };
  DefinirPortsDevoirs(P);
  const Cardinal Ecole = Devoir(S, 45580, 45570.5);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("SERVICE", 70, S);
  TypeDevoir Source = Lu(Ecole);
  Source.Ident = 90;
  Source.NumeroService = 70;
  Source.Coefficient = ComposerNote(3, 0);
  Source.ModificationClient = 0;
  Cardinal Numero = 5;
  IPtr<IResultat> R;
  Devoirs->ImporterArticle(Numero, R, &Traducteur, &Source);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetDevoir::Nombre(), 1);
  EXPECT_EQ(Lu(Ecole).Coefficient, CoefficientUn);
  Source.ModificationClient = 1;
  Devoirs->ImporterArticle(Numero, R, &Traducteur, &Source);
  EXPECT_FALSE(R);
  EXPECT_EQ(TNetDevoir::Nombre(), 1);
  EXPECT_FALSE(TDevoir::Existe(Ecole) && Lu(Ecole).Coefficient == CoefficientUn);
  const Cardinal Nouveau = TDevoir::ChercherEquivalent(0, Source);
  ASSERT_NE(Nouveau, 0u);
  EXPECT_EQ(Numero, Nouveau);
  EXPECT_EQ(Lu(Nouveau).Coefficient, ComposerNote(3, 0));
  EXPECT_EQ(Lu(Nouveau).ModificationClient, 1);
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur.Traduire("DEVOIR", 5, Traduit));
  EXPECT_EQ(Traduit, Nouveau);
  // A service the owner does not teach: nothing.
  Traducteur.AjouterTraduction("SERVICE", 71, Service(14, Classe6A));
  Source.NumeroService = 71;
  Source.DateCreation = 45600.5;
  Devoirs->ImporterArticle(Numero, R, &Traducteur, &Source);
  EXPECT_EQ(TNetDevoir::Nombre(), 1);
}

// The repair after a conversion: a link is made where the assignment's
// service lacks one; a lost service gives way to the service of the first
// link; an assignment without link goes; the teacher-side mark is cleared
// when asked.
TEST_F(RoutinesDevoirs, Reparation) {
  const Cardinal S2 = Service(13, Classe6A), S3 = Service(14, Classe6A);
  const Cardinal SansLienAuService = Devoir(S, 45580, 45570.5);
  const Cardinal ServicePerdu = Devoir(S2, 45581, 45571.5);
  const Cardinal SansLien = Devoir(S, 45582, 45572.5);
  Lier(SansLienAuService, S3, 3);
  Lier(ServicePerdu, S, 2);
  TypeDevoir D = Lu(SansLienAuService);
  D.ModificationClient = 1;
  XiModifierArticle(TNetDevoir::Courant(), SansLienAuService, &D);
  XiSupprimerArticle(TNetService::Courant(), S2);
  ReparerDevoirs(true);
  EXPECT_EQ(PeriodePrimaireRelation(SansLienAuService, S), 1u);
  EXPECT_EQ(PeriodePrimaireRelation(SansLienAuService, S3), 3u);
  EXPECT_EQ(Lu(SansLienAuService).ModificationClient, 0);
  EXPECT_EQ(Lu(ServicePerdu).NumeroService, S);
  EXPECT_EQ(PeriodePrimaireRelation(ServicePerdu, S), 2u);
  EXPECT_FALSE(TDevoir::Existe(SansLien));
}

// The best, worst and median marks of an assignment, and what they give
// without numeric marks; the lock.
TEST_F(RoutinesDevoirs, ExtremesEtVerrou) {
  const Cardinal D = Devoir(S, 45580, 45570.5), Codes = Devoir(S, 45581, 45571.5), Vide = Devoir(S, 45582, 45572.5);
  const Cardinal E1 = Eleve("A", 21), E2 = Eleve("B", 22), E3 = Eleve("C", 23);
  CreerNoteDEleve(ComposerNote(8, 0), E1, D, false);
  CreerNoteDEleve(ComposerNote(13, 0), E2, D, false);
  CreerNoteDEleve(NoteAbsent, E3, D, false);
  CreerNoteDEleve(NoteAbsent, E1, Codes, false);
  EXPECT_EQ(MeilleureNoteDevoir(D), ComposerNote(13, 0));
  EXPECT_EQ(PlusMauvaiseNoteDevoir(D), ComposerNote(8, 0));
  EXPECT_EQ(NoteMedianeDevoir(D), ComposerNote(10, 50));
  EXPECT_EQ(MeilleureNoteDevoir(Codes), 0);
  EXPECT_EQ(MeilleureNoteDevoir(Vide), NoteVide);
  EXPECT_EQ(PlusMauvaiseNoteDevoir(Codes), NoteAucune);
  EXPECT_EQ(NoteMedianeDevoir(Codes), NoteAucune);
  EXPECT_FALSE(EstDevoirVerrouille(D));
  TypeDevoir A = Lu(D);
  A.Verrouille = 1;
  XiModifierArticle(TNetDevoir::Courant(), D, &A);
  EXPECT_TRUE(EstDevoirVerrouille(D));
}

// A teacher-side mark is created only for an assignment the teacher
// changed, in a service he teaches, for a student in the class of one of
// its services on its date; its translation is recorded.
TEST_F(RoutinesDevoirs, ImportDUneNote) {
  TPortsServicesEvaluation Avant = PortsServicesEvaluation();
  TPortsServicesEvaluation P = Avant;
  P.ServicesDuDevoir = ServicesEtDateDuDevoir;
  DefinirPortsServicesEvaluation(P);
  TPortsDevoirs PD;
  PD.ProprietaireEnseigneDansService = [this](Cardinal Service) { return Service == S; };
  DefinirPortsDevoirs(PD);
  const Cardinal E = Eleve("A", 21), Ailleurs = Eleve("B", 22);
  AffecterClasseEleve(*RelationsClasse, E, Classe6A, 45500, 45700);
  const Cardinal Change = Devoir(S, 45580, 45570.5), Ecole = Devoir(S, 45581, 45571.5);
  Lier(Change, S, 1);
  Lier(Ecole, S, 1);
  TypeDevoir A = Lu(Change);
  A.ModificationClient = 1;
  XiModifierArticle(TNetDevoir::Courant(), Change, &A);
  TTranslateurCle Traducteur;
  Traducteur.AjouterTraduction("ELEVE", 61, E);
  Traducteur.AjouterTraduction("ELEVE", 62, Ailleurs);
  Traducteur.AjouterTraduction("DEVOIR", 71, Change);
  Traducteur.AjouterTraduction("DEVOIR", 72, Ecole);
  auto Importer = [&](Cardinal Eleve, Cardinal Devoir, Cardinal NumeroLa) {
    TypeNoteDEleve N{5, ComposerNote(14, 0), Eleve, Devoir};
    Cardinal Numero = NumeroLa;
    IPtr<IResultat> R;
    Notes->ImporterArticle(Numero, R, &Traducteur, &N);
    EXPECT_FALSE(R);
    return Numero;
  };
  const Cardinal Cree = Importer(61, 71, 40);
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(Change, E), ComposerNote(14, 0));
  EXPECT_EQ(Cree, TNoteDEleve::Numero(Change, E));
  Cardinal Traduit = 0;
  EXPECT_TRUE(Traducteur.Traduire("NOTEDELEVE", 40, Traduit));
  Importer(61, 72, 41);  // the school's assignment, unchanged by the teacher
  Importer(62, 71, 42);  // a student without class that day
  Importer(63, 71, 43);  // no translation
  EXPECT_EQ(TNetNoteDEleve::Nombre(), 1);
  DefinirPortsServicesEvaluation(Avant);
}

// The comparison of two bases: one difference per field; a mark is found
// in the other base by its student and assignment.
TEST_F(RoutinesDevoirs, Comparaison) {
  const Cardinal D = Devoir(S, 45580, 45570.5);
  TypeDevoir A = Lu(D), B = A;
  B.Coefficient = ComposerNote(2, 0);
  B.Bonus = 1;
  TArticleDansBase P1, P2;
  ArticleDansBase(&A, &Base, P1);
  ArticleDansBase(&B, &Base, P2);
  IPtr<IResultat> R = Devoirs->ComparerArticles(&P1, &P2);
  ASSERT_TRUE(R);
  std::string Texte = R->GetMessage();
  for (const IPtr<IResultat>& Sous : R->GetTousLesResultats()) Texte += "|" + Sous->GetMessage();
  EXPECT_NE(Texte.find("Article1.Coefficient = 256 et Article2.Coefficient = 512"), std::string::npos) << Texte;
  EXPECT_NE(Texte.find("Article1.Bonus = 0 et Article2.Bonus = -1"), std::string::npos) << Texte;
  EXPECT_EQ(Texte.find("DateDevoir"), std::string::npos) << Texte;
  EXPECT_FALSE(Devoirs->ComparerArticles(&P1, &P1));
  const Cardinal E = Eleve("A", 21);
  CreerNoteDEleve(ComposerNote(9, 0), E, D, false);
  TypeNoteDEleve N;
  TNoteDEleve::Lire(TNoteDEleve::Numero(D, E), N);
  TArticleDansBase PN;
  ArticleDansBase(&N, &Base, PN);
  Integer Trouve = 0;
  Notes->ChercherArticleEquivalent(&PN, Trouve);
  EXPECT_EQ(Trouve, static_cast<Integer>(TNoteDEleve::Numero(D, E)));
}

// The routines on the current student and assignment: codes and empty
// values count among the marks but are not numeric; a walk between dates
// ending at 0 visits nothing.
TEST_F(RoutinesDevoirs, EleveEtDevoirCourants) {
  TGardeSelectionPeriode Garde;
  SelectionPeriode().FiltreDatePeriode.Genre = 0;  // every period shown
  const Cardinal E = Eleve("A", 21), Autre = Eleve("B", 22);
  AffecterClasseEleve(*RelationsClasse, E, Classe6A, 45500, 45700);
  AffecterClasseEleve(*RelationsClasse, Autre, Classe6A, 45500, 45700);
  const Cardinal D1 = Devoir(S, 45580, 45570.5), D2 = Devoir(S, 45590, 45571.5), D3 = Devoir(S, 45600, 45572.5);
  for (const Cardinal D : {D1, D2, D3}) Lier(D, S, 1);
  CreerNoteDEleve(NoteAbsent, E, D1, false);
  CreerNoteDEleve(ComposerNote(11, 0), E, D2, false);
  CreerNoteDEleve(NoteVide, Autre, D1, false);
  XiAllerANumero(TNetEleve::Courant(), E);
  XiAllerANumero(TNetDevoir::Courant(), D1);
  EXPECT_EQ(NombreNotesDevoirCourant(), 2);
  EXPECT_TRUE(EleveCourantANoteDevoirCourant());
  EXPECT_TRUE(EleveCourantEstAbsentDevoirCourant());
  EXPECT_FALSE(EleveCourantANoteNumeriqueDevoirCourant());
  EXPECT_FALSE(EleveCourantEstDispenseDevoirCourant());
  EXPECT_TRUE(EleveCourantANoteDevoirCourantDansClasse(Classe6A));
  EXPECT_FALSE(EleveCourantANoteDevoirCourantDansClasse(Classe6A + 1));
  XiAllerANumero(TNetDevoir::Courant(), D2);
  EXPECT_TRUE(EleveCourantANoteNumeriqueDevoirCourant());
  XiAllerANumero(TNetDevoir::Courant(), D3);
  EXPECT_FALSE(EleveCourantANoteDevoirCourant());
  std::vector<Cardinal> Vus;
  auto Noter = [&Vus] { return Vus.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; };
  EXPECT_FALSE(ParcourirNotesEleveCourantEntre(Noter, 0, 0));
  EXPECT_TRUE(Vus.empty());
  ParcourirNotesEleveCourantEntre(Noter, 45590, 45500);
  EXPECT_EQ(Vus, (std::vector<Cardinal>{D1, D2}));
  EXPECT_EQ(XiNumeroCourant(TNetDevoir::Courant()), D3);  // the assignment cursor restored
  EXPECT_EQ(NombreNotesEleveCourantEntre(45585, 45600), 1);
  EXPECT_EQ(NombreNotesEleveCourantEntre(0, 9.223372036854775808e18), 2);
  EXPECT_EQ(DateDerniereNoteEleveCourant(45589), 45580);
  EXPECT_EQ(DatePremiereNoteEleveCourant(45581), 45590);
  EXPECT_EQ(DatePremiereNoteEleveCourant(45591), 9.223372036854775808e18);
}

// Through the services' walks: a teacher's assignments, the services of a
// class that have assignments, the class's last assignment before a date.
TEST_F(RoutinesDevoirs, ParLesServices) {
  const Cardinal Classe5A = Classe("5A", 3);
  const Cardinal Martin = Professeur("MARTIN", 11), Durand = Professeur("DURAND", 12);
  const Cardinal Maths = Service(20, Classe6A, 0, Martin), Anglais = Service(21, Classe6A, 0, Durand);
  const Cardinal Maths5 = Service(22, Classe5A, 0, Martin);
  const Cardinal D1 = Devoir(Maths, 45580, 45570.5), D2 = Devoir(Maths5, 45590, 45571.5);
  const Cardinal D3 = Devoir(Anglais, 45600, 45572.5);
  Lier(D1, Maths, 1);
  Lier(D2, Maths5, 1);
  Lier(D3, Anglais, 1);
  const Cardinal E = Eleve("A", 21);
  CreerNoteDEleve(ComposerNote(10, 0), E, D1, false);
  CreerNoteDEleve(NoteAbsent, E, D2, false);
  EXPECT_EQ(DevoirsProfesseur(Martin), (std::vector<Cardinal>{D1, D2}));
  EXPECT_EQ(DevoirsProfesseur(Durand), (std::vector<Cardinal>{D3}));
  XiAllerANumero(TNetProfesseur::Courant(), Martin);
  EXPECT_EQ(NombreNotesProfesseurCourant(), 2);
  XiAllerANumero(TNetDevoir::Courant(), D3);
  EXPECT_FALSE(EstDevoirCourantDuProfesseurCourant());
  XiAllerANumero(TNetDevoir::Courant(), D2);
  EXPECT_TRUE(EstDevoirCourantDuProfesseurCourant());
  EXPECT_EQ(DateDernierDevoirClasse(Classe6A, 45599), 45580);
  EXPECT_EQ(DateDernierDevoirClasse(Classe6A, 45600), 45600);
  EXPECT_EQ(DateDernierDevoirClasse(Classe5A, 45589), 0);
  XiAllerANumero(TNetClasse::Courant(), Classe6A);
  EXPECT_EQ(ServicesAvecDevoirsClasseCourante(false), (std::vector<Cardinal>{Maths, Anglais}));
  std::vector<Cardinal> Vus;
  ParcourirDevoirsServicesClasseCourante([&Vus] { return Vus.push_back(XiNumeroCourant(TNetDevoir::Courant())), false; });
  EXPECT_EQ(Vus, (std::vector<Cardinal>{D1, D3}));
}

// Deleting an assignment with its dependants keeps what a closed period
// holds: the link of the closed class and its students' marks; the marks
// of the open class go with their link, and the assignment stays.
TEST_F(RoutinesDevoirs, SuppressionAvecPeriodeCloturee) {
  TPortsServicesEvaluation Avant = PortsServicesEvaluation();
  TPortsServicesEvaluation P = Avant;
  P.ServicesDuDevoir = ServicesEtDateDuDevoir;
  DefinirPortsServicesEvaluation(P);
  const Cardinal Classe5A = Classe("5A", 3);
  const Cardinal S5 = Service(13, Classe5A);
  const Cardinal E6 = Eleve("SIX", 21), E5 = Eleve("CINQ", 22);
  AffecterClasseEleve(*RelationsClasse, E6, Classe6A, 45500, 45700);
  AffecterClasseEleve(*RelationsClasse, E5, Classe5A, 45500, 45700);
  const Cardinal D = Devoir(S, 45580, 45570.5), Libre = Devoir(S5, 45581, 45571.5);
  Lier(D, S, 1);
  Lier(D, S5, 1);
  Lier(Libre, S5, 1);
  CreerNoteDEleve(ComposerNote(10, 0), E6, D, false);
  CreerNoteDEleve(ComposerNote(11, 0), E5, D, false);
  CreerNoteDEleve(ComposerNote(12, 0), E5, Libre, false);
  Cloturer(1, Classe6A);
  EXPECT_TRUE(TDevoir::EstDansPeriodeCloturee(D));
  EXPECT_FALSE(TDevoir::EstDansPeriodeCloturee(Libre));
  EXPECT_TRUE(EstDevoirVerrouille(D));
  EXPECT_FALSE(SupprimerDevoirEtDependants(D));
  EXPECT_TRUE(TDevoir::Existe(D));
  EXPECT_TRUE(TRelationDevoirService::Existe(D, S));
  EXPECT_FALSE(TRelationDevoirService::Existe(D, S5));
  EXPECT_EQ(TNoteDEleve::NoteEleveDevoir(D, E6), ComposerNote(10, 0));
  EXPECT_EQ(TNoteDEleve::Numero(D, E5), 0u);
  EXPECT_TRUE(SupprimerDevoirEtDependants(Libre));
  EXPECT_FALSE(TDevoir::Existe(Libre));
  EXPECT_EQ(TNoteDEleve::Numero(Libre, E5), 0u);
  DefinirPortsServicesEvaluation(Avant);
}

// The dates of a student's marks counted through a group's services.
TEST_F(RoutinesDevoirs, NotesDansUnGroupe) {
  TPortsServicesEvaluation Avant = PortsServicesEvaluation();
  TPortsServicesEvaluation P = Avant;
  P.ServicesDuDevoir = ServicesEtDateDuDevoir;
  DefinirPortsServicesEvaluation(P);
  const Cardinal Partie = Service(30, Classe6A, 4);
  const Cardinal E = Eleve("A", 21);
  AffecterClasseEleve(*RelationsClasse, E, Classe6A, 45500, 45700);
  const Cardinal DansGroupe = Devoir(Partie, 45590, 45570.5), HorsGroupe = Devoir(S, 45600, 45571.5);
  Lier(DansGroupe, Partie, 1);
  Lier(HorsGroupe, S, 1);
  CreerNoteDEleve(ComposerNote(10, 0), E, DansGroupe, false);
  CreerNoteDEleve(ComposerNote(12, 0), E, HorsGroupe, false);
  XiAllerANumero(TNetEleve::Courant(), E);
  EXPECT_EQ(DateDerniereNoteEleveCourantDansGroupe(4, 45700), 45590);
  EXPECT_EQ(DateDerniereNoteEleveCourantDansGroupe(4, 45700, Classe6A), 0);  // he was in that class
  EXPECT_EQ(DatePremiereNoteEleveCourantDansGroupe(4, 45500), 45590);
  EXPECT_EQ(DatePremiereNoteEleveCourantDansGroupe(5, 45500), 9.223372036854775808e18);
  DefinirPortsServicesEvaluation(Avant);
}

// The totals of the teacher/meta-subject relation follow the statistics of
// an assignment; a subtraction larger than a total stops at 0.
TEST_F(RoutinesDevoirs, TotauxProfMetaMatiere) {
  TTotauxProfMetaMatiere Totaux;
  Integer Ecritures = 0;
  TPortsDevoirs P;
  P.LireTotauxProfMetaMatiere = [&Totaux](Cardinal, TTotauxProfMetaMatiere& T) { return T = Totaux, true; };
  P.EcrireTotauxProfMetaMatiere = [&](Cardinal, const TTotauxProfMetaMatiere& T) {
    ++Ecritures;
    return Totaux = T, true;
  };
  DefinirPortsDevoirs(P);
  const Cardinal D = Devoir(S, 45580, 45570.5);
  TypeDevoir A = Lu(D);
  A.Coefficient = ComposerNote(2, 0);
  XiModifierArticle(TNetDevoir::Courant(), D, &A);
  const Cardinal E1 = Eleve("A", 21), E2 = Eleve("B", 22), E3 = Eleve("C", 23);
  CreerNoteDEleve(ComposerNote(10, 0), E1, D, false);
  CreerNoteDEleve(ComposerNote(14, 0), E2, D, true);  // 12.00, deviations 2.00
  EXPECT_EQ(Totaux.Moyenne, ComposerCumul(24, 0));
  EXPECT_EQ(Totaux.EcartSup, ComposerCumul(4, 0));
  EXPECT_EQ(Totaux.EcartInf, ComposerCumul(4, 0));
  EXPECT_EQ(Totaux.Coefficients, ComposerCumul(2, 0));
  CreerNoteDEleve(ComposerNote(18, 0), E3, D, true);  // 14.00, deviations 4.00: the only assignment
  EXPECT_EQ(Totaux.Moyenne, ComposerCumul(28, 0));
  EXPECT_EQ(Totaux.EcartSup, ComposerCumul(8, 0));
  EXPECT_EQ(Totaux.Coefficients, ComposerCumul(2, 0));
  const Integer Avant = Ecritures;
  CalculerMoyenneEtEcartsDevoir(D);  // nothing changed: the totals are not written
  EXPECT_EQ(Ecritures, Avant);
  // Another assignment's share in the totals: the old products come off,
  // without going below 0.
  Totaux = TTotauxProfMetaMatiere{ComposerCumul(5, 0), ComposerCumul(1, 0), 0, ComposerCumul(10, 0)};
  for (const Cardinal E : {E1, E2, E3}) SupprimerNoteDEleve(TNoteDEleve::Numero(D, E), true);
  EXPECT_EQ(Lu(D).Moyenne, NoteVide);
  EXPECT_EQ(Totaux.Moyenne, 0u);
  EXPECT_EQ(Totaux.EcartSup, 0u);
  EXPECT_EQ(Totaux.Coefficients, ComposerCumul(8, 0));
  // The only assignment left without a number: every total back to 0.
  CreerNoteDEleve(ComposerNote(9, 0), E1, D, true);
  Totaux.Coefficients = ComposerCumul(2, 0);
  SupprimerNoteDEleve(TNoteDEleve::Numero(D, E1), true);
  EXPECT_EQ(Totaux.Moyenne, 0u);
  EXPECT_EQ(Totaux.Coefficients, 0u);
}

// An assignment deleted on the teacher's side: the local one of the same
// creation instant goes with its marks; the reports of a service missing
// there, of a service the owner does not teach, of an assignment not found.
// (The file's base is this base here: its services are their own
// equivalents.)
TEST_F(RoutinesDevoirs, SuppressionCoteEnseignant) {
  TPortsDevoirs P;
  P.ProprietaireEnseigneDansService = [this](Cardinal Service) { return Service == S; };
  P.NumeroProprietaire = [] { return Cardinal{11}; };
  DefinirPortsDevoirs(P);
  const Cardinal Autre = Service(13, Classe6A);
  const Cardinal D = Devoir(S, 45580, 45570.5);
  Lier(D, S, 1);
  const Cardinal E = Eleve("A", 21);
  CreerNoteDEleve(ComposerNote(9, 0), E, D, false);
  TypeDevoir Supprime = Lu(D);
  auto Supprimer = [&](const TypeDevoir& A) {
    TArticleDansBase Paire;
    ArticleDansBase(&A, &Base, Paire);
    IPtr<IResultat> R;
    Devoirs->SupprimerArticleImporte(&Paire, R);
    return R ? R->GetMessage() : std::string();
  };
  TypeDevoir SansService = Supprime;
  SansService.NumeroService = 999;
  EXPECT_EQ(Supprimer(SansService), "Référence du service numéro 999 non trouvée dans la base carnelis");
  TypeDevoir NonEnseigne = Supprime;
  NonEnseigne.NumeroService = Autre;
  EXPECT_EQ(Supprimer(NonEnseigne),
            "Le professeur Numero 11 n'enseigne pas dans le service (Numero = " + std::to_string(Autre) + ")");
  TypeDevoir Inconnu = Supprime;
  Inconnu.DateCreation = 45999.5;
  EXPECT_EQ(Supprimer(Inconnu), "Devoir à supprimer non trouvé");
  EXPECT_TRUE(TDevoir::Existe(D));
  EXPECT_EQ(Supprimer(Supprime), "");
  EXPECT_FALSE(TDevoir::Existe(D));
  EXPECT_EQ(TNetNoteDEleve::Nombre(), 0);
}

// A test base that is teacher-side.
class TBaseEnseignant : public essai_trans::TBaseEssaiTrans, public IBaseFormatFichier {
 public:
  void LireVersionProgramme(TypeVersion& Lue) override { Lue = Version; }
  void DefinirVersion(const TypeVersion& Lue) override { Version = Lue; }
  bool EstDansEtat(TypeEtatBase Etat) override { return TPortBaseFactice::EstDansEtat(Etat); }
  Integer CreerXi() override { return 0; }
  Integer NombreDonnees() override { return static_cast<Integer>(Tables.size()); }
  TCustomNetDonnee* DonneeDeNom(std::string_view Nom) override {
    for (TCustomNetTable* T : Tables)
      if (T->GetNom() == Nom) return T;
    return nullptr;
  }
  bool EstBaseCarnelis() override { return true; }
};

// On a teacher-side base, a new assignment and a changed assignment of the
// school's base are marked as changed by the teacher; an assignment created
// on the teacher's side and changed again is not marked by the change.
TEST_F(RoutinesDevoirs, MarqueDeModificationCoteEnseignant) {
  TBaseEnseignant Enseignant;
  Enseignant.Index = 2;
  Enseignant.Version = Base.Version;
  Possede<TNetDevoir> T(TNetDevoir::Ouvrir(&Enseignant, Enseignant.Version, "prof.grd"));
  Enseignant.Tables.push_back(T.get());
  T->CreerXi();
  TPortsDevoirs P;
  P.CompteurIdentOrigine = [](const std::string& Table) { return Table == "DEVOIR" ? Cardinal{5} : Cardinal{0}; };
  DefinirPortsDevoirs(P);
  auto Marque = [&T](Cardinal n) {
    TypeDevoir D;
    XiLireArticle(T->Handle(), n, &D);
    return D.ModificationClient;
  };
  TypeDevoir D;
  InitialiserDevoir(D);
  D.Ident = 3;  // from the school's base
  const Cardinal Ecole = XiAjouterArticle(T->Handle(), &D);
  D.Ident = 8;  // made on the teacher's side, marked since
  const Cardinal Prof = XiAjouterArticle(T->Handle(), &D);
  T->SetCompteurIdent(8);
  D.Ident = 0;
  Cardinal Nouveau = 0;
  ASSERT_FALSE(T->CreerArticle(&D, Nouveau));
  EXPECT_EQ(Marque(Nouveau), 1);
  for (const Cardinal n : {Ecole, Prof}) {
    TypeDevoir M;
    XiLireArticle(T->Handle(), n, &M);
    M.Coefficient = ComposerNote(2, 0);
    T->ModifierArticle(n, &M);
  }
  EXPECT_EQ(Marque(Ecole), 1);
  EXPECT_EQ(Marque(Prof), 0);
  T->LibererXi();
}

}  // namespace routines_devoir_essai
}  // namespace
}  // namespace grd

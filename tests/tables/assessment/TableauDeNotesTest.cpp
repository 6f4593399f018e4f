#include "tables/assessment/TableauDeNotes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "tables/assessment/AideTableauNotes.h"

namespace grd {
namespace {

using namespace essai_notes;

TypeNote Moyenne(const TypeTableauDeNotes& T, bool Pondere = true, TypeNote Meilleure = CoefficientUn,
                 TypeNote Pire = CoefficientUn, TypeArrondi Arrondi = PasDArrondi, TypeNote Bareme = NoteVingt) {
  return CalculerMoyenne(T, Pondere, Meilleure, Pire, Arrondi, Bareme);
}

TEST(TableauDeNotes, MoyennesPonderees) {
  struct Cas {
    const char* Nom;
    TypeTableauDeNotes T;
    TypeNote Attendu;
    TypeNote Meilleure = CoefficientUn, Pire = CoefficientUn;
  } Table[] = {
      {"coefficients 1 et 3", Tableau({Normale(N(10)), Normale(N(14), N(3))}), N(13)},
      {"meilleure note doublee", Tableau({Normale(N(10)), Normale(N(14), N(3))}), N(13, 43), N(2)},
      {"pire note retiree", Tableau({Normale(N(10)), Normale(N(14)), Normale(N(6))}), N(12), CoefficientUn, 0},
      {"une seule normale meilleure et pire", Tableau({Normale(N(12)), Bonus(N(15))}), N(17), N(2), N(0, 50)},
      {"facultative sous la moyenne", Tableau({Normale(N(8)), Normale(N(12)), Facultative(N(9))}), N(10)},
      {"facultative egale a la moyenne", Tableau({Normale(N(8)), Normale(N(12)), Facultative(N(10))}), N(10)},
      {"facultative au-dessus", Tableau({Normale(N(8)), Normale(N(12)), Facultative(N(15))}), N(11, 67)},
      {"bonus au-dessus de la moitie", Tableau({Normale(N(8)), Normale(N(12)), Bonus(N(16))}), N(13)},
      {"bonus sous la moitie", Tableau({Normale(N(8)), Normale(N(12)), Bonus(N(9))}), N(10)},
      {"bonus seuls", Tableau({Bonus(N(16)), Bonus(N(8))}), N(12)},
      {"facultatives seules", Tableau({Facultative(N(8)), Facultative(N(14))}), N(11)},
      {"facultatives et bonus", Tableau({Facultative(N(8)), Facultative(N(14)), Bonus(N(16))}), N(14)},
      {"baremes 20 et 10", Tableau({SurBareme(N(15), N(20)), SurBareme(N(5), N(10))}), N(13, 33)},
      {"ramenee sur 20", Tableau({SurBareme(N(10), N(20)), SurBareme(N(30), N(40), true)}), N(12, 50)},
      // 8 on 10 is 16 on 20, above the 10.00 of the normal mark.
      {"facultative sur 10", Tableau({SurBareme(N(10), N(20)), {N(8), CoefficientUn, true, false, false, N(10)}}),
       N(12)},
      {"seulement au-dessus de la moitie", Tableau({SupMoitie(N(9)), SupMoitie(N(10)), SupMoitie(N(12))}), N(12)},
      {"absences ignorees", Tableau({Normale(N(10)), Normale(NoteAbsent), Normale(N(14))}), N(12)},
      {"poids nuls", Tableau({Normale(N(10), 0), Normale(N(14), 0)}), NoteVide},
      // (0.40 + 10) / 0.04 = 260.00 would wrap to 4.00 on 16 bits: capped first.
      {"points de bonus sur un poids infime", Tableau({Normale(N(10), N(0, 4)), Bonus(N(20))}), N(20)},
  };
  for (const auto& c : Table) EXPECT_EQ(Moyenne(c.T, true, c.Meilleure, c.Pire), c.Attendu) << c.Nom;
}

TEST(TableauDeNotes, MoyennesSimples) {
  // Every kind counts, without factors or rounding.
  auto T = Tableau({Normale(N(8)), Normale(N(12)), Facultative(N(9)), Bonus(N(16))});
  EXPECT_EQ(Moyenne(T, false, N(2), 0, PointSuperieur), N(11, 25));
  EXPECT_EQ(Moyenne(Tableau({SurBareme(N(15), N(20)), SurBareme(N(5), N(10))}), false), N(13, 33));
  EXPECT_EQ(Moyenne(Tableau({Normale(N(10)), Normale(N(13))}), false, CoefficientUn, CoefficientUn, PointSuperieur),
            N(11, 50));
  EXPECT_EQ(Moyenne(Tableau({Normale(N(10)), Normale(N(13))}), true, CoefficientUn, CoefficientUn, PointSuperieur),
            N(12));
}

TEST(TableauDeNotes, UneSeuleNote) {
  EXPECT_EQ(Moyenne(Tableau({})), NoteVide);
  EXPECT_EQ(Moyenne(Tableau({SupMoitie(N(8))})), NoteVide);
  EXPECT_EQ(Moyenne(Tableau({SupMoitie(N(10))})), NoteVide);
  EXPECT_EQ(Moyenne(Tableau({SupMoitie(N(12))})), N(12));
  EXPECT_EQ(Moyenne(Tableau({SupMoitie(N(8))}), false), N(8));  // the flag only weighs in a weighted average
  EXPECT_EQ(Moyenne(Tableau({SurBareme(N(5), N(10))}), false), N(10));
  EXPECT_EQ(Moyenne(Tableau({SurBareme(N(5), N(10))}), false, CoefficientUn, CoefficientUn, PasDArrondi, N(10)), N(5));
  EXPECT_EQ(Moyenne(Tableau({Normale(N(12, 1))}), true, CoefficientUn, CoefficientUn, PointSuperieur), N(13));
  EXPECT_EQ(Moyenne(Tableau({Normale(NoteAbsent)})), NoteAbsent);
  // The flags of a single entry are not looked at.
  EXPECT_EQ(Moyenne(Tableau({Bonus(N(6))})), N(6));
}

TEST(TableauDeNotes, CodeCommun) {
  struct Cas {
    TypeTableauDeNotes T;
    TypeNote Attendu;
  } Table[] = {
      {Tableau({Normale(NoteAbsent), Normale(NoteAbsent), Normale(NoteVide)}), NoteAbsent},
      {Tableau({Normale(NoteAbsent), Normale(NoteDispense)}), NoteVide},
      {Tableau({Normale(NoteAbsent), Normale(NoteAucune)}), NoteAbsent},
      {Tableau({Normale(NoteAucune), Normale(NoteAbsent)}), NoteAbsent},
      {Tableau({Normale(NoteAucune), Normale(NoteVide)}), NoteAucune},
      {Tableau({Normale(NoteVide), Normale(NoteVide)}), NoteVide},
  };
  for (const auto& c : Table)
    for (bool Pondere : {false, true}) EXPECT_EQ(Moyenne(c.T, Pondere), c.Attendu);
}

TEST(TableauDeNotes, BaremeNulMoyenneSurVingt) {
  // A scale of 0 (old files, imports) averages as 20.00 instead of turning
  // every quotient into the empty value.
  auto T = Tableau({SurBareme(N(12), 0), SurBareme(N(14), N(20))});
  EXPECT_EQ(T.Baremes[0], NoteVingt);
  EXPECT_EQ(T.NombreAutresBaremes, 0);
  EXPECT_EQ(Moyenne(T), N(13));
  EXPECT_EQ(Moyenne(T, false), N(13));
  EXPECT_EQ(Moyenne(T, true, CoefficientUn, CoefficientUn, PasDArrondi, 0), N(13));
  EXPECT_EQ(RangDeNote(N(13), 0, T), 2);
}

TEST(TableauDeNotes, MoyenneSurUnBaremeAuDessusDeVingt) {
  // Marks on 40 averaged on 40: 32.00, not 20.00.
  auto T = Tableau({SurBareme(N(30), N(40)), SurBareme(N(34), N(40))});
  EXPECT_EQ(Moyenne(T, true, CoefficientUn, CoefficientUn, PasDArrondi, N(40)), N(32));
  EXPECT_EQ(Moyenne(Tableau({SurBareme(N(32), N(40))}), true, CoefficientUn, CoefficientUn, PasDArrondi, N(40)),
            N(32));
  EXPECT_EQ(Moyenne(T, true, CoefficientUn, CoefficientUn, PasDArrondi, NoteVingt), N(16));
}

TEST(TableauDeNotes, CapaciteParPasDeCinq) {
  TypeTableauDeNotes T;
  EXPECT_FALSE(T.AvecTableaux());
  InitialiserTableauDeNotes(T);
  EXPECT_EQ(T.Capacite, 5);
  EXPECT_EQ(T.Notes.size(), 5u);
  for (int i = 0; i < 6; ++i) AjouterNoteAuTableau(NoteAbsent, CoefficientUn, false, false, false, NoteVingt, false, T);
  EXPECT_EQ(T.Capacite, 10);
  SupprimerNoteDuTableau(6, T);
  EXPECT_EQ(T.Capacite, 5);
  EXPECT_EQ(T.Nombre, 5);
  for (int i = 0; i < 5; ++i) SupprimerNoteDuTableau(1, T);
  EXPECT_EQ(T.Nombre, 0);
  EXPECT_FALSE(T.AvecTableaux());
  AjouterNoteAuTableau(N(12), CoefficientUn, false, false, false, NoteVingt, false, T);
  EXPECT_EQ(T.Capacite, 5);
  EXPECT_EQ(T.Notes[0], N(12));
  LibererTableauDeNotes(T);
  EXPECT_FALSE(T.AvecTableaux());
  EXPECT_EQ(T.Nombre, 0);
  EXPECT_EQ(T.NombreNormales, 0);
}

TEST(TableauDeNotes, AjoutEtCompteurs) {
  auto T = Tableau({Normale(N(12), N(2)), Normale(NoteAbsent, N(3)), Facultative(N(9)), Bonus(N(16)),
                    {N(15), CoefficientUn, true, true}, SurBareme(NoteDispense, N(10)), SurBareme(N(5), N(10))});
  EXPECT_EQ(T.Nombre, 7);
  EXPECT_EQ(T.NombreNormales, 2);
  EXPECT_EQ(T.NombreFacultatives, 2);  // the entry both optional and bonus counts in both
  EXPECT_EQ(T.NombreBonus, 2);
  EXPECT_EQ(T.NombreAutresBaremes, 2);  // codes too
  EXPECT_EQ(T.Coefficients[1], 0);      // a code weighs nothing
  EXPECT_EQ(T.Coefficients[0], N(2));
}

TEST(TableauDeNotes, Suppression) {
  auto T = Tableau({Normale(N(12)), SurBareme(NoteAbsent, N(10)), Normale(N(8))});
  SupprimerNoteDuTableau(2, T);
  EXPECT_EQ(T.Nombre, 2);
  EXPECT_EQ(T.Notes[1], N(8));
  EXPECT_EQ(T.Notes[2], 0);
  EXPECT_EQ(T.NombreAutresBaremes, 1);  // left as it was for an entry without a mark
  EXPECT_EQ(T.NombreNormales, 2);
  // A numeric entry leaves its counters, so that the average stays right.
  SupprimerNoteDuTableau(1, T);
  EXPECT_EQ(T.NombreNormales, 1);
  EXPECT_EQ(Moyenne(T), N(8));
  SupprimerNoteDuTableau(0, T);
  SupprimerNoteDuTableau(2, T);
  EXPECT_EQ(T.Nombre, 1);
}

TEST(TableauDeNotes, CopieEtExtraction) {
  auto Source = Tableau({Normale(N(12)), Facultative(N(9)), Bonus(N(16)), Bonus(N(8)), SupMoitie(N(9)),
                         SupMoitie(N(11))});
  TypeTableauDeNotes Copie;
  CopierTableauDeNotes(Source, Copie);
  Copie.Notes[0] = N(1);
  EXPECT_EQ(Source.Notes[0], N(12));

  TypeTableauDeNotes Toutes;
  ExtraireNotesDuTableau(Source, Toutes, true, false, false, false, false);
  EXPECT_EQ(Toutes.Nombre, 6);
  EXPECT_EQ(Toutes.Capacite, Source.Capacite);

  TypeTableauDeNotes Choisies;
  ExtraireNotesDuTableau(Source, Choisies, false, true, false, false, true);
  ASSERT_EQ(Choisies.Nombre, 2);
  EXPECT_EQ(Choisies.Notes[0], N(12));
  EXPECT_EQ(Choisies.Notes[1], N(11));
  // Appended, never cleared.
  ExtraireNotesDuTableau(Source, Choisies, false, false, true, true, true);
  ASSERT_EQ(Choisies.Nombre, 4);
  EXPECT_EQ(Choisies.Notes[2], N(9));
  EXPECT_EQ(Choisies.Notes[3], N(16));
  EXPECT_TRUE(Choisies.Bonus[3]);
  // Without the test, the above-half entries come in whatever their mark.
  TypeTableauDeNotes SansTest;
  ExtraireNotesDuTableau(Source, SansTest, false, true, false, false, false);
  EXPECT_EQ(SansTest.Nombre, 3);
}

TEST(TableauDeNotes, Tri) {
  auto T = Tableau({Normale(N(12)), Normale(NoteAbsent), Normale(N(8)), Normale(N(12), N(2)), Facultative(N(15))});
  TrierTableauDeNotes(T);
  const TypeNote Notes[] = {N(8), N(12), N(12), N(15), NoteAbsent};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(T.Notes[i], Notes[i]) << i;
  EXPECT_EQ(T.Coefficients[1], N(2));  // among equal marks the later entry comes first
  EXPECT_TRUE(T.Facultatives[3]);
  EXPECT_EQ(T.NombreNormales, 3);
  // Scales apart, marks sort as fractions of their scale.
  auto M = Tableau({SurBareme(N(15), N(20)), SurBareme(N(8), N(10)), SurBareme(N(5), N(10))});
  TrierTableauDeNotes(M);
  EXPECT_EQ(M.Notes[0], N(5));
  EXPECT_EQ(M.Notes[1], N(15));
  EXPECT_EQ(M.Notes[2], N(8));
  EXPECT_EQ(M.Baremes[2], N(10));
}

TEST(TableauDeNotes, Sommes) {
  auto T = Tableau({Normale(N(10), N(2)), Normale(N(14)), Bonus(N(16), N(1, 50)), Normale(NoteAbsent)});
  EXPECT_EQ(SommeNotesPonderees(T, false), ComposerCumul(40, 0));
  EXPECT_EQ(SommeNotesPonderees(T, true), ComposerCumul(43, 0));  // 20 + 14 + (16 - 10) x 1.5
  EXPECT_EQ(SommeCoefficients(T), ComposerCumul(3, 0));
  EXPECT_EQ(SommeCoefficientsPonderes(T, false), ComposerCumul(60, 0));
  EXPECT_EQ(SommeCoefficientsPonderes(T, true), ComposerCumul(60, 0));
  auto B = Tableau({Bonus(N(16), N(2)), Bonus(N(8))});
  EXPECT_EQ(SommeNotesPonderees(B, true), ComposerCumul(40, 0));
  EXPECT_EQ(SommeCoefficients(B), ComposerCumul(3, 0));
}

TEST(TableauDeNotes, CoefficientsExtremes) {
  auto T = Tableau({Normale(N(10)), Normale(N(14), N(100)), Normale(N(6), N(100))});
  AppliquerCoefficientsExtremes(T, N(2, 50), N(3));
  EXPECT_EQ(T.Coefficients[1], N(250));
  // 300.00 would wrap to 44.00 on 16 bits: kept at 255.99.
  EXPECT_EQ(T.Coefficients[2], N(255, 99));
  auto SansNormale = Tableau({Facultative(N(10)), Bonus(N(14))});
  AppliquerCoefficientsExtremes(SansNormale, N(2), 0);
  EXPECT_EQ(SansNormale.Coefficients[0], CoefficientUn);
  EXPECT_EQ(SansNormale.Coefficients[1], CoefficientUn);
}

TEST(TableauDeNotes, MeilleuresEtPiresNotes) {
  EXPECT_EQ(MeilleureNote(Tableau({})), NoteVide);
  EXPECT_EQ(PlusMauvaiseNote(Tableau({})), NoteAucune);
  EXPECT_EQ(MeilleureNote(Tableau({Normale(NoteAbsent)})), 0);
  EXPECT_EQ(PlusMauvaiseNote(Tableau({Normale(NoteAbsent)})), NoteAucune);
  auto T = Tableau({Normale(N(12)), Bonus(N(18)), Normale(N(7)), Bonus(N(3))});
  EXPECT_EQ(MeilleureNote(T), N(12));  // bonus marks apart beside normal marks
  EXPECT_EQ(PlusMauvaiseNote(T), N(7));
  EXPECT_EQ(MeilleureNote(Tableau({Bonus(N(18)), Bonus(N(3))})), N(18));
  // Scales apart: compared as fractions, given as they stand.
  auto M = Tableau({SurBareme(N(15), N(20)), SurBareme(N(8), N(10)), SurBareme(N(3), N(5))});
  EXPECT_EQ(MeilleureNote(M), N(8));
  EXPECT_EQ(PlusMauvaiseNote(M), N(3));
  // No numeric mark gives -1 whatever the scales; only full marks give the
  // first of them, not a 20.00 that no entry holds.
  EXPECT_EQ(PlusMauvaiseNote(Tableau({SurBareme(NoteAbsent, N(10))})), NoteAucune);
  EXPECT_EQ(PlusMauvaiseNote(Tableau({SurBareme(N(10), N(10)), SurBareme(N(15), N(15))})), N(10));
}

TEST(TableauDeNotes, IndicesDesExtremes) {
  EXPECT_EQ(IndiceMeilleureNote(Tableau({Normale(N(14)), Normale(N(14), N(2))})), 2);
  EXPECT_EQ(IndiceMeilleureNote(Tableau({Normale(N(14), N(2)), Normale(N(14))})), 1);
  EXPECT_EQ(IndiceMeilleureNote(Tableau({Normale(N(14)), Normale(N(14))})), 2);
  EXPECT_EQ(IndicePlusMauvaiseNote(Tableau({Normale(N(9)), Normale(N(9))})), 1);
  EXPECT_EQ(IndicePlusMauvaiseNote(Tableau({Normale(N(9)), Normale(N(9), N(2))})), 2);
  EXPECT_EQ(IndiceMeilleureNote(Tableau({Normale(NoteAbsent)})), -1);
  EXPECT_EQ(IndicePlusMauvaiseNote(Tableau({})), -1);
}

TEST(TableauDeNotes, MedianeEtComptes) {
  auto T = Tableau({Normale(N(8)), Normale(N(12)), Normale(N(15)), Normale(N(9))});
  EXPECT_EQ(NoteMediane(T), N(10, 50));
  EXPECT_EQ(NoteMediane(Tableau({Normale(N(8)), Normale(N(12)), Facultative(N(15))})), N(12));
  EXPECT_EQ(NoteMediane(Tableau({Normale(N(8))})), N(8));
  EXPECT_EQ(NoteMediane(Tableau({Facultative(N(8)), Facultative(N(9))})), NoteAucune);
  EXPECT_EQ(NombreNotesEntre(T, N(10), N(20)), 2);
  EXPECT_EQ(NombreNotesEntre(T, N(9), N(12)), 2);
  EXPECT_EQ(PourcentageNotesEntre(T, N(10), N(20), 1), 50.0);
  auto Trois = Tableau({Normale(N(8)), Normale(N(12)), SurBareme(N(6), N(10))});
  EXPECT_EQ(NombreNotesEntre(Trois, N(12), N(20)), 2);  // 6 on 10 is 12 on 20
  EXPECT_DOUBLE_EQ(PourcentageNotesEntre(Trois, N(0), N(9), 2), 33.33);
  EXPECT_DOUBLE_EQ(PourcentageNotesEntre(Trois, N(0), N(9), 0), 33.0);
  EXPECT_EQ(PourcentageNotesEntre(Tableau({Facultative(N(8))}), N(0), N(20), 2), 0.0);
}

TEST(TableauDeNotes, Rangs) {
  auto T = Tableau({Normale(N(15)), Normale(N(12)), Normale(N(12)), Normale(N(9))});
  const TypeNote Notes[] = {N(15), N(12), N(9)};
  const Integer Rangs[] = {1, 2, 4}, Inverses[] = {4, 2, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(RangDeNote(Notes[i], NoteVingt, T), Rangs[i]);
    EXPECT_EQ(RangInverseDeNote(Notes[i], NoteVingt, T), Inverses[i]);
  }
  EXPECT_EQ(RangDeNote(NoteAbsent, NoteVingt, T), 0);
  EXPECT_EQ(RangInverseDeNote(NoteVide, NoteVingt, T), 0);
  auto M = Tableau({SurBareme(N(15), N(20)), SurBareme(N(6), N(10))});
  EXPECT_EQ(RangDeNote(N(7), N(10), M), 2);  // 0.70 below 0.75
  EXPECT_EQ(RangInverseDeNote(N(7), N(10), M), 2);
}

TEST(TableauDeNotes, EcartsMoyens) {
  auto T = Tableau({Normale(N(8)), Normale(N(12)), Normale(N(15)), Normale(N(9)), Normale(NoteAbsent)});
  TypeNote Sup = 1, Inf = 1;
  EcartsMoyens(T, Sup, Inf, N(10), PasDArrondi);
  EXPECT_EQ(Sup, N(3, 50));
  EXPECT_EQ(Inf, N(1, 50));
  EcartsMoyens(T, Sup, Inf, N(10), PointSuperieur);
  EXPECT_EQ(Sup, N(4));
  EXPECT_EQ(Inf, N(2));
  EcartsMoyens(T, Sup, Inf, NoteAbsent, PasDArrondi);
  EXPECT_EQ(Sup, 0);
  EXPECT_EQ(Inf, 0);
  EcartsMoyens(Tableau({Normale(N(15))}), Sup, Inf, N(20), PasDArrondi);
  EXPECT_EQ(Sup, 0);
  EXPECT_EQ(Inf, N(5));
  // Not capped at 20.00.
  EcartsMoyens(Tableau({SurBareme(N(100), N(100))}), Sup, Inf, N(10), PointSuperieur);
  EXPECT_EQ(Sup, N(90));
}

}  // namespace
}  // namespace grd

// Arrays of marks and the averages of the whole system: the caller fills an
// array with the marks to average, each with its coefficient, scale and
// flags, and calls CalculerMoyenne with the settings of the teaching service
// for the period. The same array gives the best and worst marks, the median,
// counts between bounds, ranks and mean deviations.
#pragma once

#include <vector>

#include "tables/assessment/CalculNotes.h"

namespace grd {

// Six counters and seven parallel arrays, one element per entry. Positions
// in the operations count from 1; entry i is element i - 1 of each array.
// The arrays hold Capacite elements, grown and shrunk in steps of 5; an
// array "has no arrays" while its capacity is 0. The counters describe the
// entries (SupprimerNoteDuTableau apart, see there).
struct TypeTableauDeNotes {
  Word Capacite = 0;
  Word NombreNormales = 0;             // numeric entries neither bonus nor optional
  Word NombreBonus = 0;                // numeric entries flagged bonus
  Word NombreFacultatives = 0;         // numeric entries flagged optional
  Word NombreAutresBaremes = 0;        // entries, numeric or not, whose scale is not 20.00
  Word Nombre = 0;                     // entries
  std::vector<TypeNote> Notes;         // codes allowed
  std::vector<TypeNote> Coefficients;  // 1.00 = 256; 0 for a code
  // A bonus entry counts, when the array also holds normal or optional
  // marks, only by its points above half its scale.
  std::vector<Byte> Bonus;
  // An optional entry counts in a weighted average only when it raises it.
  std::vector<Byte> Facultatives;
  // The entry counts only when its mark is above half its scale.
  std::vector<Byte> SupMoitieBareme;
  std::vector<TypeNote> Baremes;  // 20.00 = 5120
  // The mark is brought to 20 before it is weighted.
  std::vector<Byte> RamenerSur20;

  bool AvecTableaux() const { return Capacite != 0; }
};

void InitialiserTableauDeNotes(TypeTableauDeNotes& Tableau);
void LibererTableauDeNotes(TypeTableauDeNotes& Tableau);
void ReinitialiserTableauDeNotes(TypeTableauDeNotes& Tableau);
// Appends one entry. A code gets the coefficient 0 and moves no kind
// counter. A scale of 0 is taken as 20.00: it would make every quotient by
// the scale the empty value. Raises ERangeError past 65535 entries.
void AjouterNoteAuTableau(TypeNote Note, TypeNote Coefficient, bool Facultative, bool Bonus, bool SupMoitie,
                          TypeNote Bareme, bool RamenerSur20, TypeTableauDeNotes& Tableau);
// Removes entry Position (from 1); a position outside 1..Nombre changes
// nothing. Meant for entries without a numeric mark, whose removal leaves
// every counter as it was; removing a numeric entry also takes it off its
// kind counter and, when its scale is not 20.00, off the other-scale counter.
void SupprimerNoteDuTableau(Word Position, TypeTableauDeNotes& Tableau);
void CopierTableauDeNotes(const TypeTableauDeNotes& Source, TypeTableauDeNotes& Destination);
// Appends the chosen entries of Source to Destination (all of them, or the
// normal ones, the optional ones, the bonus ones above half their scale);
// with TestSupMoitie, an entry flagged above-half chosen by kind is taken
// only above half its scale. A destination without arrays and Toutes make
// an exact copy.
void ExtraireNotesDuTableau(const TypeTableauDeNotes& Source, TypeTableauDeNotes& Destination, bool Toutes,
                            bool Normales, bool Facultatives, bool BonusSupMoitie, bool TestSupMoitie);
// Ascending marks (marks as a fraction of their scale when scales differ);
// among equal keys the later entry comes first. The counters stay.
void TrierTableauDeNotes(TypeTableauDeNotes& Tableau);

TypeNoteCumul SommeNotesPonderees(const TypeTableauDeNotes& Tableau, bool Pondere);
TypeNoteCumul SommeCoefficients(const TypeTableauDeNotes& Tableau);
TypeNoteCumul SommeCoefficientsPonderes(const TypeTableauDeNotes& Tableau, bool Pondere);
// Multiplies the coefficients of the best and of the worst mark by their
// factors (1.00 leaves them); a product from 256.00 up is kept at 255.99.
void AppliquerCoefficientsExtremes(TypeTableauDeNotes& Tableau, TypeNote FacteurMeilleure, TypeNote FacteurPire);

// The average. Marks are brought to 20 when Bareme is 20.00 and some entry
// has another scale; otherwise they are averaged on the scale they share.
// Weighted averages are rounded, and capped at the scale of the average
// (20.00 at the least).
TypeNote CalculerMoyenne(const TypeTableauDeNotes& Tableau, bool Pondere, TypeNote FacteurMeilleure,
                         TypeNote FacteurPire, TypeArrondi Arrondi, TypeNote Bareme);

TypeNote MeilleureNote(const TypeTableauDeNotes& Tableau);
TypeNote PlusMauvaiseNote(const TypeTableauDeNotes& Tableau);
// Position from 1, or -1; ties go to the larger coefficient, then to the
// later entry (best) or the earlier one (worst).
Integer IndiceMeilleureNote(const TypeTableauDeNotes& Tableau);
Integer IndicePlusMauvaiseNote(const TypeTableauDeNotes& Tableau);
// -1 when the array has no normal mark.
TypeNote NoteMediane(const TypeTableauDeNotes& Tableau);
// Marks whose value on 20 lies within [Bas, Haut].
Integer NombreNotesEntre(const TypeTableauDeNotes& Tableau, TypeNote Bas, TypeNote Haut);
// Their percentage of the normal marks, truncated to Decimales decimals.
double PourcentageNotesEntre(const TypeTableauDeNotes& Tableau, TypeNote Bas, TypeNote Haut, Integer Decimales);
// 1 + the numeric entries above the mark (equal marks share a rank); 0 for
// a code. The inverse rank counts the entries below.
Integer RangDeNote(TypeNote Note, TypeNote Bareme, const TypeTableauDeNotes& Tableau);
Integer RangInverseDeNote(TypeNote Note, TypeNote Bareme, const TypeTableauDeNotes& Tableau);
// Mean distance of the marks above the mark and of the marks below it,
// rounded without the cap; 0 when there is nothing to measure.
void EcartsMoyens(const TypeTableauDeNotes& Tableau, TypeNote& EcartSup, TypeNote& EcartInf, TypeNote Note,
                  TypeArrondi Arrondi);

}  // namespace grd

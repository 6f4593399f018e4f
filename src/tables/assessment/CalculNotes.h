// Fixed-point arithmetic on marks, so that every screen, print and export
// gets the same averages to the hundredth, and the rounding of averages.
//
// Sums live in a 32-bit accumulator held like a mark without the 16-bit
// limit: whole part x 256 + hundredths. A mark with bit 15 clear is also an
// accumulator of the same value, and an accumulator below 128.00 cut to 16
// bits is a mark. Accumulators are never negative. Nothing here checks
// ranges; a division by zero gives 0xFFFE, which reads as -2 (no mark) once
// cut to 16 bits.
#pragma once

#include "tables/assessment/Note.h"

namespace grd {

using TypeNoteCumul = Cardinal;

inline constexpr TypeNoteCumul CumulVide = 0xFFFE;

// The rounding of averages, a setting of each teaching service per period;
// stored in one byte.
enum TypeArrondi : Byte {
  PasDArrondi = 0,
  DemiPointSuperieur = 1,        // 12.01 gives 12.50
  PointSuperieur = 2,            // 12.01 gives 13.00
  DixiemePointSuperieur = 3,     // 12.31 gives 12.40
  DemiPointLePlusProche = 4,     // 12.24 gives 12.00, 12.25 gives 12.50
  PointLePlusProche = 5,         // 12.49 gives 12.00, 12.50 gives 13.00
  DixiemePointLePlusProche = 6,  // 12.34 gives 12.30, 12.35 gives 12.40
};

// Sums carry 100 hundredths into the whole part; differences are absolute.
TypeNoteCumul AjouterNotes(TypeNote A, TypeNote B);
TypeNote EcartNotes(TypeNote A, TypeNote B);
// Adds points to a mark, or removes them when they are negative (bit 15):
// never below 0, never above 20.00; a code on either side leaves the mark.
TypeNote AjouterNoteSignee(TypeNote Note, TypeNote Points);

constexpr TypeNoteCumul ComposerCumul(Cardinal Entier, Cardinal Centiemes) { return Entier * 256u + Centiemes; }
constexpr Cardinal PartieEntiereCumul(TypeNoteCumul Cumul) { return Cumul >> 8; }
constexpr Cardinal CentiemesCumul(TypeNoteCumul Cumul) { return Cumul & 0xFF; }
TypeNoteCumul AjouterCumuls(TypeNoteCumul A, TypeNoteCumul B);
TypeNoteCumul EcartCumuls(TypeNoteCumul A, TypeNoteCumul B);

TypeNoteCumul MultiplierCumulParEntier(TypeNoteCumul Cumul, Cardinal Facteur);
// Product truncated to the hundredth (0.99 x 0.99 gives 0.98).
TypeNoteCumul MultiplierCumulParCoefficient(TypeNoteCumul Cumul, TypeNote Coefficient);
// Hundredths rounded half up; 0xFFFE for a count of 0.
TypeNoteCumul DiviserCumulParEntier(TypeNoteCumul Cumul, Word Nombre);
// Hundredths rounded half up; 0xFFFE for a divisor of 0.
TypeNoteCumul DiviserCumuls(TypeNoteCumul A, TypeNoteCumul B);
// The product of two unsigned values through reals, hundredths truncated
// after the 0.01 that absorbs their representation error.
TypeNoteCumul ProduitNotes(TypeNote A, TypeNote B);
TypeNote MoitieDuBareme(TypeNote Bareme);

double CumulEnReel(TypeNoteCumul Cumul);
// As ReelEnNote on 32 bits; a negative real gives the 16-bit form with bit 15.
TypeNoteCumul ReelEnCumul(double Reel);
TypeNoteCumul ReelEnCumulNonSigne(double Reel);

// The part of a mark above 10.00 (0 at 10.00 or below); a code unchanged.
TypeNote PointsAuDessusDeDix(TypeNote Note);
// Moves Base by the distance between the mark and the threshold, multiplied
// by the factor and divided by the divisor of its side (a divisor of 0 gives
// the base); never below 0, never above 20.00 upwards; a code unchanged.
TypeNote AjusterParEcartAuSeuil(TypeNote Note, TypeNote Seuil, TypeNote DiviseurSup, TypeNote DiviseurInf,
                                TypeNote Base, TypeNote FacteurSup, TypeNote FacteurInf);
// The same, with both deviations scaled by their side's factor and divisor.
void AjusterNoteEtEcartsAuSeuil(TypeNote Note, TypeNote EcartSup, TypeNote EcartInf, TypeNote Seuil,
                                TypeNote DiviseurSup, TypeNote DiviseurInf, TypeNote Base, TypeNote FacteurSup,
                                TypeNote FacteurInf, TypeNote& NoteAjustee, TypeNote& EcartSupAjuste,
                                TypeNote& EcartInfAjuste);

// Rounds a mark in place and caps it at 20.00. Codes, and every word from
// 0xFFE1 up, are left as they are; so are negative values (bit 15), which
// the rounding of a non-negative average never meets.
void ArrondirNote(TypeNote& Note, TypeArrondi Arrondi);
// The same rounding capped at a scale (never below 20.00): averages on a
// scale above 20 must not be cut to 20.00.
void ArrondirNoteAuBareme(TypeNote& Note, TypeArrondi Arrondi, TypeNote Bareme);
// One rounding each, in floating point as the averages have always been
// rounded, without the cap.
void ArrondirAuDemiPointSuperieur(TypeNote& Note);
void ArrondirAuPointSuperieur(TypeNote& Note);
void ArrondirAuDixiemeSuperieur(TypeNote& Note);
void ArrondirAuDemiPointLePlusProche(TypeNote& Note);
void ArrondirAuPointLePlusProche(TypeNote& Note);
void ArrondirAuDixiemeLePlusProche(TypeNote& Note);
void ArrondirCumulAuDemiPointLePlusProche(TypeNoteCumul& Cumul);
// The rounding of the given value without the cap (0 and above 6: none).
void AppliquerArrondi(TypeNote& Note, TypeArrondi Arrondi);

}  // namespace grd

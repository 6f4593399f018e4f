#include "tables/assessment/CalculNotes.h"

#include <cmath>

#include "tables/assessment/ConversionsReel.h"

namespace grd {

namespace {
namespace calcul_notes_detail {

constexpr Cardinal MasqueEntier = 0xFFFFFF00u;

// The floating roundings: the formulas keep 49.9, 99.9 and 9.9 (not 50, 100
// and 10) so that a value already on the step stays there in spite of the
// representation error of x x 100, and add 0.0001 so that exact halves go up.
// Round is the run-time's: halves to the even integer.
double Arrondi(long double x, TypeArrondi Arrondi) {
  switch (Arrondi) {
    case DemiPointSuperieur:
      return static_cast<double>(static_cast<long double>(static_cast<Int64>(x * 100 + 49.9L) / 50) / 2.0L);
    case PointSuperieur:
      return static_cast<double>(static_cast<Int64>(x * 100 + 99.9L) / 100);
    case DixiemePointSuperieur:
      return static_cast<double>(static_cast<long double>(static_cast<Int64>(x * 100 + 9.9L) / 10) / 10.0L);
    case DemiPointLePlusProche:
      return static_cast<double>(std::nearbyint(x * 2 + 0.0001L) / 2.0L);
    case PointLePlusProche:
      return static_cast<double>(std::nearbyint(x + 0.0001L));
    case DixiemePointLePlusProche:
      return static_cast<double>(std::nearbyint(x * 10 + 0.0001L) / 10.0L);
    default:
      return static_cast<double>(x);
  }
}

void Arrondir(TypeNote& Note, TypeArrondi Mode) { Note = ReelEnNote(Arrondi(NoteEnReel(Note), Mode)); }

}  // namespace calcul_notes_detail
}  // namespace

TypeNoteCumul AjouterNotes(TypeNote A, TypeNote B) { return AjouterCumuls(A, B); }

TypeNote EcartNotes(TypeNote A, TypeNote B) { return static_cast<TypeNote>(EcartCumuls(A, B)); }

TypeNote AjouterNoteSignee(TypeNote Note, TypeNote Points) {
  if (!EstNoteNumerique(Note) || !EstNoteNumerique(Points)) return Note;
  TypeNoteCumul Resultat;
  if (SigneNote(Points) >= 0) {
    Resultat = AjouterNotes(Note, Points);
  } else {
    const TypeNote Retrait = ValeurAbsolueNote(Points);
    Resultat = Retrait > Note ? 0 : EcartNotes(Note, Retrait);
  }
  return Resultat > NoteVingt ? NoteVingt : static_cast<TypeNote>(Resultat);
}

TypeNoteCumul AjouterCumuls(TypeNoteCumul A, TypeNoteCumul B) {
  Cardinal Centiemes = CentiemesCumul(A) + CentiemesCumul(B);
  if (Centiemes >= 100) Centiemes += 156;
  return Centiemes + (A & calcul_notes_detail::MasqueEntier) + (B & calcul_notes_detail::MasqueEntier);
}

TypeNoteCumul EcartCumuls(TypeNoteCumul A, TypeNoteCumul B) {
  const TypeNoteCumul Grand = A >= B ? A : B;
  const TypeNoteCumul Petit = A >= B ? B : A;
  Cardinal Entier = (Grand & calcul_notes_detail::MasqueEntier) - (Petit & calcul_notes_detail::MasqueEntier);
  Cardinal Centiemes = CentiemesCumul(Grand);
  if (CentiemesCumul(Petit) > Centiemes) {
    Centiemes += 100;
    Entier -= 256;
  }
  return Entier + Centiemes - CentiemesCumul(Petit);
}

TypeNoteCumul MultiplierCumulParEntier(TypeNoteCumul Cumul, Cardinal Facteur) {
  Cardinal Entier = PartieEntiereCumul(Cumul) * Facteur;
  Cardinal Centiemes = CentiemesCumul(Cumul) * Facteur;
  if (Centiemes >= 100) {
    Entier += Centiemes / 100;
    Centiemes %= 100;
  }
  return ComposerCumul(Entier, Centiemes);
}

TypeNoteCumul MultiplierCumulParCoefficient(TypeNoteCumul Cumul, TypeNote Coefficient) {
  const Cardinal CoefEntier = PartieEntiereNote(Coefficient);
  const Cardinal CoefCentiemes = CentiemesNote(Coefficient);
  // The hundredths of the coefficient first, the remainder of the product of
  // the hundredths dropped: the product is truncated to the hundredth.
  const Cardinal t = PartieEntiereCumul(Cumul) * CoefCentiemes + CentiemesCumul(Cumul) * CoefCentiemes / 100;
  return AjouterCumuls(ComposerCumul(t / 100, t % 100), MultiplierCumulParEntier(Cumul, CoefEntier));
}

TypeNoteCumul DiviserCumulParEntier(TypeNoteCumul Cumul, Word Nombre) {
  if (Nombre == 0) return CumulVide;
  if (Nombre == 1) return Cumul;
  Cardinal Quotient = PartieEntiereCumul(Cumul) / Nombre;
  const Cardinal Reste = PartieEntiereCumul(Cumul) % Nombre;
  Cardinal Centiemes = (CentiemesCumul(Cumul) + Reste * 100 + Nombre / 2) / Nombre;
  if (Centiemes >= 100) {
    Quotient += Centiemes / 100;
    Centiemes %= 100;
  }
  return ComposerCumul(Quotient, Centiemes);
}

TypeNoteCumul DiviserCumuls(TypeNoteCumul A, TypeNoteCumul B) {
  const UInt64 CentiemesA = UInt64{PartieEntiereCumul(A)} * 100 + CentiemesCumul(A);
  const UInt64 CentiemesB = UInt64{PartieEntiereCumul(B)} * 100 + CentiemesCumul(B);
  if (CentiemesB == 0) return CumulVide;
  UInt64 Quotient = CentiemesA / CentiemesB;
  UInt64 Centiemes = ((CentiemesA % CentiemesB) * 100 + CentiemesB / 2) / CentiemesB;
  if (Centiemes >= 100) {
    Quotient += Centiemes / 100;
    Centiemes %= 100;
  }
  return static_cast<TypeNoteCumul>(Quotient * 256 + Centiemes);
}

TypeNoteCumul ProduitNotes(TypeNote A, TypeNote B) {
  // Both values reach the product as doubles, which is made on 80 bits and
  // handed on as a double: the golden tables pin what that gives. Their
  // error is below 1e-10, far inside the 0.01 hundredth that the conversion
  // adds, so an exact product that does not end in 99 ten-thousandths
  // always gives its truncated hundredths: computed exactly, without reals.
  const UInt64 Exact =
      (UInt64{PartieEntiereNote(A)} * 100 + CentiemesNote(A)) * (UInt64{PartieEntiereNote(B)} * 100 + CentiemesNote(B));
  if (Exact % 100 != 99) {
    const UInt64 Centiemes = Exact / 100;
    return static_cast<TypeNoteCumul>((Centiemes / 100) * 256 + Centiemes % 100);
  }
  const double Produit = static_cast<double>(static_cast<long double>(NoteEnReelNonSigne(A)) * NoteEnReelNonSigne(B));
  return ReelEnCumulNonSigne(Produit);
}

TypeNote MoitieDuBareme(TypeNote Bareme) {
  if (Bareme == NoteVingt) return NoteDix;
  return static_cast<TypeNote>(DiviserCumulParEntier(Bareme, 2));
}

double CumulEnReel(TypeNoteCumul Cumul) {
  return static_cast<double>(static_cast<long double>(PartieEntiereCumul(Cumul)) +
                             static_cast<long double>(CentiemesCumul(Cumul)) / 100.0L);
}

TypeNoteCumul ReelEnCumul(double Reel) {
  if (Reel < 0) return NoteNegative(conversions_reel::ComposerMot(conversions_reel::DecomposerReel(std::fabs(Reel))));
  return conversions_reel::ComposerCumul32(conversions_reel::DecomposerReel(Reel));
}

TypeNoteCumul ReelEnCumulNonSigne(double Reel) {
  return conversions_reel::ComposerCumul32(conversions_reel::DecomposerReel(Reel));
}

TypeNote PointsAuDessusDeDix(TypeNote Note) {
  if (!EstNoteNumerique(Note)) return Note;
  if (Note <= NoteDix) return 0;
  return EcartNotes(Note, NoteDix);
}

TypeNote AjusterParEcartAuSeuil(TypeNote Note, TypeNote Seuil, TypeNote DiviseurSup, TypeNote DiviseurInf,
                                TypeNote Base, TypeNote FacteurSup, TypeNote FacteurInf) {
  if (!EstNoteNumerique(Note)) return Note;
  if (Note == Seuil) return Base;
  if (Note > Seuil) {
    if (DiviseurSup == 0) return Base;
    const TypeNoteCumul Ajout = DiviserCumuls(ProduitNotes(EcartNotes(Note, Seuil), FacteurSup), DiviseurSup);
    const TypeNoteCumul Resultat = AjouterCumuls(Base, Ajout);
    return Resultat > NoteVingt ? NoteVingt : static_cast<TypeNote>(Resultat);
  }
  if (DiviseurInf == 0) return Base;
  const TypeNoteCumul Retrait = DiviserCumuls(ProduitNotes(EcartNotes(Seuil, Note), FacteurInf), DiviseurInf);
  if (Retrait > Base) return 0;
  return static_cast<TypeNote>(EcartCumuls(Base, Retrait));
}

void AjusterNoteEtEcartsAuSeuil(TypeNote Note, TypeNote EcartSup, TypeNote EcartInf, TypeNote Seuil,
                                TypeNote DiviseurSup, TypeNote DiviseurInf, TypeNote Base, TypeNote FacteurSup,
                                TypeNote FacteurInf, TypeNote& NoteAjustee, TypeNote& EcartSupAjuste,
                                TypeNote& EcartInfAjuste) {
  NoteAjustee = AjusterParEcartAuSeuil(Note, Seuil, DiviseurSup, DiviseurInf, Base, FacteurSup, FacteurInf);
  EcartSupAjuste = static_cast<TypeNote>(DiviserCumuls(ProduitNotes(EcartSup, FacteurSup), DiviseurSup));
  EcartInfAjuste = static_cast<TypeNote>(DiviserCumuls(ProduitNotes(EcartInf, FacteurInf), DiviseurInf));
}

void AppliquerArrondi(TypeNote& Note, TypeArrondi Arrondi) {
  if (Arrondi >= DemiPointSuperieur && Arrondi <= DixiemePointLePlusProche)
    calcul_notes_detail::Arrondir(Note, Arrondi);
}

void ArrondirNoteAuBareme(TypeNote& Note, TypeArrondi Arrondi, TypeNote Bareme) {
  if (Note >= PremierMotReserve || (Note & BitSigneNote) != 0) return;
  AppliquerArrondi(Note, Arrondi);
  const TypeNote Plafond = Bareme > NoteVingt && (Bareme & BitSigneNote) == 0 ? Bareme : NoteVingt;
  if (Note > Plafond) Note = Plafond;
}

void ArrondirNote(TypeNote& Note, TypeArrondi Arrondi) { ArrondirNoteAuBareme(Note, Arrondi, NoteVingt); }

void ArrondirAuDemiPointSuperieur(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, DemiPointSuperieur); }
void ArrondirAuPointSuperieur(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, PointSuperieur); }
void ArrondirAuDixiemeSuperieur(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, DixiemePointSuperieur); }
void ArrondirAuDemiPointLePlusProche(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, DemiPointLePlusProche); }
void ArrondirAuPointLePlusProche(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, PointLePlusProche); }
void ArrondirAuDixiemeLePlusProche(TypeNote& Note) { calcul_notes_detail::Arrondir(Note, DixiemePointLePlusProche); }

void ArrondirCumulAuDemiPointLePlusProche(TypeNoteCumul& Cumul) {
  Cumul = ReelEnCumul(calcul_notes_detail::Arrondi(CumulEnReel(Cumul), DemiPointLePlusProche));
}

}  // namespace grd

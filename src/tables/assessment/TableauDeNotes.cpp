#include "tables/assessment/TableauDeNotes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/Exceptions.h"

namespace grd {

namespace {
namespace tableau_notes_detail {

constexpr Word PasCapacite = 5;

void Redimensionner(TypeTableauDeNotes& T, Word Capacite) {
  T.Capacite = Capacite;
  T.Notes.resize(Capacite);
  T.Coefficients.resize(Capacite);
  T.Bonus.resize(Capacite);
  T.Facultatives.resize(Capacite);
  T.SupMoitieBareme.resize(Capacite);
  T.Baremes.resize(Capacite);
  T.RamenerSur20.resize(Capacite);
  if (Capacite == 0) {
    // Nothing kept: an array that shrank to nothing has no arrays.
    T.Notes.shrink_to_fit();
    T.Coefficients.shrink_to_fit();
    T.Bonus.shrink_to_fit();
    T.Facultatives.shrink_to_fit();
    T.SupMoitieBareme.shrink_to_fit();
    T.Baremes.shrink_to_fit();
    T.RamenerSur20.shrink_to_fit();
  }
}

// Bonus entries count apart only beside normal or optional marks; alone
// they are plain marks.
bool BonusAPart(const TypeTableauDeNotes& T) { return T.NombreNormales != 0 || T.NombreFacultatives != 0; }

// The entries the best and worst marks look at.
bool EntreeConsideree(const TypeTableauDeNotes& T, std::size_t i) {
  return EstNoteNumerique(T.Notes[i]) && !(T.Bonus[i] && BonusAPart(T));
}

// The mark, or the mark as a fraction of its scale when scales differ.
TypeNoteCumul ValeurComparee(const TypeTableauDeNotes& T, std::size_t i) {
  return T.NombreAutresBaremes == 0 ? TypeNoteCumul{T.Notes[i]} : DiviserCumuls(T.Notes[i], T.Baremes[i]);
}

TypeNoteCumul SurVingt(TypeNote Note, TypeNote Bareme) { return DiviserCumuls(ProduitNotes(Note, NoteVingt), Bareme); }

// The mark and scale an entry is weighted with.
struct TNotePonderee {
  TypeNoteCumul Note;
  TypeNote Bareme;
};
TNotePonderee Ponderee(const TypeTableauDeNotes& T, std::size_t i) {
  if (T.RamenerSur20[i]) return {SurVingt(T.Notes[i], T.Baremes[i]), NoteVingt};
  return {T.Notes[i], T.Baremes[i]};
}

// A scale of 0 averages as 20.00.
TypeNote BaremeUtile(TypeNote Bareme) { return Bareme == 0 ? NoteVingt : Bareme; }

// The weighted average of a working array (the last step of the average).
TypeNoteCumul MoyennePonderee(const TypeTableauDeNotes& W, bool SurVingtDemande) {
  if (SurVingtDemande)
    return DiviserCumuls(MultiplierCumulParCoefficient(SommeNotesPonderees(W, true), NoteVingt),
                         SommeCoefficientsPonderes(W, true));
  return DiviserCumuls(SommeNotesPonderees(W, true), SommeCoefficients(W));
}

// A weighted average rounded and capped at the scale of the average. Bonus
// points beside tiny weights can take the quotient past 127.99, where cutting
// it to 16 bits would give a meaningless word: it is capped before.
TypeNote MoyenneArrondie(TypeNoteCumul Moyenne, TypeArrondi Arrondi, TypeNote Bareme) {
  if (Moyenne == CumulVide) return NoteVide;
  const TypeNote Plafond = Bareme > NoteVingt && (Bareme & BitSigneNote) == 0 ? Bareme : NoteVingt;
  if (Moyenne > Plafond) return Plafond;
  TypeNote Note = static_cast<TypeNote>(Moyenne);
  ArrondirNoteAuBareme(Note, Arrondi, Bareme);
  return Note;
}

// Storage for Nombre entries at once, so that a working array does not grow
// by steps of five.
void Reserver(TypeTableauDeNotes& T, std::size_t Nombre) {
  T.Notes.reserve(Nombre);
  T.Coefficients.reserve(Nombre);
  T.Bonus.reserve(Nombre);
  T.Facultatives.reserve(Nombre);
  T.SupMoitieBareme.reserve(Nombre);
  T.Baremes.reserve(Nombre);
  T.RamenerSur20.reserve(Nombre);
}

void AjouterEntree(const TypeTableauDeNotes& S, std::size_t i, TypeTableauDeNotes& D) {
  AjouterNoteAuTableau(S.Notes[i], S.Coefficients[i], S.Facultatives[i], S.Bonus[i], S.SupMoitieBareme[i], S.Baremes[i],
                       S.RamenerSur20[i], D);
}

// The mark shared by entries without a numeric mark: -2 and -1 give way to
// any code, two different codes give -2.
TypeNote CodeCommun(const TypeTableauDeNotes& T) {
  TypeNote Resultat = NoteVide;
  for (std::size_t i = 0; i < T.Nombre; ++i) {
    const TypeNote Note = T.Notes[i];
    if (Note == NoteVide || Note == Resultat) continue;
    if (Resultat == NoteAucune || Resultat == NoteVide) {
      Resultat = Note;
    } else if (Note != NoteAucune) {
      return NoteVide;
    }
  }
  return Resultat;
}

}  // namespace tableau_notes_detail
}  // namespace

void InitialiserTableauDeNotes(TypeTableauDeNotes& Tableau) {
  Tableau.NombreNormales = Tableau.NombreBonus = Tableau.NombreFacultatives = 0;
  Tableau.NombreAutresBaremes = Tableau.Nombre = 0;
  // Zero-filled; whatever storage the vectors hold is kept for the next adds.
  Tableau.Notes.clear();
  Tableau.Coefficients.clear();
  Tableau.Bonus.clear();
  Tableau.Facultatives.clear();
  Tableau.SupMoitieBareme.clear();
  Tableau.Baremes.clear();
  Tableau.RamenerSur20.clear();
  tableau_notes_detail::Redimensionner(Tableau, tableau_notes_detail::PasCapacite);
}

void LibererTableauDeNotes(TypeTableauDeNotes& Tableau) { Tableau = TypeTableauDeNotes{}; }

void ReinitialiserTableauDeNotes(TypeTableauDeNotes& Tableau) {
  LibererTableauDeNotes(Tableau);
  InitialiserTableauDeNotes(Tableau);
}

void AjouterNoteAuTableau(TypeNote Note, TypeNote Coefficient, bool Facultative, bool Bonus, bool SupMoitie,
                          TypeNote Bareme, bool RamenerSur20, TypeTableauDeNotes& Tableau) {
  if (Tableau.Nombre == Tableau.Capacite) {
    // The counters are 16-bit: a 65536th entry would wrap them.
    if (Tableau.Capacite > 0xFFFF - tableau_notes_detail::PasCapacite)
      throw ERangeError("Tableau de notes : nombre maximal de notes atteint");
    tableau_notes_detail::Redimensionner(Tableau, Tableau.Capacite + tableau_notes_detail::PasCapacite);
  }
  Bareme = tableau_notes_detail::BaremeUtile(Bareme);
  const std::size_t i = Tableau.Nombre;
  const bool Numerique = EstNoteNumerique(Note);
  Tableau.Notes[i] = Note;
  Tableau.Coefficients[i] = Numerique ? Coefficient : 0;
  Tableau.Bonus[i] = Bonus;
  Tableau.Facultatives[i] = Facultative;
  Tableau.SupMoitieBareme[i] = SupMoitie;
  Tableau.Baremes[i] = Bareme;
  Tableau.RamenerSur20[i] = RamenerSur20;
  ++Tableau.Nombre;
  if (Numerique) {
    if (Bonus) ++Tableau.NombreBonus;
    if (Facultative) ++Tableau.NombreFacultatives;
    if (!Bonus && !Facultative) ++Tableau.NombreNormales;
  }
  if (Bareme != NoteVingt) ++Tableau.NombreAutresBaremes;
}

void SupprimerNoteDuTableau(Word Position, TypeTableauDeNotes& Tableau) {
  if (Position < 1 || Position > Tableau.Nombre) return;
  const std::size_t i = Position - 1;
  if (EstNoteNumerique(Tableau.Notes[i])) {
    // Removal is meant for codes; a numeric entry also leaves the counters
    // it entered, so that later averages stay right.
    if (Tableau.Bonus[i]) --Tableau.NombreBonus;
    if (Tableau.Facultatives[i]) --Tableau.NombreFacultatives;
    if (!Tableau.Bonus[i] && !Tableau.Facultatives[i]) --Tableau.NombreNormales;
    if (Tableau.Baremes[i] != NoteVingt) --Tableau.NombreAutresBaremes;
  }
  auto Decaler = [&](auto& Elements) {
    std::move(Elements.begin() + i + 1, Elements.begin() + Tableau.Nombre, Elements.begin() + i);
  };
  Decaler(Tableau.Notes);
  Decaler(Tableau.Coefficients);
  Decaler(Tableau.Bonus);
  Decaler(Tableau.Facultatives);
  Decaler(Tableau.SupMoitieBareme);
  Decaler(Tableau.Baremes);
  Decaler(Tableau.RamenerSur20);
  Tableau.Notes[Tableau.Nombre - 1] = 0;
  --Tableau.Nombre;
  if (Tableau.Nombre == Tableau.Capacite - tableau_notes_detail::PasCapacite)
    tableau_notes_detail::Redimensionner(Tableau, Tableau.Capacite - tableau_notes_detail::PasCapacite);
}

void CopierTableauDeNotes(const TypeTableauDeNotes& Source, TypeTableauDeNotes& Destination) {
  if (&Source != &Destination) Destination = Source;
}

void ExtraireNotesDuTableau(const TypeTableauDeNotes& Source, TypeTableauDeNotes& Destination, bool Toutes,
                            bool Normales, bool Facultatives, bool BonusSupMoitie, bool TestSupMoitie) {
  if (!Destination.AvecTableaux()) {
    if (Toutes) {
      CopierTableauDeNotes(Source, Destination);
      return;
    }
    InitialiserTableauDeNotes(Destination);
  }
  // Appending an array to itself reads a copy.
  TypeTableauDeNotes Copie;
  if (&Source == &Destination) Copie = Source;
  const TypeTableauDeNotes& S = &Source == &Destination ? Copie : Source;
  for (std::size_t i = 0; i < S.Nombre; ++i) {
    const TypeNote Note = S.Notes[i];
    const bool AuDessusMoitie = MoitieDuBareme(S.Baremes[i]) < Note;
    bool Prise = Toutes;
    if (!Prise) {
      Prise = (Normales && !S.Bonus[i] && !S.Facultatives[i]) || (Facultatives && S.Facultatives[i]) ||
              (BonusSupMoitie && S.Bonus[i] && AuDessusMoitie);
      if (Prise && TestSupMoitie && S.SupMoitieBareme[i]) Prise = AuDessusMoitie;
    }
    if (Prise) tableau_notes_detail::AjouterEntree(S, i, Destination);
  }
}

void TrierTableauDeNotes(TypeTableauDeNotes& Tableau) {
  const std::size_t n = Tableau.Nombre;
  // Insertion before the first entry whose key is greater or equal: equal
  // keys end in the reverse of their order, which a stable sort of the
  // reversed positions gives.
  std::vector<std::size_t> Ordre(n);
  std::iota(Ordre.rbegin(), Ordre.rend(), std::size_t{0});
  std::vector<TypeNoteCumul> Cles(n);
  for (std::size_t i = 0; i < n; ++i)
    Cles[i] = Tableau.NombreAutresBaremes == 0 ? TypeNoteCumul{Tableau.Notes[i]}
                                               : DiviserCumuls(Tableau.Notes[i], Tableau.Baremes[i]);
  std::stable_sort(Ordre.begin(), Ordre.end(), [&](std::size_t a, std::size_t b) { return Cles[a] < Cles[b]; });
  auto Permuter = [&](auto& Elements) {
    auto Copie = Elements;
    for (std::size_t i = 0; i < n; ++i) Elements[i] = Copie[Ordre[i]];
  };
  Permuter(Tableau.Notes);
  Permuter(Tableau.Coefficients);
  Permuter(Tableau.Bonus);
  Permuter(Tableau.Facultatives);
  Permuter(Tableau.SupMoitieBareme);
  Permuter(Tableau.Baremes);
  Permuter(Tableau.RamenerSur20);
}

TypeNoteCumul SommeNotesPonderees(const TypeTableauDeNotes& Tableau, bool Pondere) {
  TypeNoteCumul Somme = 0;
  const bool BonusAPart = tableau_notes_detail::BonusAPart(Tableau);
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EstNoteNumerique(Tableau.Notes[i])) continue;
    if (!Pondere) {
      Somme = AjouterCumuls(Somme, Tableau.Notes[i]);
      continue;
    }
    const auto [Note, Bareme] = tableau_notes_detail::Ponderee(Tableau, i);
    if (Tableau.Bonus[i] && BonusAPart) {
      // A bonus adds its points above half its scale, times its coefficient.
      const TypeNote Moitie = MoitieDuBareme(Bareme);
      if (Moitie < Note)
        Somme = AjouterCumuls(Somme, MultiplierCumulParCoefficient(EcartCumuls(Note, Moitie), Tableau.Coefficients[i]));
    } else {
      Somme = AjouterCumuls(Somme, ProduitNotes(static_cast<TypeNote>(Note), Tableau.Coefficients[i]));
    }
  }
  return Somme;
}

TypeNoteCumul SommeCoefficients(const TypeTableauDeNotes& Tableau) {
  TypeNoteCumul Somme = 0;
  const bool BonusAPart = tableau_notes_detail::BonusAPart(Tableau);
  for (std::size_t i = 0; i < Tableau.Nombre; ++i)
    if (EstNoteNumerique(Tableau.Notes[i]) && !(Tableau.Bonus[i] && BonusAPart))
      Somme = AjouterCumuls(Somme, Tableau.Coefficients[i]);
  return Somme;
}

TypeNoteCumul SommeCoefficientsPonderes(const TypeTableauDeNotes& Tableau, bool Pondere) {
  TypeNoteCumul Somme = 0;
  const bool BonusAPart = tableau_notes_detail::BonusAPart(Tableau);
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EstNoteNumerique(Tableau.Notes[i])) continue;
    if (!Pondere) {
      Somme = AjouterCumuls(Somme, Tableau.Baremes[i]);
    } else if (!(Tableau.Bonus[i] && BonusAPart)) {
      Somme = AjouterCumuls(Somme,
                            ProduitNotes(tableau_notes_detail::Ponderee(Tableau, i).Bareme, Tableau.Coefficients[i]));
    }
  }
  return Somme;
}

void AppliquerCoefficientsExtremes(TypeTableauDeNotes& Tableau, TypeNote FacteurMeilleure, TypeNote FacteurPire) {
  if (Tableau.NombreNormales == 0) return;
  // Coefficients are read unsigned, so a product up to 255.99 fits the word;
  // from 256.00 it would wrap to a small coefficient.
  auto Multiplier = [&](Integer Indice, TypeNote Facteur) {
    if (Indice < 1) return;
    TypeNote& Coefficient = Tableau.Coefficients[Indice - 1];
    const TypeNoteCumul Produit = ProduitNotes(Coefficient, Facteur);
    Coefficient = Produit > 0xFFFF ? ComposerNote(255, 99) : static_cast<TypeNote>(Produit);
  };
  if (FacteurMeilleure != CoefficientUn) Multiplier(IndiceMeilleureNote(Tableau), FacteurMeilleure);
  if (FacteurPire != CoefficientUn) Multiplier(IndicePlusMauvaiseNote(Tableau), FacteurPire);
}

TypeNote CalculerMoyenne(const TypeTableauDeNotes& Tableau, bool Pondere, TypeNote FacteurMeilleure,
                         TypeNote FacteurPire, TypeArrondi Arrondi, TypeNote Bareme) {
  using namespace tableau_notes_detail;
  Bareme = BaremeUtile(Bareme);
  const TypeTableauDeNotes& T = Tableau;
  const bool SurVingtDemande = Bareme == NoteVingt && T.NombreAutresBaremes != 0;
  if (T.Nombre == 0) return NoteVide;

  if (T.Nombre == 1) {
    const TypeNote Note = T.Notes[0];
    const TypeNote BaremeNote = T.Baremes[0];
    if (Pondere && T.SupMoitieBareme[0] && (SurVingtDemande ? MoitieDuBareme(BaremeNote) >= Note : Note <= NoteDix))
      return NoteVide;
    if (!EstNoteNumerique(Note)) return Note;
    const TypeNoteCumul Resultat = SurVingtDemande ? SurVingt(Note, BaremeNote) : TypeNoteCumul{Note};
    return Pondere ? MoyenneArrondie(Resultat, Arrondi, Bareme) : static_cast<TypeNote>(Resultat);
  }

  if (T.NombreNormales == 0 && T.NombreFacultatives == 0 && T.NombreBonus == 0) return CodeCommun(T);

  if (!Pondere) {
    if (SurVingtDemande)
      return static_cast<TypeNote>(
          DiviserCumuls(MultiplierCumulParCoefficient(SommeNotesPonderees(T, false), NoteVingt),
                        SommeCoefficientsPonderes(T, false)));
    return static_cast<TypeNote>(DiviserCumulParEntier(
        SommeNotesPonderees(T, false), static_cast<Word>(T.NombreNormales + T.NombreFacultatives + T.NombreBonus)));
  }

  // An entry both optional and bonus can come in twice.
  TypeTableauDeNotes W;
  Reserver(W, 2 * std::size_t{T.Nombre} + PasCapacite);
  InitialiserTableauDeNotes(W);
  if (T.NombreNormales != 0) {
    ExtraireNotesDuTableau(T, W, false, true, false, false, true);
    AppliquerCoefficientsExtremes(W, FacteurMeilleure, FacteurPire);
    if (T.NombreFacultatives != 0) {
      // An optional mark counts only when it is above the average of the
      // normal marks, taken once before any optional mark is added.
      const TypeNoteCumul Provisoire = MoyennePonderee(W, SurVingtDemande);
      for (std::size_t i = 0; i < T.Nombre; ++i) {
        const TypeNote Note = T.Notes[i];
        if (!T.Facultatives[i] || !EstNoteNumerique(Note)) continue;
        if (SurVingtDemande) {
          if (T.SupMoitieBareme[i] && MoitieDuBareme(T.Baremes[i]) >= Note) continue;
          if (SurVingt(Note, T.Baremes[i]) > Provisoire) AjouterEntree(T, i, W);
        } else {
          if (T.SupMoitieBareme[i] && Note <= NoteDix) continue;
          if (Note > Provisoire)
            AjouterNoteAuTableau(Note, T.Coefficients[i], true, T.Bonus[i], T.SupMoitieBareme[i], NoteVingt, false, W);
        }
      }
    }
    if (T.NombreBonus != 0) ExtraireNotesDuTableau(T, W, false, false, false, true, true);
  } else if (T.NombreFacultatives != 0) {
    ExtraireNotesDuTableau(T, W, false, false, true, false, true);
    ExtraireNotesDuTableau(T, W, false, false, false, true, true);
    AppliquerCoefficientsExtremes(W, FacteurMeilleure, FacteurPire);
  } else {
    ExtraireNotesDuTableau(T, W, true, false, false, false, false);
  }
  return MoyenneArrondie(MoyennePonderee(W, SurVingtDemande), Arrondi, Bareme);
}

TypeNote MeilleureNote(const TypeTableauDeNotes& Tableau) {
  using namespace tableau_notes_detail;
  if (Tableau.Nombre == 0) return NoteVide;
  TypeNote Meilleure = 0;
  TypeNoteCumul ValeurMeilleure = 0;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EntreeConsideree(Tableau, i)) continue;
    const TypeNoteCumul Valeur = ValeurComparee(Tableau, i);
    if (Valeur > ValeurMeilleure) {
      Meilleure = Tableau.Notes[i];
      ValeurMeilleure = Valeur;
    }
  }
  return Meilleure;
}

TypeNote PlusMauvaiseNote(const TypeTableauDeNotes& Tableau) {
  using namespace tableau_notes_detail;
  // -1 when no mark counts, whatever the scales; otherwise the first of the
  // lowest marks as they stand (as a fraction of their scale when scales
  // differ).
  TypeNote Pire = NoteAucune;
  TypeNoteCumul ValeurPire = 0;
  bool Trouvee = false;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EntreeConsideree(Tableau, i)) continue;
    const TypeNoteCumul Valeur = ValeurComparee(Tableau, i);
    if (!Trouvee || Valeur < ValeurPire) {
      Pire = Tableau.Notes[i];
      ValeurPire = Valeur;
      Trouvee = true;
    }
  }
  return Pire;
}

Integer IndiceMeilleureNote(const TypeTableauDeNotes& Tableau) {
  using namespace tableau_notes_detail;
  Integer Indice = -1;
  TypeNoteCumul ValeurMeilleure = 0;
  TypeNote CoefficientMeilleure = 0;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EntreeConsideree(Tableau, i)) continue;
    const TypeNoteCumul Valeur = ValeurComparee(Tableau, i);
    if (Valeur > ValeurMeilleure || (Valeur == ValeurMeilleure && Tableau.Coefficients[i] >= CoefficientMeilleure)) {
      Indice = static_cast<Integer>(i) + 1;
      ValeurMeilleure = Valeur;
      CoefficientMeilleure = Tableau.Coefficients[i];
    }
  }
  return Indice;
}

Integer IndicePlusMauvaiseNote(const TypeTableauDeNotes& Tableau) {
  using namespace tableau_notes_detail;
  Integer Indice = -1;
  TypeNoteCumul ValeurPire = 0xFFFF;
  TypeNote CoefficientPire = 0;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EntreeConsideree(Tableau, i)) continue;
    const TypeNoteCumul Valeur = ValeurComparee(Tableau, i);
    if (Valeur < ValeurPire || (Valeur == ValeurPire && Tableau.Coefficients[i] > CoefficientPire)) {
      Indice = static_cast<Integer>(i) + 1;
      ValeurPire = Valeur;
      CoefficientPire = Tableau.Coefficients[i];
    }
  }
  return Indice;
}

TypeNote NoteMediane(const TypeTableauDeNotes& Tableau) {
  if (Tableau.NombreNormales == 0) return NoteAucune;
  TypeTableauDeNotes W;
  InitialiserTableauDeNotes(W);
  for (std::size_t i = 0; i < Tableau.Nombre; ++i)
    if (EstNoteNumerique(Tableau.Notes[i]))
      AjouterNoteAuTableau(Tableau.Notes[i], CoefficientUn, false, false, false, Tableau.Baremes[i],
                           Tableau.RamenerSur20[i], W);
  TrierTableauDeNotes(W);
  const std::size_t k = W.Nombre;
  if (k == 0) return NoteAucune;
  if (k % 2 == 1) return W.Notes[k / 2];
  return static_cast<TypeNote>(DiviserCumulParEntier(AjouterNotes(W.Notes[k / 2 - 1], W.Notes[k / 2]), 2));
}

Integer NombreNotesEntre(const TypeTableauDeNotes& Tableau, TypeNote Bas, TypeNote Haut) {
  using namespace tableau_notes_detail;
  Integer Nombre = 0;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    if (!EntreeConsideree(Tableau, i)) continue;
    const TypeNoteCumul Valeur = Tableau.Baremes[i] == NoteVingt ? TypeNoteCumul{Tableau.Notes[i]}
                                                                 : SurVingt(Tableau.Notes[i], Tableau.Baremes[i]);
    if (Bas <= Valeur && Valeur <= Haut) ++Nombre;
  }
  return Nombre;
}

double PourcentageNotesEntre(const TypeTableauDeNotes& Tableau, TypeNote Bas, TypeNote Haut, Integer Decimales) {
  if (Tableau.NombreNormales == 0) return 0.0;
  const long double Puissance = std::pow(10.0L, static_cast<long double>(Decimales));
  const long double Pourcentage =
      Puissance * NombreNotesEntre(Tableau, Bas, Haut) * 100 / static_cast<long double>(Tableau.NombreNormales);
  return static_cast<double>(std::trunc(Pourcentage) / Puissance);
}

namespace {
namespace tableau_notes_detail {

// Numeric entries above (Sens > 0) or below (Sens < 0) the mark.
Integer CompterAutour(TypeNote Note, TypeNote Bareme, const TypeTableauDeNotes& T, int Sens) {
  const TypeNoteCumul Reference =
      T.NombreAutresBaremes == 0 ? TypeNoteCumul{Note} : DiviserCumuls(Note, BaremeUtile(Bareme));
  Integer Nombre = 0;
  for (std::size_t i = 0; i < T.Nombre; ++i) {
    if (!EstNoteNumerique(T.Notes[i])) continue;
    const TypeNoteCumul Valeur = ValeurComparee(T, i);
    if (Sens > 0 ? Valeur > Reference : Valeur < Reference) ++Nombre;
  }
  return Nombre;
}

}  // namespace tableau_notes_detail
}  // namespace

Integer RangDeNote(TypeNote Note, TypeNote Bareme, const TypeTableauDeNotes& Tableau) {
  if (!EstNoteNumerique(Note)) return 0;
  return 1 + tableau_notes_detail::CompterAutour(Note, Bareme, Tableau, 1);
}

Integer RangInverseDeNote(TypeNote Note, TypeNote Bareme, const TypeTableauDeNotes& Tableau) {
  if (!EstNoteNumerique(Note)) return 0;
  return 1 + tableau_notes_detail::CompterAutour(Note, Bareme, Tableau, -1);
}

void EcartsMoyens(const TypeTableauDeNotes& Tableau, TypeNote& EcartSup, TypeNote& EcartInf, TypeNote Note,
                  TypeArrondi Arrondi) {
  EcartSup = 0;
  EcartInf = 0;
  if (!EstNoteNumerique(Note) || Tableau.Nombre == 0 || Tableau.NombreNormales == 0) return;
  TypeNoteCumul SommeSup = 0, SommeInf = 0;
  Word NombreSup = 0, NombreInf = 0;
  for (std::size_t i = 0; i < Tableau.Nombre; ++i) {
    const TypeNote Entree = Tableau.Notes[i];
    if (!EstNoteNumerique(Entree)) continue;
    if (Entree > Note) {
      SommeSup = AjouterCumuls(SommeSup, EcartNotes(Entree, Note));
      ++NombreSup;
    } else if (Entree < Note) {
      SommeInf = AjouterCumuls(SommeInf, EcartNotes(Note, Entree));
      ++NombreInf;
    }
  }
  if (NombreSup != 0) EcartSup = static_cast<TypeNote>(DiviserCumulParEntier(SommeSup, NombreSup));
  if (NombreInf != 0) EcartInf = static_cast<TypeNote>(DiviserCumulParEntier(SommeInf, NombreInf));
  AppliquerArrondi(EcartSup, Arrondi);
  AppliquerArrondi(EcartInf, Arrondi);
}

}  // namespace grd

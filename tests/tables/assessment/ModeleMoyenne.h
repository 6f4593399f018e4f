// An independent model of the averages, on whole hundredths instead of
// packed words, written from the rules: every fixed-point operation is its
// exact integer formula (a quotient rounded half up is (100 A + B / 2) div B,
// a product by a coefficient truncated is A x C div 100), and the product of
// two marks through reals is the exact product, corrected by the golden
// table of the Pascal compiler where it ends in 99 ten-thousandths.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tables/assessment/AideTableauNotes.h"
#include "tables/assessment/TablesFpc.h"

namespace grd {
namespace {

namespace modele_moyenne {

using V = Int64;  // a value in hundredths

V Val(TypeNote Mot) { return V{Mot >> 8} * 100 + (Mot & 0xFF); }
TypeNote Mot(V Valeur) { return static_cast<TypeNote>((Valeur / 100) * 256 + Valeur % 100); }
bool Num(TypeNote Mot) { return Mot < 0xFFF9; }

std::optional<V> Div(V a, V b) {
  if (b == 0) return std::nullopt;
  return (100 * a + b / 2) / b;
}
V DivN(V a, V n) { return (a + n / 2) / n; }
V MulCoef(V a, V c) { return a * c / 100; }
V Moitie(V Bareme) { return Bareme == 2000 ? 1000 : (Bareme + 1) / 2; }

V Produit(V x, V y) {
  const V P = x * y;
  if (P % 100 != 99) return P / 100;
  const auto& Table = essai_notes::TProduitsFpc::Table();
  if (y >= 1 && y <= 1000 && x < 12800) return Table.Bas[y * 12800 + x] ? P / 100 : (P + 1) / 100;
  if (x >= 1 && x <= 1000 && y < 12800) return Table.Bas[x * 12800 + y] ? P / 100 : (P + 1) / 100;
  ADD_FAILURE() << "product outside the golden table: " << x << " x " << y;
  return P / 100;
}
V SurVingt(V Note, V Bareme) { return *Div(Produit(Note, 2000), Bareme); }

struct E {
  TypeNote Note, Coef, Bareme;
  bool Fac, Bonus, Sup, R20;
};

struct TListe {
  std::vector<E> Entrees;
  int Normales() const {
    int n = 0;
    for (const E& e : Entrees) n += Num(e.Note) && !e.Fac && !e.Bonus;
    return n;
  }
  int Facultatives() const {
    int n = 0;
    for (const E& e : Entrees) n += Num(e.Note) && e.Fac;
    return n;
  }
  int Bonus() const {
    int n = 0;
    for (const E& e : Entrees) n += Num(e.Note) && e.Bonus;
    return n;
  }
  int AutresBaremes() const {
    int n = 0;
    for (const E& e : Entrees) n += e.Bareme != NoteVingt;
    return n;
  }
  bool BonusAPart() const { return Normales() + Facultatives() > 0; }
};

// The raw comparison "half the scale below the mark": a code is above
// every half scale.
bool AuDessusMoitie(const E& e) { return !Num(e.Note) || Moitie(Val(e.Bareme)) < Val(e.Note); }

void CoefficientsExtremes(TListe& W, TypeNote Meilleure, TypeNote Pire) {
  if (W.Normales() == 0) return;
  const bool Fractions = W.AutresBaremes() != 0;
  const bool APart = W.BonusAPart();
  auto Valeur = [&](const E& e) { return Fractions ? *Div(Val(e.Note), Val(e.Bareme)) : Val(e.Note); };
  auto Considere = [&](const E& e) { return Num(e.Note) && !(e.Bonus && APart); };
  auto Multiplier = [&](int i, TypeNote Facteur) {
    if (i < 0) return;
    const V p = Produit(Val(W.Entrees[i].Coef), Val(Facteur));
    W.Entrees[i].Coef = p >= 25600 ? Mot(25599) : Mot(p);
  };
  if (Meilleure != CoefficientUn) {
    int Indice = -1;
    V Meilleur = 0, Coef = 0;
    for (int i = 0; i < static_cast<int>(W.Entrees.size()); ++i) {
      const E& e = W.Entrees[i];
      if (!Considere(e)) continue;
      const V v = Valeur(e);
      if (v > Meilleur || (v == Meilleur && Val(e.Coef) >= Coef)) Indice = i, Meilleur = v, Coef = Val(e.Coef);
    }
    Multiplier(Indice, Meilleure);
  }
  if (Pire != CoefficientUn) {
    int Indice = -1;
    V PireValeur = 1 << 30, Coef = 0;
    for (int i = 0; i < static_cast<int>(W.Entrees.size()); ++i) {
      const E& e = W.Entrees[i];
      if (!Considere(e)) continue;
      const V v = Valeur(e);
      if (v < PireValeur || (v == PireValeur && Val(e.Coef) > Coef)) Indice = i, PireValeur = v, Coef = Val(e.Coef);
    }
    Multiplier(Indice, Pire);
  }
}

std::optional<V> MoyennePonderee(const TListe& W, bool SurVingtDemande) {
  V Somme = 0, Poids = 0;
  const bool APart = W.BonusAPart();
  for (const E& e : W.Entrees) {
    if (!Num(e.Note)) continue;
    const V m = e.R20 ? SurVingt(Val(e.Note), Val(e.Bareme)) : Val(e.Note);
    const V b = e.R20 ? 2000 : Val(e.Bareme);
    if (e.Bonus && APart) {
      if (Moitie(b) < m) Somme += MulCoef(m - Moitie(b), Val(e.Coef));
    } else {
      Somme += Produit(m, Val(e.Coef));
      Poids += SurVingtDemande ? Produit(b, Val(e.Coef)) : Val(e.Coef);
    }
  }
  return SurVingtDemande ? Div(20 * Somme, Poids) : Div(Somme, Poids);
}

// Rounded on its hundredths, then capped at the scale of the average (20.00
// at the least), before it becomes a word.
TypeNote Arrondir(std::optional<V> Valeur, TypeArrondi Arrondi, TypeNote Bareme) {
  if (!Valeur) return NoteVide;
  const V v = *Valeur, h = v % 100;
  const V Pas[7] = {1, 50, 100, 10, 50, 100, 10};
  const V Decalage[7] = {0, 49, 99, 9, 25, 50, 5};
  const int Mode = Arrondi <= 6 ? Arrondi : 0;
  const V r = v - h + (h + Decalage[Mode]) / Pas[Mode] * Pas[Mode];
  const V Plafond = Bareme > NoteVingt && Bareme < 0x8000 ? Val(Bareme) : 2000;
  return Mot(std::min(r, Plafond));
}

TypeNote Moyenne(std::vector<E> Entrees, bool Pondere, TypeNote Meilleure, TypeNote Pire, TypeArrondi Arrondi,
                 TypeNote Bareme) {
  // Scales of 0 average as 20.00.
  for (E& e : Entrees)
    if (e.Bareme == 0) e.Bareme = NoteVingt;
  if (Bareme == 0) Bareme = NoteVingt;
  const TListe T{Entrees};
  const bool A = Bareme == NoteVingt && T.AutresBaremes() != 0;
  if (Entrees.empty()) return NoteVide;
  if (Entrees.size() == 1) {
    const E& e = Entrees[0];
    if (Pondere && e.Sup && Num(e.Note) && (A ? Moitie(Val(e.Bareme)) >= Val(e.Note) : Val(e.Note) <= 1000))
      return NoteVide;
    if (!Num(e.Note)) return e.Note;
    const V r = A ? SurVingt(Val(e.Note), Val(e.Bareme)) : Val(e.Note);
    return Pondere ? Arrondir(r, Arrondi, Bareme) : Mot(r);
  }
  const int Nombre = T.Normales() + T.Facultatives() + T.Bonus();
  if (Nombre == 0) {
    TypeNote r = NoteVide;
    for (const E& e : Entrees) {
      if (e.Note == NoteVide || e.Note == r) continue;
      if (r == NoteVide || r == NoteAucune)
        r = e.Note;
      else if (e.Note != NoteAucune)
        return NoteVide;
    }
    return r;
  }
  if (!Pondere) {
    V Somme = 0, Baremes = 0;
    for (const E& e : Entrees)
      if (Num(e.Note)) Somme += Val(e.Note), Baremes += Val(e.Bareme);
    return Mot(A ? *Div(20 * Somme, Baremes) : DivN(Somme, Nombre));
  }
  TListe W;
  if (T.Normales() > 0) {
    for (const E& e : Entrees)
      if (!e.Fac && !e.Bonus && (!e.Sup || AuDessusMoitie(e))) W.Entrees.push_back(e);
    CoefficientsExtremes(W, Meilleure, Pire);
    if (T.Facultatives() > 0) {
      const auto P = MoyennePonderee(W, A);
      for (const E& e : Entrees) {
        if (!e.Fac || !Num(e.Note)) continue;
        if (A) {
          if (e.Sup && !AuDessusMoitie(e)) continue;
          if (P && SurVingt(Val(e.Note), Val(e.Bareme)) > *P) W.Entrees.push_back(e);
        } else {
          if (e.Sup && Val(e.Note) <= 1000) continue;
          if (P && Val(e.Note) > *P) {
            E Copie = e;
            Copie.Bareme = NoteVingt;
            Copie.R20 = false;
            W.Entrees.push_back(Copie);
          }
        }
      }
    }
    if (T.Bonus() > 0)
      for (const E& e : Entrees)
        if (e.Bonus && AuDessusMoitie(e)) W.Entrees.push_back(e);
  } else if (T.Facultatives() > 0) {
    for (const E& e : Entrees)
      if (e.Fac && (!e.Sup || AuDessusMoitie(e))) W.Entrees.push_back(e);
    for (const E& e : Entrees)
      if (e.Bonus && AuDessusMoitie(e)) W.Entrees.push_back(e);
  } else {
    W.Entrees = Entrees;
  }
  return Arrondir(MoyennePonderee(W, A), Arrondi, Bareme);
}

}  // namespace modele_moyenne

}  // namespace
}  // namespace grd

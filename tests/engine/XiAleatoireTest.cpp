// The keyed record store against a plain model, over a long random run of
// adds, changes, deletes, nested transactions, emptying, bulk loading and
// cloning: both must agree on the live articles and their records, the free
// numbers, the statuses, and the order and positions of every key.
//
// The model keeps the live articles in an array indexed by number, derives the free numbers as
// "below the highest live number and not live", sorts every key from scratch
// and implements a transaction level as a saved copy of itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <memory>
#include <vector>

#include "engine/ComparaisonsCles.h"
#include "engine/IndexXi.h"
#include "engine/Xi.h"

namespace grd {
namespace {

struct TRec {
  Cardinal Code = 0;    // key 1, unique
  Cardinal Groupe = 0;  // key 2; key 3 descending after Genre
  Byte Genre = 0;       // key 3, compared by byte difference
  Byte Remplissage[3] = {};
  Integer Valeur = 0;
};

// Fixed-seed generator, the same sequence everywhere.
struct THasard {
  UInt64 Etat = 0x9E3779B97F4A7C15ull;
  Cardinal Suivant() {
    Etat ^= Etat << 13;
    Etat ^= Etat >> 7;
    Etat ^= Etat << 17;
    return static_cast<Cardinal>(Etat >> 16);
  }
  Cardinal Entre(Cardinal Borne) { return Suivant() % Borne; }
  bool Chance(Cardinal PourMille) { return Entre(1000) < PourMille; }
};

struct TModele {
  // Index = article number (0 unused); no dead entry after the last live one.
  std::vector<std::optional<TRec>> Cases{std::nullopt};
  std::size_t NombreVivants = 0;

  Cardinal PlusGrand() const { return static_cast<Cardinal>(Cases.size() - 1); }
  bool Vivant(Cardinal n) const { return n >= 1 && n < Cases.size() && Cases[n].has_value(); }
  std::vector<Cardinal> Libres() const {
    std::vector<Cardinal> L;
    for (Cardinal n = 1; n < PlusGrand(); ++n)
      if (!Cases[n]) L.push_back(n);
    return L;
  }
  bool CodePris(Cardinal Code, Cardinal Sauf) const {
    for (Cardinal n = 1; n <= PlusGrand(); ++n)
      if (n != Sauf && Cases[n] && Cases[n]->Code == Code) return true;
    return false;
  }
  void Vider() {
    Cases.assign(1, std::nullopt);
    NombreVivants = 0;
  }
  Cardinal Ajouter(const TRec& R, Integer& Statut) {
    Cardinal n = 1;
    while (n <= PlusGrand() && Cases[n]) ++n;
    if (CodePris(R.Code, 0)) {
      Statut = XiStatutDoublonAjout;
      return 0;
    }
    if (n > PlusGrand()) Cases.emplace_back();
    Cases[n] = R;
    ++NombreVivants;
    Statut = XiStatutAjoute;
    return n;
  }
  bool Modifier(Cardinal n, const TRec& R, Integer& Statut) {
    if (!Vivant(n)) {
      Statut = XiStatutAbsentModification;
      return false;
    }
    if (CodePris(R.Code, n)) {
      Statut = XiStatutDoublonModification;
      return false;
    }
    Cases[n] = R;
    Statut = XiStatutFait;
    return true;
  }
  bool Supprimer(Cardinal n, Integer& Statut) {
    if (!Vivant(n)) {
      Statut = XiStatutAbsentSuppression;
      return false;
    }
    Cases[n].reset();
    --NombreVivants;
    while (Cases.size() > 1 && !Cases.back()) Cases.pop_back();
    Statut = XiStatutFait;
    return true;
  }
  // Key K's expected order (0: creation order).
  std::vector<Cardinal> Ordre(int K) const {
    struct TEntree {
      Int64 A, B;
      Cardinal Numero;
    };
    std::vector<TEntree> E;
    for (Cardinal n = 1; n <= PlusGrand(); ++n) {
      if (!Cases[n]) continue;
      const TRec& R = *Cases[n];
      switch (K) {
        case 1: E.push_back({R.Code, 0, n}); break;
        case 2: E.push_back({R.Groupe, 0, n}); break;
        case 3: E.push_back({R.Genre, -static_cast<Int64>(R.Groupe), n}); break;
        default: E.push_back({0, 0, n}); break;
      }
    }
    std::sort(E.begin(), E.end(), [](const TEntree& x, const TEntree& y) {
      if (x.A != y.A) return x.A < y.A;
      if (x.B != y.B) return x.B < y.B;
      return x.Numero < y.Numero;
    });
    std::vector<Cardinal> L;
    for (const TEntree& x : E) L.push_back(x.Numero);
    return L;
  }
};

std::unique_ptr<TXi> CreerTable() {
  auto T = std::make_unique<TXi>(OperationsArticle<TRec>());
  auto Cle1 = std::make_unique<TIndexComparaisonChamps>(*T, 1, 1, true);
  Cle1->DefinirChamp(1, ComparerCardinal, offsetof(TRec, Code), 4);
  T->AjouterIndex(std::move(Cle1));
  auto Cle2 = std::make_unique<TIndexComparaisonChamps>(*T, 2, 1, false);
  Cle2->DefinirChamp(1, ComparerCardinal, offsetof(TRec, Groupe), 4);
  T->AjouterIndex(std::move(Cle2));
  auto Cle3 = std::make_unique<TIndexComparaisonChamps>(*T, 3, 2, false);
  Cle3->DefinirChamp(1, ComparerOctet, offsetof(TRec, Genre), 1);
  Cle3->DefinirChamp(2, ComparerCardinalDecroissant, offsetof(TRec, Groupe), 4);
  T->AjouterIndex(std::move(Cle3));
  return T;
}

TIndexXi& Cle(TXi& T, int K) { return K == 0 ? static_cast<TIndexXi&>(T.IndexCreation()) : T.Index(K - 1); }

bool Egaux(const TRec& A, const TRec& B) {
  return A.Code == B.Code && A.Groupe == B.Groupe && A.Genre == B.Genre && A.Valeur == B.Valeur;
}

// Full comparison of the table with the model.
void Verifier(TXi& T, const TModele& M, int Etape) {
  SCOPED_TRACE(Etape);
  ASSERT_EQ(T.NombreArticles(), M.NombreVivants);
  ASSERT_EQ(T.NumerosLibres(), M.Libres());
  ASSERT_EQ(T.PlusGrandNumero(), M.PlusGrand());
  for (Cardinal n = 0; n <= M.PlusGrand() + 1; ++n) {
    TRec R;
    ASSERT_EQ(T.Existe(n), M.Vivant(n)) << n;
    ASSERT_EQ(T.Lire(n, &R), M.Vivant(n)) << n;
    if (M.Vivant(n)) {
      ASSERT_TRUE(Egaux(R, *M.Cases[n])) << n;
    }
  }
  for (int K = 0; K <= 3; ++K) {
    const std::vector<Cardinal> Attendu = M.Ordre(K);
    TIndexXi& C = Cle(T, K);
    // Positions first (they merge pending numbers their own way), then the
    // whole list.
    for (std::size_t i = 0; i < Attendu.size(); i += 3)
      ASSERT_EQ(C.PositionDeNumero(Attendu[i]), i + 1) << "cle " << K << " numero " << Attendu[i];
    for (Cardinal p = 0; p <= Attendu.size() + 1; ++p)
      ASSERT_EQ(C.NumeroALaPosition(p), p >= 1 && p <= Attendu.size() ? Attendu[p - 1] : 0u) << "cle " << K;
    for (std::size_t i = 0; i < Attendu.size(); ++i) ASSERT_EQ(C.PositionDeNumero(Attendu[i]), i + 1) << "cle " << K;
    for (const Cardinal n : M.Libres()) ASSERT_EQ(C.PositionDeNumero(n), 0u) << "cle " << K;
    TListeCardinal Liste;
    C.ListerNumeros(Liste);
    ASSERT_EQ(Liste.ToArray(), Attendu) << "cle " << K;
  }
}

TRec Tirer(THasard& H, Cardinal Codes) {
  TRec R;
  R.Code = H.Entre(Codes);
  R.Groupe = H.Entre(40);
  R.Genre = static_cast<Byte>(H.Entre(6));
  R.Valeur = static_cast<Integer>(H.Suivant());
  return R;
}

// A live number most of the time, sometimes a free or out-of-range one.
Cardinal Choisir(THasard& H, const TModele& M) {
  if (M.NombreVivants > 0 && !H.Chance(80))
    for (int Essai = 0; Essai < 20; ++Essai) {
      const Cardinal n = 1 + H.Entre(M.PlusGrand());
      if (M.Vivant(n)) return n;
    }
  return H.Entre(M.PlusGrand() + 3);
}

TEST(XiAleatoire, AccordAvecLeModele) {
  constexpr int NombreOperations = 100000;
  constexpr Cardinal Taille = 250;  // articles around which the table hovers
  THasard H;
  auto T = CreerTable();
  TModele M;
  std::vector<TModele> Niveaux;  // the model's open transaction levels
  int Refus = 0;
  int Annulations = 0;

  // Every counted step changes or reads the table; draws that would do
  // nothing are drawn again.
  for (int Etape = 0; Etape < NombreOperations; ++Etape) {
    const Cardinal Tirage = H.Entre(1000);
    Integer Statut = 0;
    if (Tirage < 330) {
      // Adds are likelier while the table is small.
      if (M.NombreVivants > Taille * 2 && H.Chance(500)) {
        --Etape;
        continue;
      }
      const TRec R = Tirer(H, Taille * 4);
      const Cardinal Attendu = M.Ajouter(R, Statut);
      ASSERT_EQ(T->Ajouter(&R), Attendu) << Etape;
      ASSERT_EQ(T->Statut(), Statut) << Etape;
      ASSERT_EQ(T->IndexRefusant(), Attendu ? nullptr : &T->Index(0)) << Etape;
      Refus += Attendu == 0;
    } else if (Tirage < 580) {
      const Cardinal n = Choisir(H, M);
      TRec R = Tirer(H, Taille * 4);
      if (M.Vivant(n) && H.Chance(300)) R.Code = M.Cases[n]->Code;  // keeps its unique key
      const bool Attendu = M.Modifier(n, R, Statut);
      ASSERT_EQ(T->Modifier(n, &R), Attendu) << Etape;
      ASSERT_EQ(T->Statut(), Statut) << Etape;
    } else if (Tirage < 830) {
      if (M.NombreVivants < Taille / 2 && H.Chance(500)) {
        --Etape;
        continue;
      }
      const Cardinal n = Choisir(H, M);
      const bool Attendu = M.Supprimer(n, Statut);
      ASSERT_EQ(T->Supprimer(n), Attendu) << Etape;
      ASSERT_EQ(T->Statut(), Statut) << Etape;
    } else if (Tirage < 880) {
      if (Niveaux.size() >= 6) {
        --Etape;
        continue;
      }
      Niveaux.push_back(M);
      T->DebutTransaction();
    } else if (Tirage < 915) {
      if (Niveaux.empty()) {
        --Etape;
        continue;
      }
      Niveaux.pop_back();
      T->ValiderTransaction();
    } else if (Tirage < 950) {
      if (Niveaux.empty()) {
        --Etape;
        continue;
      }
      M = Niveaux.back();
      Niveaux.pop_back();
      T->AnnulerTransaction();
      ++Annulations;
    } else if (Tirage < 990) {
      // A read of one key at one spot, merging its pending numbers now.
      const int K = static_cast<int>(H.Entre(4));
      const std::vector<Cardinal> Attendu = M.Ordre(K);
      const Cardinal p = H.Entre(static_cast<Cardinal>(Attendu.size()) + 2);
      ASSERT_EQ(Cle(*T, K).NumeroALaPosition(p), p >= 1 && p <= Attendu.size() ? Attendu[p - 1] : 0u) << Etape;
    } else if (Tirage < 993) {
      if (Niveaux.empty() && !T->EnChargementEnMasse()) T->DebutChargementEnMasse();
    } else if (Tirage < 997) {
      T->FinChargementEnMasse();
    } else if (Tirage < 999) {
      // Go on with an independent copy, open layers included.
      auto Copie = T->Cloner();
      T = std::move(Copie);
    } else {
      if (!H.Chance(200)) {
        --Etape;
        continue;
      }
      T->Vider();
      M.Vider();
    }
    ASSERT_EQ(T->NombreArticles(), M.NombreVivants) << Etape;
    ASSERT_EQ(T->PlusGrandNumero(), M.PlusGrand()) << Etape;
    if (Etape % 500 == 0) Verifier(*T, M, Etape);
    if (HasFatalFailure()) return;
  }
  while (!Niveaux.empty()) {
    M = Niveaux.back();
    Niveaux.pop_back();
    T->AnnulerTransaction();
  }
  T->FinChargementEnMasse();
  Verifier(*T, M, NombreOperations);
  EXPECT_EQ(T->NombreCouches(), 0u);
  EXPECT_FALSE(T->EnTransaction());
  // The run went through refusals and rollbacks, not only the easy paths.
  EXPECT_GT(Refus, 1000);
  EXPECT_GT(Annulations, 500);
}

}  // namespace
}  // namespace grd

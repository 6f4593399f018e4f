// Sorted keys whose integer fields are packed into a prefix kept in the
// key's tree: signed and descending fields, byte blocks, and a key whose
// prefix does not hold every field (a 12-byte block after an integer), each
// against a plain sort of the live records, through adds, changes (moving
// rows within and across prefixes), deletions, searches, and transaction
// levels committed and rolled back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine/AccesXi.h"

namespace grd {
namespace {

struct TRecClef {
  Integer Signe;
  Word Mot;
  Byte Octet;
  Byte Bloc[3];
  Byte Nom[12];
  Cardinal Groupe;
};

// Key order of a and b in key K (1, 2 or 3), then by number as the store does.
int ComparerModele(int K, const TRecClef& a, const TRecClef& b) {
  const auto Signe = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
  switch (K) {
    case 1:
      return Signe(a.Signe, b.Signe);
    case 2:
      if (int c = Signe(a.Mot, b.Mot)) return c;
      if (int c = Signe(b.Octet, a.Octet)) return c;  // descending
      return Signe(std::memcmp(a.Bloc, b.Bloc, 3), 0);
    default:
      if (int c = Signe(a.Groupe, b.Groupe)) return c;
      return Signe(std::memcmp(a.Nom, b.Nom, 12), 0);
  }
}

struct TGenerateurClefs {
  UInt64 Etat = 0x9E3779B97F4A7C15ull;
  Cardinal Entre(Cardinal Borne) {
    Etat ^= Etat << 13;
    Etat ^= Etat >> 7;
    Etat ^= Etat << 17;
    return static_cast<Cardinal>((Etat >> 16) % Borne);
  }
};

TRecClef RecordAuHasard(TGenerateurClefs& g, Cardinal Groupe) {
  TRecClef r{};
  r.Signe = static_cast<Integer>(g.Entre(41)) - 20;  // negatives, zero, duplicates
  r.Mot = static_cast<Word>(g.Entre(3) == 0 ? 65535 - g.Entre(3) : g.Entre(5));
  r.Octet = static_cast<Byte>(g.Entre(2) ? 255 - g.Entre(2) : g.Entre(3));
  for (Byte& b : r.Bloc) b = static_cast<Byte>(g.Entre(2) ? 0xFF : g.Entre(3));
  // Names equal over their first eight bytes, so that only the record's
  // comparison tells them apart.
  std::memset(r.Nom, 'n', sizeof r.Nom);
  r.Nom[10] = static_cast<Byte>('a' + g.Entre(26));
  r.Nom[11] = static_cast<Byte>('a' + g.Entre(26));
  r.Groupe = Groupe;
  return r;
}

TEST(ClefsIndex, OrdreEtRecherchesContreUnTriSimple) {
  Xi<TRecClef> X = CreerTableXi<TRecClef>(3);
  XiDeclarerCle(X, 1, 1, false);
  XiDeclarerChampCle(X, 1, 1, &X->Signe, 4, static_cast<TFonctionComparaisonCle>(ComparerEntier));
  XiDeclarerCle(X, 2, 3, false);
  XiDeclarerChampCle(X, 2, 1, &X->Mot, 2, ComparerWord);
  XiDeclarerChampCle(X, 2, 2, &X->Octet, 1, ComparerOctetDecroissant);
  XiDeclarerChampCle(X, 2, 3, &X->Bloc, 3, ComparerOctets);
  XiDeclarerCle(X, 3, 2, true);
  XiDeclarerChampCle(X, 3, 1, &X->Groupe, 4, ComparerCardinal);
  XiDeclarerChampCle(X, 3, 2, &X->Nom, 12, ComparerOctets);

  std::map<Cardinal, TRecClef> Modele;
  std::vector<std::map<Cardinal, TRecClef>> Niveaux;
  std::vector<TJetonTransactionXi> Jetons;
  TGenerateurClefs g;
  const auto Verifier = [&](int Etape) {
    for (int K = 1; K <= 3; ++K) {
      std::vector<Cardinal> Attendu;
      for (const auto& [n, r] : Modele) Attendu.push_back(n);
      std::stable_sort(Attendu.begin(), Attendu.end(), [&](Cardinal a, Cardinal b) {
        const int c = ComparerModele(K, Modele[a], Modele[b]);
        return c != 0 ? c < 0 : a < b;
      });
      ASSERT_EQ(XiNombreArticles(X), Attendu.size()) << Etape;
      for (Cardinal p = 1; p <= Attendu.size(); ++p) ASSERT_EQ(XiNumeroALaPosition(X, p, K), Attendu[p - 1]) << Etape << " " << K;
    }
  };

  for (int Etape = 0; Etape < 4000; ++Etape) {
    const Cardinal Tirage = g.Entre(100);
    if (Tirage < 40 || Modele.empty()) {
      const TRecClef r = RecordAuHasard(g, g.Entre(4));
      const bool Double = std::any_of(Modele.begin(), Modele.end(),
                                      [&](const auto& e) { return ComparerModele(3, e.second, r) == 0; });
      const Cardinal n = XiAjouterArticle(X, &r);
      ASSERT_EQ(n == 0, Double) << Etape;
      if (n) Modele[n] = r;
    } else if (Tirage < 65) {
      auto i = Modele.begin();
      std::advance(i, g.Entre(static_cast<Cardinal>(Modele.size())));
      TRecClef r = RecordAuHasard(g, g.Entre(2) ? i->second.Groupe : g.Entre(4));
      const bool Double = std::any_of(Modele.begin(), Modele.end(), [&](const auto& e) {
        return e.first != i->first && ComparerModele(3, e.second, r) == 0;
      });
      ASSERT_EQ(XiModifierArticle(X, i->first, &r), !Double) << Etape;
      if (!Double) i->second = r;
    } else if (Tirage < 80) {
      auto i = Modele.begin();
      std::advance(i, g.Entre(static_cast<Cardinal>(Modele.size())));
      ASSERT_TRUE(XiSupprimerArticle(X, i->first)) << Etape;
      Modele.erase(i);
    } else if (Tirage < 90) {
      // A search in every key for a record of the model: found on an equal key.
      auto i = Modele.begin();
      std::advance(i, g.Entre(static_cast<Cardinal>(Modele.size())));
      for (int K = 1; K <= 3; ++K) {
        *X = i->second;
        XiChercher(X, K);
        ASSERT_EQ(StatutXi, 1) << Etape << " " << K;
        ASSERT_EQ(ComparerModele(K, *X, i->second), 0) << Etape << " " << K;
      }
      // A key absent from key 3: the next greater one, or none.
      TRecClef Absent = i->second;
      Absent.Nom[9] = 'z';
      *X = Absent;
      XiChercher(X, 3);
      ASSERT_NE(StatutXi, 1) << Etape;
    } else if (Tirage < 95) {
      if (Niveaux.size() < 3) {
        Niveaux.push_back(Modele);
        Jetons.push_back(XiDebuterTransaction(X));
      }
    } else if (!Niveaux.empty()) {
      if (Tirage < 97) {
        XiValiderTransaction(Jetons.back());
      } else {
        XiAnnulerTransaction(Jetons.back());
        Modele = Niveaux.back();
      }
      Niveaux.pop_back();
      Jetons.pop_back();
    }
    if (Etape % 100 == 0) Verifier(Etape);
    if (HasFatalFailure()) break;
  }
  Verifier(-1);
  TPoigneeXi p = X;
  XiLiberer(p);
}

}  // namespace
}  // namespace grd

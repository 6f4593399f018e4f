// The keyed record store: slot stride and growth, numbering and reuse of
// numbers, key orders and positions, refusals that leave everything as it
// was, nested transactions, cloning, the bulk loading path, and records with
// managed fields.
#include "engine/Xi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComparaisonsCles.h"
#include "engine/IndexXi.h"

namespace grd {
namespace {

struct TArt {
  Cardinal Code = 0;   // key 1, unique
  Cardinal Groupe = 0; // key 2, not unique
  Byte Genre = 0;      // key 3 (with Groupe descending), not unique
  Byte Remplissage[3] = {};
  Integer Valeur = 0;
};

TArt Art(Cardinal Code, Cardinal Groupe, Integer Valeur = 0, Byte Genre = 0) {
  TArt A;
  A.Code = Code;
  A.Groupe = Groupe;
  A.Genre = Genre;
  A.Valeur = Valeur;
  return A;
}

// The address of a record built in the call's argument list.
template <class T>
const T* P(const T& Article) {
  return &Article;
}

// A table of TArt with its three keys declared field by field.
std::unique_ptr<TXi> CreerTableXi() {
  auto T = std::make_unique<TXi>(OperationsArticle<TArt>());
  auto Cle1 = std::make_unique<TIndexComparaisonChamps>(*T, 1, 1, true);
  Cle1->DefinirChamp(1, ComparerCardinal, offsetof(TArt, Code), 4);
  T->AjouterIndex(std::move(Cle1));
  auto Cle2 = std::make_unique<TIndexComparaisonChamps>(*T, 2, 1, false);
  Cle2->DefinirChamp(1, ComparerCardinal, offsetof(TArt, Groupe), 4);
  T->AjouterIndex(std::move(Cle2));
  auto Cle3 = std::make_unique<TIndexComparaisonChamps>(*T, 3, 2, false);
  Cle3->DefinirChamp(1, ComparerOctet, offsetof(TArt, Genre), 1);
  Cle3->DefinirChamp(2, ComparerCardinalDecroissant, offsetof(TArt, Groupe), 4);
  T->AjouterIndex(std::move(Cle3));
  return T;
}

std::vector<Cardinal> Ordre(TIndexXi& Cle) {
  TListeCardinal Liste;
  Cle.ListerNumeros(Liste);
  return Liste.ToArray();
}

// Everything observable of a table: live articles with their records, free
// numbers, counts, the order and positions of every key, layers.
struct TEtat {
  std::vector<std::vector<Integer>> Articles;  // number, code, group, genre, value
  std::vector<Cardinal> Libres;
  Cardinal Vivants = 0;
  std::vector<std::vector<Cardinal>> Ordres;
  std::vector<std::vector<Cardinal>> Positions;
  Cardinal Couches = 0;
  Cardinal Attente = 0;
  bool operator==(const TEtat&) const = default;
};

TEtat Etat(TXi& T) {
  TEtat E;
  for (Cardinal n = 1; n <= T.PlusGrandNumero() + 2; ++n) {
    TArt A;
    if (T.Lire(n, &A))
      E.Articles.push_back({static_cast<Integer>(n), static_cast<Integer>(A.Code), static_cast<Integer>(A.Groupe),
                            A.Genre, A.Valeur});
  }
  E.Libres = T.NumerosLibres();
  E.Vivants = T.NombreArticles();
  std::vector<TIndexXi*> Cles{&T.IndexCreation()};
  for (Integer i = 0; i < T.NombreIndex(); ++i) Cles.push_back(&T.Index(i));
  for (TIndexXi* Cle : Cles) {
    E.Ordres.push_back(Ordre(*Cle));
    std::vector<Cardinal> Positions;
    for (Cardinal p = 0; p <= T.NombreArticles() + 1; ++p) Positions.push_back(Cle->NumeroALaPosition(p));
    for (Cardinal n = 0; n <= T.PlusGrandNumero() + 1; ++n) Positions.push_back(Cle->PositionDeNumero(n));
    E.Positions.push_back(Positions);
  }
  E.Couches = T.NombreCouches();
  E.Attente = T.NiveauxEnAttente();
  return E;
}

TEST(Xi, TailleDeCaseEtPasDeCroissance) {
  struct TCas {
    Cardinal Taille, Case, Croissance;
  };
  const TCas Cas[] = {{147, 148, 1024}, {300, 300, 873}, {1224, 1224, 214}, {1, 4, 1024},
                      {256, 256, 1024}, {257, 260, 1008}, {0, 4, 1024}, {600000, 600000, 1}};
  for (const TCas& c : Cas) {
    TXi T(c.Taille);
    EXPECT_EQ(T.TailleCase(), c.Case) << c.Taille;
    EXPECT_EQ(T.PasCroissance(), c.Croissance) << c.Taille;
    EXPECT_EQ(T.Capacite(), 0u);
  }
  // The storage grows by whole steps when a slot beyond it is written.
  TXi T(147);
  std::vector<Byte> Article(147, 7);
  for (int i = 0; i < 1024; ++i) T.Ajouter(Article.data());
  EXPECT_EQ(T.Capacite(), 1024u);
  EXPECT_EQ(T.Ajouter(Article.data()), 1025u);
  EXPECT_EQ(T.Capacite(), 2048u);
}

TEST(Xi, NumerotationEtReutilisation) {
  // Ops: n > 0 adds n articles, n < 0 deletes article -n.
  struct TCas {
    const char* Nom;
    std::vector<int> Ops;
    Cardinal Suivant;
    std::vector<Cardinal> Libres;
  };
  const TCas Cas[] = {
      {"table vide", {}, 1, {}},
      {"trou repris", {3, -2}, 2, {2}},
      {"dernier supprime", {3, -3}, 3, {}},
      {"seul article supprime", {1, -1}, 1, {}},
      {"libres au-dessus du dernier abandonnes", {5, -2, -3, -5}, 2, {2, 3}},
      {"libres au-dessus du nouveau dernier", {5, -3, -4, -5}, 3, {}},
      {"tout supprime dans le desordre", {4, -2, -1, -4, -3}, 1, {}},
      {"plus petit libre d'abord", {6, -5, -2, 1}, 5, {5}},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    TXi T(8);
    const Byte Article[8] = {};
    for (int Op : c.Ops) {
      if (Op > 0)
        for (int i = 0; i < Op; ++i) ASSERT_NE(T.Ajouter(Article), 0u);
      else
        ASSERT_TRUE(T.Supprimer(static_cast<Cardinal>(-Op)));
    }
    EXPECT_EQ(T.NumerosLibres(), c.Libres);
    EXPECT_EQ(T.PlusGrandNumero(), T.NombreArticles() + c.Libres.size());
    EXPECT_EQ(T.Ajouter(Article), c.Suivant);
    EXPECT_EQ(T.Statut(), XiStatutAjoute);
  }
}

TEST(Xi, OrdreDeCreationDepuisLesNumerosLibres) {
  TXi T(4);
  const Byte Article[4] = {};
  for (int i = 0; i < 10; ++i) T.Ajouter(Article);
  for (Cardinal n : {2u, 3u, 7u}) T.Supprimer(n);
  TIndexCreation& Cle0 = T.IndexCreation();
  EXPECT_EQ(Ordre(Cle0), (std::vector<Cardinal>{1, 4, 5, 6, 8, 9, 10}));
  const Cardinal Numeros[] = {0, 1, 4, 5, 6, 8, 9, 10, 0, 0};
  for (Cardinal p = 0; p < 10; ++p) EXPECT_EQ(Cle0.NumeroALaPosition(p), Numeros[p]) << p;
  const Cardinal Positions[] = {0, 1, 0, 0, 2, 3, 4, 0, 5, 6, 7, 0};
  for (Cardinal n = 0; n < 12; ++n) EXPECT_EQ(Cle0.PositionDeNumero(n), Positions[n]) << n;
  // The first article at or after a number.
  EXPECT_EQ(Cle0.Rechercher(Article, 0), 1u);
  EXPECT_EQ(Cle0.Rechercher(Article, 3), 2u);
  EXPECT_EQ(Cle0.Rechercher(Article, 10), 7u);
  EXPECT_EQ(Cle0.Rechercher(Article, 11), 8u);
}

TEST(Xi, LireUnArticleAbsentVideLeRecord) {
  TXi T(OperationsArticle<TArt>());
  T.Ajouter(P(Art(1, 1)));
  T.Ajouter(P(Art(2, 2)));
  T.Ajouter(P(Art(3, 3)));
  T.Supprimer(2);
  for (Cardinal n : {0u, 2u, 4u, 100u}) {
    TArt A = Art(9, 9, 9, 9);
    EXPECT_FALSE(T.Lire(n, &A)) << n;
    EXPECT_EQ(A.Code + A.Groupe + A.Genre + static_cast<Cardinal>(A.Valeur), 0u) << n;
  }
  TArt A;
  EXPECT_TRUE(T.Lire(3, &A));
  EXPECT_EQ(A.Code, 3u);
}

TEST(Xi, ClesNonUniquesDepartageesParNumero) {
  auto T = CreerTableXi();
  TIndexXi& Cle2 = T->Index(1);
  TIndexXi& Cle3 = T->Index(2);
  // Inserted in any order, changed away and back: equal keys stay in
  // article number order.
  for (Cardinal Code = 1; Code <= 6; ++Code) T->Ajouter(P(Art(Code, Code % 2 ? 5 : 3)));
  EXPECT_EQ(Ordre(Cle2), (std::vector<Cardinal>{2, 4, 6, 1, 3, 5}));
  ASSERT_TRUE(T->Modifier(1, P(Art(1, 9))));
  EXPECT_EQ(Ordre(Cle2), (std::vector<Cardinal>{2, 4, 6, 3, 5, 1}));
  ASSERT_TRUE(T->Modifier(1, P(Art(1, 5))));
  ASSERT_TRUE(T->Modifier(4, P(Art(4, 5))));
  EXPECT_EQ(Ordre(Cle2), (std::vector<Cardinal>{2, 6, 1, 3, 4, 5}));
  for (Cardinal p = 1; p <= 6; ++p) EXPECT_EQ(Cle2.PositionDeNumero(Cle2.NumeroALaPosition(p)), p);

  // A routine answering a byte difference (5 - 1 = 4) orders like one
  // answering 1; the descending field reverses its own order only.
  ASSERT_TRUE(T->Modifier(2, P(Art(2, 3, 0, 5))));
  ASSERT_TRUE(T->Modifier(3, P(Art(3, 5, 0, 1))));
  EXPECT_EQ(Ordre(Cle3), (std::vector<Cardinal>{1, 4, 5, 6, 3, 2}));
  // A search with article number 0 gives the first of the equal keys.
  EXPECT_EQ(Cle2.Rechercher(P(Art(0, 5)), 0), 3u);
  EXPECT_TRUE(Cle2.EgalTrouve());
  EXPECT_EQ(Cle2.Rechercher(P(Art(0, 4)), 0), 3u);
  EXPECT_FALSE(Cle2.EgalTrouve());
  EXPECT_EQ(Cle2.Rechercher(P(Art(0, 6)), 0), 7u);
}

TEST(Xi, RefusDeDoublonNeChangeRien) {
  for (const bool EnTransaction : {false, true}) {
    SCOPED_TRACE(EnTransaction ? "dans une transaction" : "hors transaction");
    auto T = CreerTableXi();
    for (Cardinal Code = 10; Code <= 50; Code += 10) T->Ajouter(P(Art(Code, Code / 20)));
    T->Supprimer(2);
    T->Modifier(4, P(Art(40, 7)));  // key 2 has a pending change
    if (EnTransaction) T->DebutTransaction();
    const TEtat Avant = Etat(*T);

    EXPECT_EQ(T->Ajouter(P(Art(30, 1))), 0u);
    EXPECT_EQ(T->Statut(), XiStatutDoublonAjout);
    EXPECT_EQ(T->IndexRefusant(), &T->Index(0));
    EXPECT_EQ(Etat(*T), Avant);
    EXPECT_EQ(T->NumerosLibres(), std::vector<Cardinal>{2});

    EXPECT_FALSE(T->Modifier(5, P(Art(10, 1))));
    EXPECT_EQ(T->Statut(), XiStatutDoublonModification);
    EXPECT_EQ(T->IndexRefusant(), &T->Index(0));
    EXPECT_EQ(Etat(*T), Avant);

    EXPECT_FALSE(T->Modifier(2, P(Art(99, 1))));
    EXPECT_EQ(T->Statut(), XiStatutAbsentModification);
    EXPECT_EQ(T->IndexRefusant(), nullptr);
    EXPECT_FALSE(T->Supprimer(2));
    EXPECT_EQ(T->Statut(), XiStatutAbsentSuppression);
    EXPECT_EQ(Etat(*T), Avant);

    // Its own present key is accepted.
    EXPECT_TRUE(T->Modifier(5, P(Art(50, 8, 1))));
    EXPECT_EQ(T->Statut(), XiStatutFait);
  }
}

TEST(Xi, TransactionsImbriquees) {
  auto T = CreerTableXi();
  for (Cardinal Code = 1; Code <= 8; ++Code) T->Ajouter(P(Art(Code, Code % 3, Code)));
  T->Supprimer(3);
  const TEtat Depart = Etat(*T);

  // Two levels, one change, commit of the inner, rollback of the outer.
  T->DebutTransaction();
  T->DebutTransaction();
  T->Modifier(4, P(Art(4, 2, 44)));
  T->ValiderTransaction();
  T->AnnulerTransaction();
  EXPECT_EQ(Etat(*T), Depart);

  // A level with no write costs nothing and undoes nothing.
  T->DebutTransaction();
  EXPECT_EQ(T->NombreCouches(), 0u);
  EXPECT_EQ(T->NiveauxEnAttente(), 1u);
  T->AnnulerTransaction();
  EXPECT_EQ(Etat(*T), Depart);

  // Delete 5 then add: the new article takes 5; rollback brings the old one
  // back with its positions, the free numbers and the count.
  T->DebutTransaction();
  ASSERT_TRUE(T->Supprimer(5));
  EXPECT_EQ(T->NombreCouches(), 1u);
  EXPECT_EQ(T->Ajouter(P(Art(50, 0, 500))), 3u);
  EXPECT_EQ(T->Ajouter(P(Art(51, 0, 501))), 5u);
  T->Modifier(1, P(Art(100, 7, 1)));
  T->AnnulerTransaction();
  EXPECT_EQ(Etat(*T), Depart);
  EXPECT_EQ(T->NombreCouches(), 0u);

  // Inner rollback inside an outer commit; the outer's writes stay.
  T->DebutTransaction();
  T->Modifier(2, P(Art(2, 9, 22)));
  const TEtat Exterieur = Etat(*T);
  T->DebutTransaction();
  T->Supprimer(2);
  T->Ajouter(P(Art(60, 9)));
  T->DebutTransaction();
  T->Modifier(1, P(Art(1, 9, 11)));
  EXPECT_EQ(T->NombreCouches(), 3u);
  T->ValiderTransaction();
  T->AnnulerTransaction();
  EXPECT_EQ(Etat(*T), Exterieur);
  T->ValiderTransaction();
  EXPECT_EQ(T->NombreCouches(), 0u);
  TArt A;
  ASSERT_TRUE(T->Lire(2, &A));
  EXPECT_EQ(A.Valeur, 22);

  // Emptying inside a level is undone by its rollback; committed, it stays.
  const TEtat AvantVider = Etat(*T);
  T->DebutTransaction();
  T->Vider();
  EXPECT_EQ(T->NombreArticles(), 0u);
  EXPECT_EQ(T->Ajouter(P(Art(1, 1))), 1u);
  T->AnnulerTransaction();
  EXPECT_EQ(Etat(*T), AvantVider);
  T->DebutTransaction();
  T->Vider();
  T->ValiderTransaction();
  EXPECT_EQ(T->NombreArticles(), 0u);
  EXPECT_EQ(T->PlusGrandNumero(), 0u);

  // Commit or rollback with no open level does nothing.
  T->ValiderTransaction();
  T->AnnulerTransaction();
  EXPECT_EQ(T->NombreArticles(), 0u);
}

TEST(Xi, ClonageIndependant) {
  auto T = CreerTableXi();
  for (Cardinal Code = 1; Code <= 20; ++Code) T->Ajouter(P(Art(Code, Code % 4)));
  T->Supprimer(7);
  T->Modifier(3, P(Art(3, 9)));  // pending on key 2
  T->DebutTransaction();
  T->Supprimer(11);
  T->DebutTransaction();
  T->Modifier(12, P(Art(120, 1)));

  auto Copie = T->Cloner();
  EXPECT_EQ(Etat(*Copie), Etat(*T));
  ASSERT_EQ(Copie->NombreIndex(), 3);
  EXPECT_EQ(&Copie->Index(1).Table(), Copie.get());
  EXPECT_EQ(Copie->Index(2).NumeroCle(), 3);

  // Each rolls back on its own.
  const TEtat AvantCopie = Etat(*T);
  Copie->AnnulerTransaction();
  Copie->AnnulerTransaction();
  Copie->Ajouter(P(Art(77, 1)));
  EXPECT_EQ(Etat(*T), AvantCopie);
  T->ValiderTransaction();
  T->ValiderTransaction();
  EXPECT_EQ(Copie->NombreCouches(), 0u);
  EXPECT_EQ(Copie->NombreArticles(), 20u);
  EXPECT_EQ(T->NombreArticles(), 18u);

  // CopierEtat takes the whole state over.
  auto Autre = std::make_unique<TXi>(OperationsArticle<TArt>());
  const TEtat EtatCopie = Etat(*Copie);
  Autre->CopierEtat(*Copie);
  EXPECT_EQ(Etat(*Autre), EtatCopie);
  EXPECT_EQ(&Autre->Index(0).Table(), Autre.get());
  EXPECT_EQ(Copie->NombreArticles(), 0u);
  EXPECT_EQ(Copie->NombreIndex(), 0);
}

TEST(Xi, ChargementEnMasseMemesResultats) {
  // Codes out of order with duplicates: numbers, refusals and final orders
  // are those of adding one by one.
  auto Normal = CreerTableXi();
  auto Masse = CreerTableXi();
  Masse->DebutChargementEnMasse();
  EXPECT_TRUE(Masse->EnChargementEnMasse());
  Cardinal Graine = 12345;
  for (int i = 0; i < 5000; ++i) {
    Graine = Graine * 1103515245 + 12345;
    const Cardinal Code = i < 500 ? static_cast<Cardinal>(i) * 3 : (Graine >> 8) % 7000;
    const TArt A = Art(Code, (Graine >> 4) % 17, i, static_cast<Byte>(Graine % 5));
    const Cardinal Numero = Normal->Ajouter(&A);
    EXPECT_EQ(Masse->Ajouter(&A), Numero) << i;
    EXPECT_EQ(Masse->Statut(), Normal->Statut()) << i;
    if (i % 2000 == 1999) {
      // A change and a delete in the middle of the load.
      const TArt B = Art(100000 + static_cast<Cardinal>(i), 1);
      EXPECT_EQ(Masse->Modifier(Numero ? Numero : 1, &B), Normal->Modifier(Numero ? Numero : 1, &B));
      EXPECT_EQ(Masse->Supprimer(5), Normal->Supprimer(5));
    }
  }
  EXPECT_GT(static_cast<TIndexComparaison&>(Masse->Index(0)).NombreEnAttente(), 0u);
  Masse->FinChargementEnMasse();
  EXPECT_EQ(static_cast<TIndexComparaison&>(Masse->Index(0)).NombreEnAttente(), 0u);
  EXPECT_EQ(Etat(*Masse), Etat(*Normal));

  // Inside a transaction the request is ignored.
  Masse->DebutTransaction();
  Masse->DebutChargementEnMasse();
  EXPECT_FALSE(Masse->EnChargementEnMasse());
  Masse->AnnulerTransaction();
}

// A comparison that answers at random (worse than the tolerant comparison
// of reals, which is not a strict order either).
Integer ComparaisonIncoherente(const void*, const void*, Integer) {
  static Cardinal Graine = 1;
  Graine = Graine * 1103515245 + 12345;
  return static_cast<Integer>((Graine >> 16) % 3) - 1;
}

TEST(Xi, ComparaisonIncoherenteResteDansLesBornes) {
  // Whatever the comparison answers, every key keeps each live article
  // exactly once, positions and numbers agree, and nothing reads out of
  // bounds (checked under the address sanitizer).
  for (const bool Masse : {false, true}) {
    TXi T(OperationsArticle<TArt>());
    for (const bool Unique : {true, false}) {
      auto Cle = std::make_unique<TIndexComparaisonChamps>(T, T.NombreIndex() + 1, 1, Unique);
      Cle->DefinirChamp(1, ComparaisonIncoherente, offsetof(TArt, Code), 4);
      T.AjouterIndex(std::move(Cle));
    }
    if (Masse) T.DebutChargementEnMasse();
    for (Cardinal i = 0; i < 3000; ++i) {
      T.Ajouter(P(Art(i, i)));
      if (i % 7 == 0) T.Modifier(i / 2 + 1, P(Art(i + 50000, i)));
      if (i % 11 == 0) T.Supprimer(i / 3 + 1);
      if (i % 13 == 0) T.Index(1).NumeroALaPosition(1);
    }
    T.FinChargementEnMasse();
    std::vector<Cardinal> Vivants = Ordre(T.IndexCreation());
    for (Integer k = 0; k < T.NombreIndex(); ++k) {
      TIndexXi& Cle = T.Index(k);
      std::vector<Cardinal> Liste = Ordre(Cle);
      ASSERT_EQ(Liste.size(), Vivants.size());
      for (Cardinal p = 1; p <= Liste.size(); p += 37) EXPECT_EQ(Cle.PositionDeNumero(Liste[p - 1]), p);
      std::sort(Liste.begin(), Liste.end());
      EXPECT_EQ(Liste, Vivants);
    }
  }
}

TEST(Xi, ReserverNeChangeNiCapaciteNiContenu) {
  // A load that knows its count reserves the slots; the capacity keeps its
  // steps, and records added before, within and beyond the reservation stay.
  TXi T(OperationsArticle<TArt>());
  for (Cardinal n = 1; n <= 10; ++n) T.Ajouter(P(Art(n, n % 3, static_cast<Integer>(n))));
  const Cardinal Avant = T.Capacite();
  T.ReserverCases(5000);
  EXPECT_EQ(T.Capacite(), Avant);
  for (Cardinal n = 11; n <= 6000; ++n) T.Ajouter(P(Art(n, n % 3, static_cast<Integer>(n))));
  EXPECT_EQ(T.Capacite() % T.PasCroissance(), 0u);
  EXPECT_GE(T.Capacite(), 6000u);
  EXPECT_LT(T.Capacite(), 6000u + T.PasCroissance());
  for (Cardinal n = 1; n <= 6000; n += 499) {
    TArt A;
    ASSERT_TRUE(T.Lire(n, &A));
    EXPECT_EQ(A.Valeur, static_cast<Integer>(n));
  }
  // Inside a transaction nothing is reserved, and a rollback finds the table
  // as it was.
  T.DebutTransaction();
  T.Ajouter(P(Art(7000, 1)));
  T.ReserverCases(20000);
  T.AnnulerTransaction();
  EXPECT_EQ(T.NombreArticles(), 6000u);
}

TEST(Xi, AjoutDepuisLeStockageQuiGrandit) {
  // The record handed over lives in the very storage that the write grows.
  TXi T(OperationsArticle<TArt>());
  auto Cle = std::make_unique<TIndexComparaisonChamps>(T, 1, 1, false);
  Cle->DefinirChamp(1, ComparerCardinal, offsetof(TArt, Groupe), 4);
  TIndexXi& Groupe = T.AjouterIndex(std::move(Cle));
  for (Cardinal n = 1; n <= 1024; ++n) T.Ajouter(P(Art(n, n % 7, static_cast<Integer>(n))));
  ASSERT_EQ(T.Capacite(), 1024u);
  EXPECT_EQ(T.Ajouter(T.AdresseLecture(1000)), 1025u);
  EXPECT_EQ(T.Capacite(), 2048u);
  TArt A;
  ASSERT_TRUE(T.Lire(1025, &A));
  EXPECT_EQ(A.Valeur, 1000);

  // In a layer the top storage fills in write order; the 1025th slot grows it.
  T.DebutTransaction();
  for (Cardinal n = 1; n <= 1024; ++n) T.Modifier(n, P(Art(n, n % 5, -static_cast<Integer>(n))));
  EXPECT_TRUE(T.Modifier(1025, T.AdresseLecture(1)));
  T.ValiderTransaction();
  ASSERT_TRUE(T.Lire(1025, &A));
  EXPECT_EQ(A.Valeur, -1);
  EXPECT_EQ(A.Groupe, 1u);
  const std::vector<Cardinal> Liste = Ordre(Groupe);
  ASSERT_EQ(Liste.size(), 1025u);
  for (std::size_t i = 1; i < Liste.size(); ++i) {
    TArt X, Y;
    T.Lire(Liste[i - 1], &X);
    T.Lire(Liste[i], &Y);
    EXPECT_TRUE(X.Groupe < Y.Groupe || (X.Groupe == Y.Groupe && Liste[i - 1] < Liste[i])) << i;
  }
}

TEST(Xi, LeStockageNeSeRecopiePasAChaquePas) {
  // The capacity grows step by step, but the block under it must not be
  // reallocated (and the whole table copied) at every step: that made
  // reading a big table quadratic.
  TXi T(4);
  const Cardinal Article = 0;
  T.Ajouter(&Article);
  const void* Bloc = T.AdresseLecture(1);
  int Deplacements = 0;
  for (Cardinal n = 2; n <= 200 * T.PasCroissance(); ++n) {
    T.Ajouter(&Article);
    if (T.AdresseLecture(1) != Bloc) ++Deplacements, Bloc = T.AdresseLecture(1);
  }
  EXPECT_EQ(T.Capacite(), 200 * T.PasCroissance());
  EXPECT_LE(Deplacements, 20);
}

struct TFiche {
  Cardinal Code = 0;
  std::string Nom;
  std::vector<int> Notes;
};

TEST(Xi, RecordsAvecChampsGeres) {
  TXi T(OperationsArticle<TFiche>());
  auto Cle = std::make_unique<TIndexComparaisonChamps>(T, 1, 1, true);
  Cle->DefinirChamp(1, ComparerCardinal, offsetof(TFiche, Code), 4);
  T.AjouterIndex(std::move(Cle));
  const std::string Long(100, 'x');
  for (Cardinal i = 1; i <= 1500; ++i) ASSERT_EQ(T.Ajouter(P(TFiche{i, Long + std::to_string(i), {1, 2}})), i);
  T.DebutTransaction();
  T.Modifier(3, P(TFiche{3, "trois", {3}}));
  T.Supprimer(4);
  T.Ajouter(P(TFiche{4000, "nouveau", {}}));
  auto Copie = T.Cloner();
  T.DebutTransaction();
  T.Vider();
  T.Ajouter(P(TFiche{1, "seul", {}}));
  T.AnnulerTransaction();
  T.ValiderTransaction();
  TFiche F{9, "reste", {9}};
  ASSERT_TRUE(T.Lire(3, &F));
  EXPECT_EQ(F.Nom, "trois");
  ASSERT_TRUE(T.Lire(4, &F));
  EXPECT_EQ(F.Nom, "nouveau");
  EXPECT_FALSE(T.Lire(5000, &F));
  EXPECT_TRUE(F.Nom.empty());
  EXPECT_TRUE(F.Notes.empty());
  ASSERT_TRUE(Copie->Lire(1500, &F));
  EXPECT_EQ(F.Nom, Long + "1500");
  // The copy is destroyed with an open layer: the layer goes with it.
  EXPECT_EQ(Copie->NombreCouches(), 1u);
}

}  // namespace
}  // namespace grd

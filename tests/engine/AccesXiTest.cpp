#include "engine/AccesXi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "engine/IndexXi.h"
#include "platform/Exceptions.h"
#include "TableEssaiXi.h"

namespace grd {
namespace {

using essai_xi::CreerTableEssai;
using essai_xi::Remplir;
using essai_xi::TLibererXi;
using essai_xi::TypeEssai;

bool EstVide(const TypeEssai& E) { return E.Ident == 0 && E.Valeur == 0 && E.Date == 0 && E.Nom.Longueur == 0; }

TEST(AccesXi, NouvelleTable) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  StatutXi = 7;
  X->Valeur = 3;
  EXPECT_EQ(XiNumeroCourant(X), 0u);
  EXPECT_FALSE(XiPremier(X, 2));
  EXPECT_EQ(StatutXi, 0);
  EXPECT_TRUE(EstVide(*X));
  EXPECT_EQ(XiTailleArticle(X), 40u);  // 38 bytes rounded up to 4
  EXPECT_EQ(XiNombreCles(X), 3);
  EXPECT_EQ(XiNombreArticles(nullptr), 0u);
  EXPECT_EQ(XiTailleArticle(nullptr), 0u);
}

// Every status a routine leaves, in one sequence over the articles 5, 5, 7
// of key 2 (Idents 1, 2, 3 = article numbers 1, 2, 3).
TEST(AccesXi, SequenceDesStatuts) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {5, 5, 7});
  auto Article = [&](Cardinal Ident, Cardinal Valeur) {
    TypeEssai E;
    E.Ident = Ident;
    E.Valeur = Valeur;
    return E;
  };
  auto Chercher = [&](Cardinal Valeur) {
    *X = TypeEssai{};
    X->Valeur = Valeur;
    return static_cast<Integer>(XiChercher(X, 2));
  };
  struct TEtape {
    const char* Quoi;
    std::function<Integer()> Action;
    Integer Reponse;
    Integer Statut;
    Cardinal Courant;
  };
  const std::vector<TEtape> Etapes = {
      {"XiPremier depuis un enregistrement vide", [&] { *X = TypeEssai{}; return Integer(XiPremier(X, 2)); }, 1, 2, 1},
      {"XiSuivant, même valeur", [&] { return Integer(XiSuivant(X, 2)); }, 1, 1, 2},
      {"XiSuivant, autre valeur", [&] { return Integer(XiSuivant(X, 2)); }, 1, 2, 3},
      {"XiSuivant après la fin", [&] { return Integer(XiSuivant(X, 2)); }, 0, 0, 0},
      {"XiPrecedent sans position: le dernier", [&] { return Integer(XiPrecedent(X, 2)); }, 1, 2, 3},
      {"XiPrecedent", [&] { return Integer(XiPrecedent(X, 2)); }, 1, 2, 2},
      {"XiPrecedent, même valeur", [&] { return Integer(XiPrecedent(X, 2)); }, 1, 1, 1},
      {"XiPrecedent avant le début", [&] { return Integer(XiPrecedent(X, 2)); }, 0, 0, 0},
      {"XiDernier", [&] { return Integer(XiDernier(X, 2)); }, 1, 2, 3},
      {"XiChercher d'une valeur présente", [&] { return Chercher(5); }, 1, 1, 1},
      {"XiChercher d'une valeur absente", [&] { return Chercher(6); }, 3, 2, 3},
      {"XiChercher au-delà de tout", [&] { return Chercher(8); }, 4, 0, 0},
      {"XiAllerANumero quel que soit l'enregistrement",
       [&] {
         X->Valeur = 99;
         return Integer(XiAllerANumero(X, 2));
       },
       1, 1, 2},
      {"XiAllerANumero d'un article absent", [&] { return Integer(XiAllerANumero(X, 9)); }, 0, 0, 0},
      {"XiPremier sur la clé 0", [&] { return Integer(XiPremier(X, 0)); }, 1, 1, 1},
      {"XiRelireCourant", [&] { return Integer(XiRelireCourant(X)); }, 1, 1, 1},
      {"Ajout refusé par la clé unique", [&] { auto E = Article(1, 4); return Integer(XiAjouterArticle(X, &E)); }, 0, -2, 1},
      {"Modification d'un article absent", [&] { auto E = Article(9, 4); return Integer(XiModifierArticle(X, 9, &E)); }, 0, -4, 1},
      {"Modification refusée par la clé unique", [&] { auto E = Article(3, 4); return Integer(XiModifierArticle(X, 2, &E)); }, 0, -5, 1},
      {"Suppression d'un article absent", [&] { return Integer(XiSupprimerArticle(X, 9)); }, 0, -3, 1},
      {"Modification", [&] { auto E = Article(2, 6); return Integer(XiModifierArticle(X, 2, &E)); }, 1, 0, 1},
      {"Suppression", [&] { return Integer(XiSupprimerArticle(X, 3)); }, 1, 0, 1},
      {"Ajout: le plus grand numéro n'est pas gardé libre", [&] { auto E = Article(4, 1); return Integer(XiAjouterArticle(X, &E)); }, 3, 1, 1},
      {"XiModifier de l'article courant", [&] { X->Valeur = 8; return Integer(XiModifier(X)); }, 1, 0, 1},
      {"XiSupprimer de l'article courant", [&] { return Integer(XiSupprimer(X)); }, 1, 0, 0},
      {"XiSupprimer sans article courant", [&] { return Integer(XiSupprimer(X)); }, 0, -3, 0},
      {"XiAjouter de l'enregistrement courant", [&] { *X = Article(7, 2); return Integer(XiAjouter(X)); }, 1, 1, 1},
      {"XiCloner",
       [&] {
         TPoigneeXi Copie;
         XiCloner(X, Copie);
         const bool Fait = static_cast<bool>(Copie);
         XiLiberer(Copie);
         return Integer(Fait);
       },
       1, 0, 1},
  };
  for (const TEtape& E : Etapes) {
    SCOPED_TRACE(E.Quoi);
    StatutXi = 99;
    EXPECT_EQ(E.Action(), E.Reponse);
    EXPECT_EQ(StatutXi, E.Statut);
    EXPECT_EQ(XiNumeroCourant(X), E.Courant);
    if (E.Courant == 0) {
      EXPECT_TRUE(EstVide(*X));
    }
  }
}

// Deleting the current article keeps the cursor's position: the next step
// on the same key passes over the article that moved into the freed place.
TEST(AccesXi, SuppressionPendantUnParcours) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {10, 20, 30, 40});
  XiPremier(X, 2);
  XiSuivant(X, 2);
  ASSERT_EQ(XiNumeroCourant(X), 2u);
  ASSERT_TRUE(XiSupprimer(X));
  EXPECT_EQ(XiNumeroCourant(X), 0u);
  EXPECT_EQ(XiPositionCourante(X, 2), 2u);  // the deleted article's former place
  EXPECT_TRUE(XiSuivant(X, 2));
  EXPECT_EQ(X->Valeur, 40u);  // 30 was passed over

  // The safe walk: note the next article, go back, delete, go on.
  Xi<TypeEssai> Y = CreerTableEssai();
  TLibererXi LY{Y};
  Remplir(Y, {1, 2, 3, 4, 5, 6});
  std::vector<Cardinal> Vus;
  XiPremier(Y, 2);
  while (StatutXi > 0) {
    const Cardinal Courant = XiNumeroCourant(Y);
    Vus.push_back(Y->Valeur);
    XiSuivant(Y, 2);
    const Cardinal Suivant = XiNumeroCourant(Y);
    XiAllerANumero(Y, Courant);
    XiSupprimer(Y);
    if (Suivant == 0) break;
    XiAllerANumero(Y, Suivant);
  }
  EXPECT_EQ(Vus, (std::vector<Cardinal>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(XiNombreArticles(Y), 0u);
}

TEST(AccesXi, PileDuCurseur) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {5, 5, 7});

  // The saved article is deleted meanwhile: False, status 0, record cleared.
  XiAllerANumero(X, 2);
  XiEmpilerCourant(X);
  XiAllerANumero(X, 3);
  XiSupprimerArticle(X, 2);
  EXPECT_FALSE(XiDepilerCourant(X));
  EXPECT_EQ(StatutXi, 0);
  EXPECT_EQ(XiNumeroCourant(X), 0u);
  EXPECT_TRUE(EstVide(*X));

  // An empty stack leaves StatutXi as it was.
  XiSupprimerArticle(X, 9);
  ASSERT_EQ(StatutXi, -3);
  EXPECT_FALSE(XiDepilerCourant(X));
  EXPECT_EQ(StatutXi, -3);
  XiEmpilerCourant(nullptr);
  EXPECT_FALSE(XiDepilerCourant(nullptr));
  EXPECT_EQ(StatutXi, -3);

  // A live article comes back with status 1 whatever the record held, and
  // the next step on a key starts from it.
  Remplir(X, {6, 8});  // articles 2 (6) and 4 (8)
  XiPremier(X, 2);     // article 1 (5)
  XiEmpilerCourant(X);
  XiDernier(X, 2);
  EXPECT_TRUE(XiDepilerCourant(X));
  EXPECT_EQ(StatutXi, 1);
  EXPECT_EQ(XiNumeroCourant(X), 1u);
  XiSuivant(X, 2);
  EXPECT_EQ(X->Valeur, 6u);

  // Many levels come back in reverse order.
  for (Cardinal n : {1u, 2u, 3u, 4u, 1u, 2u, 3u, 4u, 1u, 2u, 3u, 4u, 0u, 4u})
    XiAllerANumero(X, n), XiEmpilerCourant(X);
  std::vector<Cardinal> Depiles;
  while (XiDepilerCourant(X) || StatutXi == 0) {
    Depiles.push_back(XiNumeroCourant(X));
    if (Depiles.size() > 20) break;
  }
  EXPECT_EQ(Depiles, (std::vector<Cardinal>{4, 0, 4, 3, 2, 1, 4, 3, 2, 1, 4, 3, 2, 1}));
}

TEST(AccesXi, ModifierArticleEtEnregistrementCourant) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {5, 6});
  XiAllerANumero(X, 1);
  X->Nom = "en cours";  // held only in the current record
  TypeEssai E;
  E.Ident = 2;
  E.Valeur = 50;
  ASSERT_TRUE(XiModifierArticle(X, 2, &E));
  EXPECT_EQ(X->Valeur, 5u);
  EXPECT_EQ(X->Nom, "en cours");
  E.Ident = 1;
  E.Valeur = 60;
  ASSERT_TRUE(XiModifierArticle(X, 1, &E));
  EXPECT_EQ(X->Valeur, 60u);
  EXPECT_EQ(X->Nom, "");
  // A refused change leaves the current record as the caller filled it.
  X->Ident = 2;
  X->Valeur = 61;
  EXPECT_FALSE(XiModifier(X));
  EXPECT_EQ(X->Valeur, 61u);
  TypeEssai Lu;
  ASSERT_TRUE(XiLireArticle(X, 1, &Lu));
  EXPECT_EQ(Lu.Valeur, 60u);
}

std::vector<Cardinal> Parcourir(TIterateurXi& It) {
  std::vector<Cardinal> Vus;
  TypeEssai E;
  while (XiIterateurSuivant(It, &E)) Vus.push_back(E.Ident);
  return Vus;
}

TEST(AccesXi, Iterateurs) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {7, 5, 9, 5});
  XiAllerANumero(X, 3);
  X->Nom = "garde";
  StatutXi = 42;

  TIterateurXi It;
  XiIterateurDebut(It, X, 2);
  EXPECT_EQ(Parcourir(It), (std::vector<Cardinal>{2, 4, 1, 3}));
  EXPECT_FALSE(XiIterateurSuivant(It, X.Courant()));  // finished stays finished
  XiIterateurDebut(It, X, 0);
  EXPECT_EQ(Parcourir(It), (std::vector<Cardinal>{1, 2, 3, 4}));
  TypeEssai Depuis;
  Depuis.Valeur = 6;
  XiIterateurDepuis(It, X, 2, &Depuis);
  EXPECT_EQ(Parcourir(It), (std::vector<Cardinal>{1, 3}));  // goes on past the value
  Depuis.Valeur = 10;
  XiIterateurDepuis(It, X, 2, &Depuis);
  EXPECT_TRUE(Parcourir(It).empty());

  // Iterators leave the cursor, its record and StatutXi alone.
  EXPECT_EQ(XiNumeroCourant(X), 3u);
  EXPECT_EQ(X->Nom, "garde");
  EXPECT_EQ(StatutXi, 42);

  // The pointer form gives the stored records.
  XiIterateurDebut(It, X, 1);
  const void* P = nullptr;
  std::vector<Cardinal> Valeurs;
  while (XiIterateurSuivantPointeur(It, P)) Valeurs.push_back(static_cast<const TypeEssai*>(P)->Valeur);
  EXPECT_EQ(P, nullptr);
  EXPECT_EQ(Valeurs, (std::vector<Cardinal>{7, 5, 9, 5}));

  // Deleting the walk's article ends the walk.
  TypeEssai E;
  XiIterateurDebut(It, X, 2);
  ASSERT_TRUE(XiIterateurSuivant(It, &E));
  XiSupprimerArticle(X, E.Ident);
  EXPECT_FALSE(XiIterateurSuivant(It, &E));

  // Adding an article before it does not: the walk goes on after it.
  Xi<TypeEssai> Y = CreerTableEssai();
  TLibererXi LY{Y};
  Remplir(Y, {10, 20, 30});
  XiIterateurDebut(It, Y, 2);
  ASSERT_TRUE(XiIterateurSuivant(It, &E));
  ASSERT_TRUE(XiIterateurSuivant(It, &E));
  ASSERT_EQ(E.Valeur, 20u);
  Remplir(Y, {5});
  ASSERT_TRUE(XiIterateurSuivant(It, &E));
  EXPECT_EQ(E.Valeur, 30u);
  EXPECT_FALSE(XiIterateurSuivant(It, &E));
}

TEST(AccesXi, ExisteArticleTel) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {3, 1, 2});
  EXPECT_FALSE(XiExisteArticleTel(nullptr, 2, [](void*) { return true; }, nullptr, nullptr, nullptr, true));

  // The candidates are gathered first: articles the test adds are not
  // visited, and articles it deletes are skipped.
  struct TContexte {
    Xi<TypeEssai> X;
    bool Supprimer;
    std::vector<Cardinal> Vus;
  };
  auto Test = [](void* P) {
    auto& Ctx = *static_cast<TContexte*>(P);
    Ctx.Vus.push_back(Ctx.X->Valeur);
    if (Ctx.Supprimer) {
      if (Ctx.X->Valeur == 1) XiSupprimerArticle(Ctx.X, 1);  // Valeur 3, later in key 2
    } else {
      TypeEssai Nouveau;
      Nouveau.Ident = 100 + static_cast<Cardinal>(Ctx.Vus.size());
      XiAjouterArticle(Ctx.X, &Nouveau);  // Valeur 0: first in key 2
    }
    return false;
  };
  TContexte Ajouts{X, false, {}};
  XiAllerANumero(X, 3);
  EXPECT_FALSE(XiExisteArticleTel(X, 2, Test, &Ajouts, nullptr, nullptr, true));
  EXPECT_EQ(Ajouts.Vus, (std::vector<Cardinal>{1, 2, 3}));
  EXPECT_EQ(XiNumeroCourant(X), 3u);  // restored
  EXPECT_EQ(XiNombreArticles(X), 6u);
  Xi<TypeEssai> Z = CreerTableEssai();
  TLibererXi LZ{Z};
  Remplir(Z, {3, 1, 2});
  TContexte Suppressions{Z, true, {}};
  EXPECT_FALSE(XiExisteArticleTel(Z, 2, Test, &Suppressions, nullptr, nullptr, false));
  EXPECT_EQ(Suppressions.Vus, (std::vector<Cardinal>{1, 2}));

  // Stops at the first True; without saving, the cursor stays there.
  Xi<TypeEssai> Y = CreerTableEssai();
  TLibererXi LY{Y};
  Remplir(Y, {4, 1, 3, 2, 5});
  Xi<TypeEssai> Autre = CreerTableEssai();
  TLibererXi LA{Autre};
  std::vector<Cardinal> Testes;
  const bool Trouve = XiExisteArticleTelMethodes(
      Y, 2, 3,
      [&](Integer Cible) {
        Testes.push_back(Y->Valeur);
        return Y->Valeur == static_cast<Cardinal>(Cible);
      },
      [&](Integer) {
        // A filter that runs other table routines (StatutXi overwritten)
        // does not cut the gathering walk short.
        XiAllerANumero(Autre, 1);
        return Y->Valeur % 2 == 1;
      },
      0, false);
  EXPECT_TRUE(Trouve);
  EXPECT_EQ(Testes, (std::vector<Cardinal>{1, 3}));
  EXPECT_EQ(Y->Valeur, 3u);

  // The filter is asked again before each test.
  Testes.clear();
  Integer Appels = 0;
  EXPECT_FALSE(XiExisteArticleTelMethodes(
      Y, 2, 0,
      [&](Integer) {
        Testes.push_back(Y->Valeur);
        TypeEssai E;
        XiLireArticle(Y, 5, &E);
        E.Valeur = 6;  // 5 becomes even before its turn
        XiModifierArticle(Y, 5, &E);
        return false;
      },
      [&](Integer) { return ++Appels, Y->Valeur % 2 == 1; }, 0, true));
  EXPECT_EQ(Testes, (std::vector<Cardinal>{1, 3}));
  EXPECT_EQ(Appels, 5 + 3);
}

TEST(AccesXi, Lectures) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {30, 10, 20, 10});
  XiAllerANumero(X, 1);
  TypeEssai E;
  E.Nom = "sale";

  EXPECT_EQ(XiLireALaPosition(X, 2, 3, &E), 3u);
  EXPECT_EQ(E.Valeur, 20u);
  EXPECT_EQ(XiLireALaPosition(X, 2, 5, &E), 0u);
  EXPECT_TRUE(EstVide(E));
  E.Nom = "sale";
  EXPECT_FALSE(XiLireArticle(X, 9, &E));
  EXPECT_TRUE(EstVide(E));

  E.Valeur = 10;
  EXPECT_EQ(XiTrouverNumero(X, 2, &E), 2u);
  E.Valeur = 15;
  EXPECT_EQ(XiTrouverNumero(X, 2, &E), 0u);
  E = TypeEssai{};
  E.Ident = 3;
  EXPECT_EQ(XiTrouverEtLire(X, 1, &E), 3u);
  EXPECT_EQ(E.Valeur, 20u);

  TListeCardinal Liste;
  Liste.Add(77);
  E.Valeur = 10;
  XiListerEgaux(X, 2, &E, Liste);
  EXPECT_TRUE(Liste.Equals({2, 4}));
  XiListerNumeros(X, 2, Liste);
  EXPECT_TRUE(Liste.Equals({2, 4, 3, 1}));
  XiListerNumeros(nullptr, 2, Liste);
  EXPECT_EQ(Liste.Count, 0);

  EXPECT_EQ(XiPositionDeNumero(X, 1, 2), 4u);
  EXPECT_EQ(XiPositionDeNumero(X, 1, 4), 0u);  // no key 4
  EXPECT_EQ(XiPositionDeNumero(X, 9, 2), 0u);
  EXPECT_EQ(XiNumeroALaPosition(X, 1, 2), 2u);
  EXPECT_EQ(XiNumeroALaPosition(X, 5, 2), 0u);
  EXPECT_EQ(XiNumeroALaPosition(X, 1, 4), 0u);
  EXPECT_TRUE(XiArticleExiste(X, 4));
  EXPECT_FALSE(XiArticleExiste(X, 0));

  // The first bytes of an article: the Ident; zeros when absent, and never
  // beyond the stored slot.
  Byte Tampon[48];
  std::fill(std::begin(Tampon), std::end(Tampon), Byte(0xEE));
  EXPECT_TRUE(XiLireDebutArticle(X, 3, Tampon, 4));
  EXPECT_EQ(Tampon[0], 3);
  EXPECT_EQ(Tampon[4], 0xEE);
  EXPECT_TRUE(XiLireDebutArticle(X, 3, Tampon, sizeof Tampon));
  EXPECT_EQ(Tampon[44], 0);
  std::fill(std::begin(Tampon), std::end(Tampon), Byte(0xEE));
  EXPECT_FALSE(XiLireDebutArticle(X, 9, Tampon, 8));
  EXPECT_EQ(Tampon[7], 0);
  EXPECT_EQ(Tampon[8], 0xEE);
  // None of them moved the cursor.
  EXPECT_EQ(XiNumeroCourant(X), 1u);
  EXPECT_EQ(X->Valeur, 30u);
}

TEST(AccesXi, PositionsDeNumeros) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {30, 10, 20});
  TypeTableauIndices Liste;
  InitialiserTableauIndices(Liste);
  for (Cardinal n : {1u, 99u, 3u}) AjouterIndiceEnFin(n, Liste);
  XiPositionsDeNumeros(Liste, X, 2);
  ASSERT_EQ(Liste.NombreElements, 2);
  EXPECT_EQ(IndiceA(Liste, 1), 2u);
  EXPECT_EQ(IndiceA(Liste, 2), 3u);
  EXPECT_EQ(XiNumeroCourant(X), 3u);  // the last live one of the list
  XiPositionsDeNumeros(Liste, nullptr, 2);
  EXPECT_EQ(Liste.NombreElements, 2);
  LibererTableauIndices(Liste);
}

TEST(AccesXi, DeclarationDesCles) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  ASSERT_NE(X.Table()->CleDeclaree(3), nullptr);
  EXPECT_EQ(X.Table()->CleDeclaree(3)->Champ(1).Decalage, 8u);  // Date at byte 8
  EXPECT_EQ(X.Table()->CleDeclaree(2)->Champ(1).Decalage, 4u);
  const TypeEssai Ailleurs;
  EXPECT_THROW(XiDeclarerChampCle(X, 2, 1, &Ailleurs.Valeur, 4, ComparerCardinal), ERangeError);
  EXPECT_THROW(XiDeclarerChampCle(X, 2, 2, &X->Valeur, 4, ComparerCardinal), ERangeError);
  EXPECT_THROW(XiDeclarerCle(X, 2, 1, false), ERangeError);
  EXPECT_THROW(XiDeclarerCle(X, 4, 1, false), ERangeError);
  EXPECT_THROW(XiPremier(X, 4), ERangeError);
}

// The tolerant comparison of reals makes neighbours equal while values two
// steps apart differ: no strict order. Sorting and walking such a key must
// stay in bounds and keep every article exactly once.
TEST(AccesXi, CleDeReelsTolerants) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  std::vector<Cardinal> Ordre(3000);
  for (Cardinal i = 0; i < Ordre.size(); ++i) Ordre[i] = i;
  std::mt19937 Alea(1234);
  std::shuffle(Ordre.begin(), Ordre.end(), Alea);
  for (Cardinal i : Ordre) {
    TypeEssai E;
    E.Ident = i + 1;
    E.Date = 1.0 + i * 0.6e-12;
    XiAjouterArticle(X, &E);
  }
  for (Cardinal n = 1; n <= 3000; n += 7) {  // moves and deletions feed the pending merge
    TypeEssai E;
    XiLireArticle(X, n, &E);
    E.Date += 0.3e-12;
    XiModifierArticle(X, n, &E);
    if (n % 5 == 0) XiSupprimerArticle(X, n + 1);
  }
  std::set<Cardinal> Vus;
  Cardinal Pas = 0;
  for (bool Present = XiPremier(X, 3); Present; Present = XiSuivant(X, 3)) {
    Vus.insert(XiNumeroCourant(X));
    ASSERT_LT(++Pas, 4000u);
  }
  EXPECT_EQ(Vus.size(), XiNombreArticles(X));
  EXPECT_EQ(Pas, XiNombreArticles(X));
  *X = TypeEssai{};
  X->Date = 1.0 + 1500 * 0.6e-12;
  const Cardinal Position = XiChercher(X, 3);
  EXPECT_GE(Position, 1u);
  EXPECT_LE(Position, XiNombreArticles(X));
  EXPECT_GT(StatutXi, 0);
}


// Walks over keys of many leaves while the table changes around the walk's
// article (adds anywhere, deletions and key moves of articles after it,
// transactions committed and rolled back): each step must give the article
// that follows the walk's one in the key as it stands, read from the key's
// full list; an iterator's walk ends when its article's position went down
// (a rollback took back articles before it).
class WalksSurGrandeTable : public ::testing::TestWithParam<int> {};

std::vector<Cardinal> NumerosEnOrdreAccesXi(Xi<TypeEssai> X, Integer Cle) {
  TListeCardinal Liste;
  XiListerNumeros(X, Cle, Liste);
  return Liste.ToArray();
}

// 0-based place of Numero in Ordre; Ordre.size() when absent.
std::size_t PlaceDansOrdreAccesXi(const std::vector<Cardinal>& Ordre, Cardinal Numero) {
  return static_cast<std::size_t>(std::find(Ordre.begin(), Ordre.end(), Numero) - Ordre.begin());
}

TEST_P(WalksSurGrandeTable, ChaquePasDonneLeSuivantDeLaCle) {
  // 0: iterator with copies, 1: iterator with pointers, 2: cursor.
  const int Forme = GetParam();
  std::mt19937 Alea(1234 + static_cast<unsigned>(Forme));
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Cardinal Ident = 0;
  auto Ajouter = [&](Cardinal Valeur) {
    TypeEssai E;
    E.Ident = ++Ident;
    E.Valeur = Valeur;
    return XiAjouterArticle(X, &E);
  };
  for (int i = 0; i < 700; ++i) Ajouter(Alea() % 300);

  TIterateurXi It;
  XiIterateurDebut(It, X, 2);
  TJetonTransactionXi Jeton = nullptr;
  Cardinal Courant = 0;
  int Pas = 0;
  auto Avancer = [&]() -> Cardinal {
    if (Forme == 2) {
      const bool Present = Courant == 0 ? XiPremier(X, 2) : XiSuivant(X, 2);
      return Present ? XiNumeroCourant(X) : 0;
    }
    TypeEssai E;
    if (Forme == 0) return XiIterateurSuivant(It, &E) ? It.Article : 0;
    const void* P = nullptr;
    if (!XiIterateurSuivantPointeur(It, P)) return 0;
    TypeEssai Stocke;
    EXPECT_TRUE(XiLireArticle(X, It.Article, &Stocke));
    EXPECT_EQ(static_cast<const TypeEssai*>(P)->Ident, Stocke.Ident);
    return It.Article;
  };
  // Walks again from the start when one ends, until enough steps ran.
  Cardinal Attendu = NumerosEnOrdreAccesXi(X, 2).front();
  for (int Marches = 1;;) {
    const Cardinal Lu = Avancer();
    ASSERT_EQ(Lu, Attendu) << "pas " << Pas;
    if (Lu == 0) {
      if (Pas > 2000 || ++Marches > 30) break;
      XiIterateurDebut(It, X, 2);
      Courant = 0;
      Attendu = NumerosEnOrdreAccesXi(X, 2).front();
      continue;
    }
    Courant = Lu;
    ++Pas;
    const std::vector<Cardinal> Ordre = NumerosEnOrdreAccesXi(X, 2);
    const std::size_t Place = PlaceDansOrdreAccesXi(Ordre, Courant);
    // An article after the walk's one, or 0.
    const Cardinal Apres = Place + 1 < Ordre.size() ? Ordre[Place + 1 + Alea() % (Ordre.size() - Place - 1)] : 0;
    const unsigned Sorte = Alea() % 10;
    if (Sorte <= 1) {
      Ajouter(Alea() % 300);
    } else if (Sorte == 2 && Apres != 0) {
      XiSupprimerArticle(X, Apres);
    } else if (Sorte == 3 && Apres != 0) {
      TypeEssai E;
      XiLireArticle(X, Apres, &E);
      E.Valeur = Alea() % 300;
      XiModifierArticle(X, Apres, &E);
    } else if (Sorte == 4 && !Jeton) {
      Jeton = XiDebuterTransaction(X);
    } else if (Sorte == 5 && Jeton) {
      if (Alea() % 3 == 0)
        XiAnnulerTransaction(Jeton);
      else
        XiValiderTransaction(Jeton);
    }
    const std::vector<Cardinal> Apresent = NumerosEnOrdreAccesXi(X, 2);
    const std::size_t Nouvelle = PlaceDansOrdreAccesXi(Apresent, Courant);
    if (Forme == 2) {
      // The changes may have moved the cursor's record: put it back on the
      // walk's article through the key, as a walk that changes does.
      ASSERT_TRUE(XiAllerANumero(X, Courant));
      XiPositionCourante(X, 2);
    } else if (Nouvelle < Place) {
      Attendu = 0;  // the iterator's walk ends
      continue;
    }
    Attendu = Nouvelle + 1 < Apresent.size() ? Apresent[Nouvelle + 1] : 0;
  }
  if (Jeton) XiValiderTransaction(Jeton);
  EXPECT_GT(Pas, 2000);
}

INSTANTIATE_TEST_SUITE_P(AccesXi, WalksSurGrandeTable, ::testing::Values(0, 1, 2));

// Backwards and forwards over a key of many leaves: the cursor's steps give
// the key's order both ways.
TEST(AccesXi, CurseurDansLesDeuxSensSurGrandeTable) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  std::mt19937 Alea(99);
  for (Cardinal i = 1; i <= 500; ++i) {
    TypeEssai E;
    E.Ident = i;
    E.Valeur = Alea() % 120;
    XiAjouterArticle(X, &E);
  }
  const std::vector<Cardinal> Ordre = NumerosEnOrdreAccesXi(X, 2);
  std::vector<Cardinal> Avant, Arriere;
  for (bool p = XiPremier(X, 2); p; p = XiSuivant(X, 2)) Avant.push_back(XiNumeroCourant(X));
  for (bool p = XiDernier(X, 2); p; p = XiPrecedent(X, 2)) Arriere.push_back(XiNumeroCourant(X));
  std::reverse(Arriere.begin(), Arriere.end());
  EXPECT_EQ(Avant, Ordre);
  EXPECT_EQ(Arriere, Ordre);
  // Statuses along the walk: 1 while the value stays, 2 when it changes.
  TypeEssai Precedent;
  XiPremier(X, 2);
  Precedent = *X;
  while (XiSuivant(X, 2)) {
    EXPECT_EQ(StatutXi, X->Valeur == Precedent.Valeur ? 1 : 2);
    Precedent = *X;
  }
  EXPECT_EQ(StatutXi, 0);
}

}  // namespace
}  // namespace grd

#include "engine/XiCourant.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "engine/AccesXi.h"
#include "engine/IndexXi.h"
#include "TableEssaiXi.h"

namespace grd {
namespace {

using essai_xi::CreerTableEssai;
using essai_xi::Remplir;
using essai_xi::TLibererXi;
using essai_xi::TypeEssai;

// A record with a managed field: the current record and every copy must
// hold constructed strings.
struct TypeGere {
  Cardinal Ident = 0;
  std::string Texte;
};

Xi<TypeGere> CreerTableGeree() {
  Xi<TypeGere> X = CreerTableXi<TypeGere>(2);
  XiDeclarerCle(X, 1, 1, true);
  XiDeclarerChampCle(X, 1, 1, &X->Ident, 4, ComparerCardinal);
  XiDeclarerCle(X, 2, 1, true);
  XiDeclarerChampCle(X, 2, 1, &X->Texte, 4, ComparerChaine);
  return X;
}

bool Ajouter(Xi<TypeGere> X, Cardinal Ident, const std::string& Texte) {
  X->Ident = Ident;
  X->Texte = Texte;
  return XiAjouter(X);
}

TEST(XiCourant, EnregistrementGere) {
  Xi<TypeGere> X = CreerTableGeree();
  TLibererXi L{X};
  EXPECT_TRUE(X->Texte.empty());
  ASSERT_TRUE(Ajouter(X, 1, "école du village, un texte assez long pour être alloué"));
  ASSERT_TRUE(Ajouter(X, 2, "Collège"));
  // The text key ignores case in French: a second "ÉCOLE ..." is refused.
  EXPECT_FALSE(Ajouter(X, 3, "ÉCOLE du village, un texte assez long pour être alloué"));
  EXPECT_EQ(StatutXi, -2);
  EXPECT_EQ(X->Texte, "ÉCOLE du village, un texte assez long pour être alloué");  // left as filled

  XiPremier(X, 2);
  EXPECT_EQ(X->Texte, "Collège");
  X->Texte = "lycée";
  ASSERT_TRUE(XiModifier(X));
  XiDernier(X, 2);
  EXPECT_EQ(X->Ident, 2u);  // "lycée" now sorts after "école"
  ASSERT_TRUE(XiSupprimer(X));
  EXPECT_TRUE(X->Texte.empty());

  TypeGere Lu;
  Lu.Texte = "à remplacer";
  EXPECT_FALSE(XiLireArticle(X, 2, &Lu));
  EXPECT_TRUE(Lu.Texte.empty());
  XiAllerANumero(X, 1);
  X.Table()->Vider();
  EXPECT_EQ(XiNumeroCourant(X), 0u);
  EXPECT_TRUE(X->Texte.empty());
  EXPECT_FALSE(XiPremier(X, 1));
}

TEST(XiCourant, Clonage) {
  Xi<TypeGere> X = CreerTableGeree();
  TLibererXi L{X};
  Ajouter(X, 1, "un");
  Ajouter(X, 2, "deux");
  Ajouter(X, 3, "trois");
  XiAllerANumero(X, 1);
  XiEmpilerCourant(X);
  XiAllerANumero(X, 2);

  Xi<TypeGere> Copie;
  XiCloner(X, Copie);
  ASSERT_TRUE(Copie);
  TLibererXi LC{Copie};
  EXPECT_EQ(StatutXi, 0);
  EXPECT_NE(Copie.Courant(), X.Courant());
  EXPECT_EQ(XiNumeroCourant(Copie), 2u);
  EXPECT_EQ(Copie->Texte, "deux");
  EXPECT_EQ(XiNombreCles(Copie), 2);

  // The copy's keys are its own and work.
  Copie->Texte = "TROIS";
  XiChercher(Copie, 2);
  EXPECT_EQ(StatutXi, 1);
  EXPECT_EQ(XiNumeroCourant(Copie), 3u);
  Copie->Texte = "quatre";
  ASSERT_TRUE(XiModifier(Copie));
  EXPECT_TRUE(XiDepilerCourant(Copie));  // the stack came along
  EXPECT_EQ(Copie->Ident, 1u);

  // The source is untouched, and outlives nothing of the copy.
  TypeGere Lu;
  XiLireArticle(X, 3, &Lu);
  EXPECT_EQ(Lu.Texte, "trois");
  XiLiberer(X);
  EXPECT_FALSE(X);
  XiPremier(Copie, 2);
  EXPECT_EQ(Copie->Texte, "deux");

  TPoigneeXi Rien;
  XiCloner(nullptr, Rien);
  EXPECT_FALSE(Rien);
}

TEST(XiCourant, Transactions) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {5, 6});
  XiAllerANumero(X, 1);

  // A rolled back change shows the former record in the current record.
  TJetonTransactionXi Jeton = XiDebuterTransaction(X);
  X->Valeur = 50;
  ASSERT_TRUE(XiModifier(X));
  XiAnnulerTransaction(Jeton);
  EXPECT_EQ(Jeton, nullptr);
  EXPECT_EQ(X->Valeur, 5u);
  EXPECT_EQ(XiNumeroCourant(X), 1u);

  // An article added inside the level is gone after the rollback: the
  // current record is cleared.
  Jeton = XiDebuterTransaction(X);
  Remplir(X, {7});
  ASSERT_EQ(XiNumeroCourant(X), 3u);
  XiAnnulerTransaction(Jeton);
  EXPECT_EQ(XiNumeroCourant(X), 0u);
  EXPECT_EQ(X->Valeur, 0u);
  EXPECT_EQ(XiNombreArticles(X), 2u);

  // A committed one stays.
  Jeton = XiDebuterTransaction(X);
  XiAllerANumero(X, 2);
  X->Valeur = 60;
  XiModifier(X);
  XiValiderTransaction(Jeton);
  EXPECT_EQ(Jeton, nullptr);
  XiRelireCourant(X);
  EXPECT_EQ(X->Valeur, 60u);
  XiValiderTransaction(Jeton);  // nil token: nothing
}

// StatutXi is one word per thread: a thread's routines never change what
// another thread reads.
TEST(XiCourant, StatutXiParThread) {
  Xi<TypeEssai> X = CreerTableEssai();
  TLibererXi L{X};
  Remplir(X, {5});
  std::latch ThreadPositionne(1), PrincipalRefuse(1);
  Integer AvantPremierAppel = 99, ApresRefusDuPrincipal = 99;
  std::thread Autre([&] {
    AvantPremierAppel = StatutXi;
    Xi<TypeEssai> Y = CreerTableEssai();
    Remplir(Y, {5, 7});
    XiPremier(Y, 2);
    XiSuivant(Y, 2);  // another value: 2
    ThreadPositionne.count_down();
    PrincipalRefuse.wait();
    ApresRefusDuPrincipal = StatutXi;
    XiLiberer(Y);
  });
  ThreadPositionne.wait();
  TypeEssai Double;
  Double.Ident = 1;
  XiAjouterArticle(X, &Double);
  PrincipalRefuse.count_down();
  Autre.join();
  EXPECT_EQ(AvantPremierAppel, 0);
  EXPECT_EQ(ApresRefusDuPrincipal, 2);
  EXPECT_EQ(StatutXi, -2);
}

}  // namespace
}  // namespace grd

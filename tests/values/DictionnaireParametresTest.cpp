#include "values/DictionnaireParametres.h"

#include <gtest/gtest.h>

#include <tuple>

#include "framework/RamasseMiettes.h"
#include "framework/Resultat.h"
#include "platform/Exceptions.h"
#include "values/PortsMoteur.h"

namespace grd {
namespace {

int Detruits = 0;
class TTemoin : public TObject {
 public:
  ~TTemoin() override { ++Detruits; }
};

template <class P, class V>
P* Parametre(const std::string& Nom, V Valeur) {
  auto* p = Creer<P>(Nom, false);
  p->SetValeur(Valeur);
  return p;
}

class DictionnaireParametres : public ::testing::Test {
 protected:
  void SetUp() override {
    Detruits = 0;
    D.reset(Creer<TDictionnaireParametres>());
    for (TCustomParametre* p : std::initializer_list<TCustomParametre*>{
             Parametre<TParametreBooleen>("GSAM", true), Parametre<TParametreInteger>("SAM", -4),
             Parametre<TParametreCardinal>("Code", 7u), Parametre<TParametreString>("", std::string("élève")),
             Parametre<TParametreDateTime>("Jour", 45000.5)})
      D->Associer(p->GetNom(), p);
  }
  void TearDown() override {
    D.reset();
    TSingletonRamasseMiettes::Collecter();
  }
  Possede<TDictionnaireParametres> D;
};

TEST_F(DictionnaireParametres, LecturesParNomEtType) {
  bool b = false;
  Integer i = 0;
  Cardinal c = 0;
  std::string s;
  TDateTime j = 0;
  EXPECT_TRUE(D->LireBooleen("GSAM", b));
  EXPECT_TRUE(D->LireInteger("SAM", i));
  EXPECT_TRUE(D->LireCardinal("Code", c));
  EXPECT_TRUE(D->LireChaine("", s));  // the empty name is a name
  EXPECT_TRUE(D->LireDateTime("Jour", j));
  EXPECT_EQ(std::make_tuple(b, i, c, s, j), std::make_tuple(true, -4, 7u, std::string("élève"), 45000.5));
  EXPECT_TRUE(D->ValeurBooleen("GSAM"));
  EXPECT_EQ(D->ValeurCardinal("Code"), 7u);
  EXPECT_EQ(D->ValeurChaine(""), "élève");
  EXPECT_EQ(D->ValeurDateTime("Jour"), 45000.5);
  EXPECT_EQ(D->Parametre("SAM")->GetNom(), "SAM");
  EXPECT_EQ(D->Parametre("sam"), nullptr);  // names are case-sensitive

  // An absent name: false and the variable untouched.
  c = 12345;
  EXPECT_FALSE(D->LireCardinal("Absent", c));
  EXPECT_EQ(c, 12345u);
  b = true;
  EXPECT_FALSE(D->LireBooleen("code", b));
  EXPECT_TRUE(b);
}

TEST_F(DictionnaireParametres, NomInconnuEtMauvaisType) {
  const Integer Avant = D->GetNombre();
  try {
    D->ValeurCardinal("Absent");
    ADD_FAILURE() << "aucune exception";
  } catch (const EExceptionLectureFichier& e) {
    ASSERT_NE(e.GetResultat(), nullptr);
    EXPECT_EQ(e.GetResultat()->GetMessage(), "Nom de paramètres inconnu");
    EXPECT_TRUE(e.GetResultat()->EstErreur());
  }
  for (auto Lire : std::initializer_list<void (*)(TDictionnaireParametres&)>{
           [](TDictionnaireParametres& d) { d.ValeurBooleen("x"); },
           [](TDictionnaireParametres& d) { d.ValeurChaine("x"); },
           [](TDictionnaireParametres& d) { d.ValeurDateTime("x"); }})
    EXPECT_THROW(Lire(*D), EExceptionLectureFichier);
  EXPECT_EQ(D->GetNombre(), Avant);

  // A name held by another class of parameter, or by an object that is not
  // a parameter: the invalid-cast error.
  bool b = false;
  EXPECT_THROW(D->LireBooleen("Code", b), EInvalidCast);
  EXPECT_THROW(D->ValeurCardinal("SAM"), EInvalidCast);
  Integer i = 0;
  EXPECT_THROW(D->LireInteger("Code", i), EInvalidCast);
  D->Associer("Intrus", Creer<TTemoin>());
  EXPECT_THROW(D->Parametre("Intrus"), EInvalidCast);
  EXPECT_THROW(D->ValeurChaine("Intrus"), EInvalidCast);
}

TEST_F(DictionnaireParametres, LibererLeDictionnaireLibereSesParametres) {
  auto* Objet = Creer<TParametreObject>(std::string("Objet"), false);
  Objet->SetPossedeValeur(true);
  Objet->SetValeur(Creer<TTemoin>());
  D->Associer(Objet->GetNom(), Objet);
  D->Associer("Nu", Creer<TTemoin>());
  D.reset();
  EXPECT_EQ(Detruits, 2);  // the object owned by a parameter, and the plain one
}

}  // namespace
}  // namespace grd

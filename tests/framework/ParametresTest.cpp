#include "framework/Parametres.h"

#include <gtest/gtest.h>

#include "framework/FormateurJetons.h"
#include "framework/RamasseMiettes.h"
#include "framework/Traceur.h"

namespace grd {
namespace {

using test::TFormateurJetons;

int DetruitsParametres = 0;
class TTemoinParametres : public TObject {
  GRD_CLASSE(TTemoinParametres, TObject)
 public:
  ~TTemoinParametres() override { ++DetruitsParametres; }
};
GRD_DEFINIR_CLASSE(TTemoinParametres)

class Parametres : public ::testing::Test {
 protected:
  void SetUp() override {
    DetruitsParametres = 0;
    InitialiserModuleParametres();
  }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(Parametres, CreerAvecUneValeur) {
  auto* p = Creer<TParametreString>("élève");
  EXPECT_EQ(p->GetValeur(), "élève");
  EXPECT_EQ(p->GetNom(), "");
  EXPECT_FALSE(p->GetPossedeValeur());
  EXPECT_EQ(p->GetEntierAssocie(), 0);
  EXPECT_TRUE(p->GetTemporaire());  // the collector frees it
  void* Adresse = nullptr;
  EXPECT_TRUE(p->AdresseValeur(Adresse));
  *static_cast<std::string*>(Adresse) = "x";
  EXPECT_EQ(p->GetValeur(), "x");
  EXPECT_EQ(p->ClassName(), "TParametreString");
}

TEST_F(Parametres, ProprieteDeLObjetValeur) {
  {  // owning: the old object goes on SetValeur, the last one with the parameter
    Possede<TParametreObject> p(Creer<TParametreObject>(std::string("p"), false));
    p->SetPossedeValeur(true);
    TObject* a = Creer<TTemoinParametres>();
    p->SetValeur(a);
    p->SetValeur(a);  // the very object held: kept, not freed under itself
    EXPECT_EQ(DetruitsParametres, 0);
    p->SetValeur(Creer<TTemoinParametres>());
    EXPECT_EQ(DetruitsParametres, 1);
  }
  EXPECT_EQ(DetruitsParametres, 2);
  {  // not owning: nothing is freed
    DetruitsParametres = 0;
    Possede<TTemoinParametres> a(Creer<TTemoinParametres>()), b(Creer<TTemoinParametres>());
    {
      Possede<TParametreObject> p(Creer<TParametreObject>(std::string("p"), false));
      p->SetValeur(a.get());
      p->SetValeur(b.get());
    }
    EXPECT_EQ(DetruitsParametres, 0);
  }
}

TEST_F(Parametres, CopierEntreParametres) {
  Possede<TParametreInteger> Source(Creer<TParametreInteger>(std::string("Source"), false));
  Source->SetValeur(42);
  Source->SetPossedeValeur(true);
  Source->SetEntierAssocie(9);
  Possede<TParametreInteger> Copie(Creer<TParametreInteger>(std::string("Copie"), false));
  Copie->Copier(Source.get());
  EXPECT_EQ(Copie->GetNom(), "Source");
  EXPECT_TRUE(Copie->GetPossedeValeur());
  EXPECT_EQ(Copie->GetValeur(), 42);

  // Another stamp: the invalid-cast error, and nothing changes.
  Possede<TParametreCardinal> Autre(Creer<TParametreCardinal>(std::string("Autre"), false));
  Autre->SetValeur(7);
  EXPECT_THROW(Autre->Copier(Source.get()), EInvalidCast);
  EXPECT_EQ(Autre->GetNom(), "Autre");
  EXPECT_EQ(Autre->GetValeur(), 7u);
}

TEST_F(Parametres, UneCopieNePossedePasLObjet) {
  {
    Possede<TParametreObject> Source(Creer<TParametreObject>(std::string("s"), false));
    Source->SetPossedeValeur(true);
    Source->SetValeur(Creer<TTemoinParametres>());
    Possede<TParametreObject> Copie(Creer<TParametreObject>(std::string("c"), false));
    Copie->SetPossedeValeur(true);
    Copie->SetValeur(Creer<TTemoinParametres>());
    Copie->Copier(Source.get());
    EXPECT_EQ(DetruitsParametres, 1);  // the copy's own object, which it owned
    EXPECT_EQ(Copie->GetValeur(), Source->GetValeur());
    EXPECT_FALSE(Copie->GetPossedeValeur());
    Copie->Copier(Copie.get());  // onto itself: nothing changes
    EXPECT_EQ(Copie->GetValeur(), Source->GetValeur());
  }
  EXPECT_EQ(DetruitsParametres, 2);  // the shared object once, by its owner
}

TEST_F(Parametres, FormeSerialisee) {
  Possede<TParametreSingle> p(Creer<TParametreSingle>(std::string("Taux"), false));
  p->SetValeur(0.1f);
  p->SetEntierAssocie(-3);
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->EcrireObjet(p.get(), FormatDe<TFSComplet>());
  f->EcrireObjet(p.get(), FormatDe<TFSElements>());
  const std::vector<std::string> Attendus = {"S:TPARAMETRESINGLE", "B:0", "S:Taux", "B:0", "I:-3", "D:0.10000000149011612",
                                             "S:TPARAMETRESINGLE", "D:0.10000000149011612"};
  EXPECT_EQ(f->Jetons, Attendus);

  Possede<TObject> Complet(f->LireObjet(FormatDe<TFSComplet>()));
  auto* Lu = dynamic_cast<TParametreSingle*>(Complet.get());
  ASSERT_NE(Lu, nullptr);
  EXPECT_EQ(Lu->GetValeur(), 0.1f);  // a Single travels as a Double and comes back whole
  EXPECT_EQ(Lu->GetNom(), "Taux");
  EXPECT_EQ(Lu->GetEntierAssocie(), -3);
  EXPECT_FALSE(Lu->GetTemporaire());
  Possede<TObject> Elements(f->LireObjet(FormatDe<TFSElements>()));
  EXPECT_EQ(dynamic_cast<TParametreSingle*>(Elements.get())->GetValeur(), 0.1f);
}

TEST_F(Parametres, LireRemplaceLObjetPossede) {
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->EcrireObjet(nullptr, FormatDe<TFSComplet>());
  Possede<TParametreObject> p(Creer<TParametreObject>(std::string("p"), false));
  p->SetPossedeValeur(true);
  p->SetValeur(Creer<TTemoinParametres>());
  p->DeserialiserValeur(*f, FormatDe<TFSComplet>());
  EXPECT_EQ(p->GetValeur(), nullptr);
  EXPECT_EQ(DetruitsParametres, 1);
  // A failed read leaves the value in place.
  p->SetValeur(Creer<TTemoinParametres>());
  EXPECT_THROW(p->DeserialiserValeur(*f, FormatDe<TFSComplet>()), EReadError);
  EXPECT_NE(p->GetValeur(), nullptr);
}

TEST_F(Parametres, UnObjetLuEtPossedeQuitteLeRamasseMiettes) {
  // The stream says both "owned by the parameter" and "temporary": the
  // parameter wins, so the object is freed once.
  Possede<TFormateurJetons> f(Creer<TFormateurJetons>());
  f->Jetons = {"S:TPARAMETREOBJECT", "B:0", "S:p", "B:1", "I:0",
               "S:TPARAMETREINTEGER", "B:1", "S:x", "B:0", "I:0", "I:5"};
  {
    Possede<TObject> Lu(f->LireObjet(FormatDe<TFSComplet>()));
    auto* p = dynamic_cast<TParametreObject*>(Lu.get());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->GetPossedeValeur());
    auto* Valeur = dynamic_cast<TParametreInteger*>(p->GetValeur());
    ASSERT_NE(Valeur, nullptr);
    EXPECT_FALSE(Valeur->GetTemporaire());
    TSingletonRamasseMiettes::Collecter();
    EXPECT_EQ(Valeur->GetValeur(), 5);
  }
}

TEST_F(Parametres, TracerLaValeur) {
  Possede<TTraceurTexte> t(Creer<TTraceurTexte>());
  Possede<TParametreCardinal> p(Creer<TParametreCardinal>(std::string("Code"), false));
  p->SetValeur(12);
  EXPECT_EQ(p->TracerProprietes(t.get()), "CARDINAL\r\n  Valeur = 12\r\n");
  p->SetTraceActive(false);
  EXPECT_EQ(p->TracerProprietes(t.get()), "");
}

TEST_F(Parametres, ChaqueTypeConnaitSonParametre) {
  struct Cas {
    TClass Classe;
    const char* Type;
  } Table[] = {
      {TParametreObject::ClasseStatique(), "TOBJECT"},     {TParametreBooleen::ClasseStatique(), "BOOLEAN"},
      {TParametreCardinal::ClasseStatique(), "CARDINAL"},  {TParametreDuree::ClasseStatique(), "TypeDureeStockee"},
      {TParametreInt64::ClasseStatique(), "INT64"},        {TParametreInteger::ClasseStatique(), "INTEGER"},
      {TParametreReal::ClasseStatique(), "REAL"},          {TParametreSingle::ClasseStatique(), "SINGLE"},
      {TParametreString::ClasseStatique(), "STRING"},      {TParametreDateTime::ClasseStatique(), "TDateTime"},
      {TParametreInterface::ClasseStatique(), "IINTERFACE"}, {TParametreClass::ClasseStatique(), "TCLASS"},
  };
  TSingletonMetaInfo::TVerrou Verrou;
  for (const Cas& c : Table) {
    IPtr<IMetaInfo> M;
    static_cast<const TClasseParametre*>(c.Classe)->MetaInfo(M);
    ASSERT_TRUE(M);
    EXPECT_EQ(M->Nom(), c.Classe->NomMajuscule());
    IPtr<IAvecMetaInfoTypeDonnee> VersType;
    ASSERT_TRUE(Supports(M, VersType)) << c.Type;
    IPtr<IMetaInfo> Type;
    VersType->MetaInfoTypeDonnee(Type);
    ASSERT_TRUE(Type) << c.Type;
    EXPECT_EQ(Type->Nom(), c.Type);
    IPtr<IAvecClasseParametre> VersClasse;
    ASSERT_TRUE(Supports(Type, VersClasse)) << c.Type;
    IPtr<IMetaInfo> Classe;
    VersClasse->MetaInfoClasseParametre(Classe);
    EXPECT_EQ(Classe, M) << c.Type;
    // Made by name, through the instantiator: named, not temporary.
    IPtr<IInstanciateurParametre> Instanciateur;
    ASSERT_TRUE(Supports(M, Instanciateur));
    Possede<TCustomParametre> p(Instanciateur->Creer("Nom", false));
    EXPECT_EQ(p->ClassType(), c.Classe);
    EXPECT_EQ(p->GetNom(), "Nom");
    EXPECT_FALSE(p->GetTemporaire());
  }
}

}  // namespace
}  // namespace grd

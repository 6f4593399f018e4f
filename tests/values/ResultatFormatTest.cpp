// The byte form of results, errors and property-based objects through the
// binary formatter. The expected bytes are worked out by hand from the
// layout: a name is an Int32 byte count then UTF-8 bytes, a Boolean one
// byte, Integer and Cardinal four bytes little-endian.
#include <gtest/gtest.h>

#include "AideFormat.h"

#include "framework/RamasseMiettes.h"
#include "framework/Resultat.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

class ResultatFormat : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserModuleResultat(); }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(ResultatFormat, ErreurX) {
  struct Cas {
    TFormat Format;
    const char* Octets;
  } Table[] = {
      // name "TERREUR", Temporaire, then LeMessage alone, then no sub-result
      {FormatDe<TFSElements>(), "07 00 00 00 54 45 52 52 45 55 52 01 01 00 00 00 78 00 00 00 00"},
      // the parameter whole: its Temporaire, Nom "LeMessage", PossedeValeur,
      // EntierAssocie, then its value
      {FormatDe<TFSComplet>(),
       "07 00 00 00 54 45 52 52 45 55 52 01 "
       "00 09 00 00 00 4C 65 4D 65 73 73 61 67 65 00 00 00 00 00 01 00 00 00 78 "
       "00 00 00 00"},
  };
  for (const Cas& c : Table) {
    TFlux t;
    IPtr<IResultat> e(Creer<TErreur>("x"));
    t.F->EcrireObjetAvecFormat(e.get(), c.Format);
    EXPECT_EQ(t.Contenu(), c.Octets);

    t.Flux->SetPosition(0);
    IPtr<IInterface> Lu;
    t.F->LireInterface(c.Format, Lu);
    IPtr<IResultat> r;
    ASSERT_TRUE(Supports(Lu, r));
    EXPECT_EQ(r->GetMessage(), "x");
    EXPECT_TRUE(r->EstErreur());
    EXPECT_EQ(t.Flux->Restant(), 0);
  }
}

class TCodes : public TSerializable {
  GRD_CLASSE(TCodes, TSerializable)
  GRD_PROPRIETES({"Code", &InfoTypeCardinal, 0}, {"CodeSecondaire", &InfoTypeCardinal, 1},
                 {"Numero", &InfoTypeCardinal, 2})
 public:
  using TSerializable::TSerializable;
};
GRD_DEFINIR_CLASSE(TCodes)

TEST_F(ResultatFormat, CodesEnElements) {
  Possede<TCodes> o(Creer<TCodes>(false, nullptr, false));
  o->SetParametreCardinal(0, 0x01020304);
  o->SetParametreCardinal(1, 0xFFFFFFFF);
  o->SetParametreCardinal(2, 5);
  TFlux t;
  t.F->EcrireObjet(o.get(), FormatDe<TFSElements>());
  EXPECT_EQ(t.Contenu(), "06 00 00 00 54 43 4F 44 45 53 00 04 03 02 01 FF FF FF FF 05 00 00 00");
}

TEST_F(ResultatFormat, ArbreATroisNiveaux) {
  TFlux t;
  {
    Possede<TResultat> Racine(Creer<TResultat>(false, nullptr, false));
    TErreur* n1 = Creer<TErreur>("n1");
    TErreur* n11 = Creer<TErreurAnnulation>("n1.1");
    n11->Ajouter(Creer<TErreur>("n1.1.1"));
    n1->Ajouter(n11);
    Racine->Ajouter(n1);
    Racine->Ajouter(Creer<TErreur>("n2"));
    t.F->EcrireObjet(Racine.get(), FormatDe<TFSElements>());
  }
  const std::string Ecrit = t.Flux->Octets();
  // "TRESULTAT", not temporary, no property, two sub-results; then the first
  // one, taken over by its parent and so no longer temporary.
  EXPECT_EQ(Hexa(Ecrit.substr(0, 31)),
            "09 00 00 00 54 52 45 53 55 4C 54 41 54 00 02 00 00 00 "
            "07 00 00 00 54 45 52 52 45 55 52 00 02");

  t.Flux->SetPosition(0);
  Possede<TObject> Lu(t.F->LireObjet(FormatDe<TFSElements>()));
  auto* r = dynamic_cast<TResultat*>(Lu.get());
  ASSERT_NE(r, nullptr);
  IResultats Tous = r->GetTousLesResultats();
  ASSERT_EQ(Tous.size(), 4u);
  EXPECT_EQ(Tous[0]->GetMessage(), "n1");
  EXPECT_EQ(Tous[1]->GetMessage(), "n1.1");
  EXPECT_TRUE(Tous[1]->EstAnnulation());
  EXPECT_EQ(Tous[2]->GetMessage(), "n1.1.1");
  EXPECT_EQ(Tous[3]->GetMessage(), "n2");
  EXPECT_EQ(r->NombreResultats(), 2);

  // Written again, the copy gives the same bytes.
  TFlux Encore;
  Encore.F->EcrireObjet(r, FormatDe<TFSElements>());
  EXPECT_EQ(Encore.Flux->Octets(), Ecrit);
}

TEST_F(ResultatFormat, ExceptionSansResultatGardeSonMessage) {
  TFlux t;
  EResultat e("Échec");
  t.F->EcrireObjetAvecFormat(static_cast<IExceptionResultat*>(&e), FormatDe<TFSComplet>());
  EXPECT_EQ(t.Contenu(),
            "09 00 00 00 45 52 45 53 55 4C 54 41 54 "  // ERESULTAT
            "06 00 00 00 C3 89 63 68 65 63 "           // Échec
            "03 00 00 00 4E 49 4C");                   // NIL
  t.Flux->SetPosition(0);
  Possede<TObject> Lu(t.F->LireObjet(FormatDe<TFSComplet>()));
  auto* l = dynamic_cast<EResultat*>(Lu.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Message, "Échec");
  EXPECT_EQ(l->GetResultat(), nullptr);
}

TEST_F(ResultatFormat, ExceptionAvecResultat) {
  TFlux t;
  {
    TErreur* Erreur = Creer<TErreur>("refusé");
    Erreur->Ajouter(Creer<TErreur>("cause"));
    try {
      Erreur->Lever();
      ADD_FAILURE() << "aucune exception levée";
    } catch (EResultat& e) {
      t.F->EcrireObjetAvecFormat(static_cast<IExceptionResultat*>(&e), FormatDe<TFSComplet>());
    }
  }
  t.Flux->SetPosition(0);
  Possede<TObject> Lu(t.F->LireObjet(FormatDe<TFSComplet>()));
  auto* l = dynamic_cast<EResultat*>(Lu.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->ClassType(), EResultat::ClasseStatique());
  EXPECT_EQ(l->Message, "refusé");
  ASSERT_NE(l->GetResultat(), nullptr);
  EXPECT_EQ(l->GetResultat()->GetTousLesResultats().size(), 1u);
  EXPECT_EQ(t.Flux->Restant(), 0);
}

}  // namespace
}  // namespace grd

// The byte form of the ordered number sets through the binary formatter:
// the class name (an Int32 byte count then its bytes), the Int32 count, then
// each value as a 4-byte Cardinal, little-endian; no Temporaire flag.
#include <gtest/gtest.h>

#include "AideFormat.h"

#include "framework/RamasseMiettes.h"
#include "framework/TableauIndices.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

std::string OctetsTableauIndicesFormat(std::initializer_list<int> Liste) {
  std::string r;
  for (int o : Liste) r += static_cast<char>(o);
  return r;
}

const std::string NomClasse = "0F 00 00 00 54 54 41 42 4C 45 41 55 49 4E 44 49 43 45 53";

class TableauIndicesFormat : public ::testing::Test {
 protected:
  // Registered by name, as at start-up: a reader meets the class before any
  // local use of it.
  void SetUp() override { InitialiserModuleTableauIndices(); }
  void TearDown() override { TSingletonRamasseMiettes::Collecter(); }
};

TEST_F(TableauIndicesFormat, OctetsSansTemporaire) {
  TFlux t;
  Possede<TTableauIndices> a(Creer<TTableauIndices>(true, nullptr, false));  // temporary: still not written
  a->SetTemporaire(false);
  a->Ajouter(2);
  a->Ajouter(1);
  a->Serialiser(*t.F, nullptr);
  EXPECT_EQ(t.Contenu(), "02 00 00 00 01 00 00 00 02 00 00 00");

  TFlux Cadre;
  Cadre.F->EcrireObjet(a.get(), nullptr);
  EXPECT_EQ(Cadre.Contenu(), NomClasse + " 02 00 00 00 01 00 00 00 02 00 00 00");
  auto Lu = Cadre.Relire<TTableauIndices>();
  ASSERT_TRUE(Lu);
  EXPECT_EQ(Lu->GetNombreElements(), 2);
  EXPECT_EQ(Lu->GetIndice(2), 2u);
  EXPECT_FALSE(Lu->GetTemporaire());
}

TEST_F(TableauIndicesFormat, AllerRetour) {
  struct Cas {
    Integer Nombre, Increment, TailleLue;
  };
  // The capacity read is the count rounded up to the increment.
  for (const Cas& c : {Cas{20, 16, 32}, Cas{0, 16, 0}, Cas{16, 16, 16}, Cas{3, 5, 5}}) {
    TFlux t;
    Possede<TTableauIndices> a(Creer<TTableauIndices>(16));
    for (Integer i = 0; i < c.Nombre; ++i) a->AjouterEnFin(0xFFFFFFF0u + static_cast<Cardinal>(i) * 7);
    a->Serialiser(*t.F, nullptr);
    t.Flux->SetPosition(0);
    Possede<TTableauIndices> Lu(Creer<TTableauIndices>(c.Increment));
    Lu->AjouterEnFin(99);  // emptied first
    Lu->Deserialiser(*t.F, nullptr);
    EXPECT_EQ(t.Flux->Restant(), 0);
    EXPECT_EQ(Lu->GetTaille(), c.TailleLue) << c.Nombre;
    EXPECT_EQ(Lu->GetNombreElements(), c.Nombre);
    TCardinalDynArray Attendu, Obtenu;
    a->VersTableau(Attendu);
    Lu->VersTableau(Obtenu);
    EXPECT_EQ(Obtenu, Attendu);
    if (c.Nombre == 0) {
      EXPECT_EQ(Lu->GetElements(), nullptr);
    }
  }
  // A set created with no increment reads with 16.
  TFlux t(OctetsTableauIndicesFormat({1, 0, 0, 0, 5, 0, 0, 0}));
  Possede<TTableauIndices> z(Creer<TTableauIndices>(0));
  z->Deserialiser(*t.F, nullptr);
  EXPECT_EQ(z->GetIncrement(), 16);
  EXPECT_EQ(z->GetTaille(), 16);
}

TEST_F(TableauIndicesFormat, NombreHostileRefuse) {
  // A count beyond the bytes left, or negative, is refused before anything
  // is allocated.
  for (const std::string& Contenu : {OctetsTableauIndicesFormat({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}), OctetsTableauIndicesFormat({3, 0, 0, 0, 1, 0}),
                                     OctetsTableauIndicesFormat({0xFF, 0xFF, 0xFF, 0xFF})}) {
    TFlux t(Contenu);
    Possede<TTableauIndices> Lu(Creer<TTableauIndices>(16));
    EXPECT_THROW(Lu->Deserialiser(*t.F, nullptr), EReadError) << Hexa(Contenu);
    EXPECT_EQ(Lu->GetNombreElements(), 0);
    EXPECT_EQ(Lu->GetTaille(), 0);
  }
  // Enough bytes for the count but not for the values: the formatter's
  // error goes through.
  TFlux t(OctetsTableauIndicesFormat({2, 0, 0, 0, 1, 0, 0, 0, 2, 0}));
  Possede<TTableauIndices> Lu(Creer<TTableauIndices>(16));
  EXPECT_THROW(Lu->Deserialiser(*t.F, nullptr), EReadError);
}

}  // namespace
}  // namespace grd

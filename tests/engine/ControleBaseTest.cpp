#include "engine/ControleBase.h"

#include <gtest/gtest.h>

#include "engine/SessionTravail.h"

namespace grd {
namespace {

TEST(ControleBase, ControleursDuProgramme) {
  InitialiserModuleControleBase();
  EXPECT_NE(EvtControleBase1(), 0);
  EXPECT_NE(EvtControleBase1(), EvtControleBase2());
  struct TCas {
    TFabriqueControleBase Fabrique;
    std::string Extension;
  };
  const std::vector<TCas> Cas = {
      {FabriqueControleBase<TGrdNetControleBaseAvecParametres>(), ".grd"},
      {FabriqueControleBase<TGrdNetControleBaseCarnelisAvecParametres>(), ".npr"},
  };
  for (const auto& c : Cas) {
    Possede<TNetBase> Base(Creer<TNetBase>(1, FabriqueSessionTravail<TGrdSessionDeTravail>(), c.Fabrique));
    auto* Controle = dynamic_cast<TNetControleBase*>(Base->Controle());
    ASSERT_NE(Controle, nullptr);
    EXPECT_TRUE(Controle->EstControleur());
    EXPECT_EQ(Controle->Extension(), c.Extension);
    IPtr<IControleBase> I;
    ASSERT_EQ(Controle->QueryInterface(IControleBase::IID, reinterpret_cast<void**>(&I)), S_OK);
    EXPECT_FALSE(I->EstOuvert());
    EXPECT_TRUE(I->BaseDisponible());
    // Modifications start disallowed until the owner allows them.
    EXPECT_FALSE(I->Modifier());
    EXPECT_EQ(I->DefinirModifier(true), I.get());
    EXPECT_TRUE(I->Modifier());
    I = nullptr;
  }
}

TEST(ControleBase, DisponibiliteDiteAuClientSeulementQuandElleChange) {
  std::vector<bool> Appels;  // true: start of unavailability
  DefinirIndisponibiliteClient([&](bool Debut) { Appels.push_back(Debut); });
  Possede<TNetControleBase> Controle(Creer<TNetControleBase>(nullptr, nullptr, ".grd"));
  EXPECT_TRUE(Controle->Modifier());
  for (bool v : {true, false, false, true, true}) Controle->DefinirBaseDisponible(v);
  EXPECT_EQ(Appels, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Controle->BaseDisponible());
  DefinirIndisponibiliteClient({});
}

}  // namespace
}  // namespace grd

#include "engine/ControleBase.h"

#include <gtest/gtest.h>

#include "engine/FormatFichierBase.h"
#include "engine/SessionTravail.h"
#include "values/BinaryFormatter.h"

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

// A base given no controller class gets the generic controller, and every
// controller holds the parameter block: a single-file base written in the
// current format has "PARAM" right after its header, and reads back.
TEST(ControleBase, ControleurParDefautPorteLeBlocDesParametres) {
  InitialiserModuleFormatFichierBase();
  InitialiserModuleNetFichier();
  InitialiserModuleControleBase();
  DefinirFabriqueFichierParDefaut(CreerNetFichier);
  Possede<TNetBase> Base(Creer<TNetBase>(1, FabriqueSessionTravail<TNetSessionDeTravail>()));
  Base->CreerBaseVide({}, false);
  auto* Controle = dynamic_cast<TNetControleBase*>(Base->Controle());
  ASSERT_NE(Controle, nullptr);
  EXPECT_EQ(Controle->ClassName(), std::string("TNetControleBase"));
  EXPECT_TRUE(Controle->AvecParametres());

  auto* Bloc = Creer<TBinaryFormatter>(TEncodage::Utf8, false, nullptr, true);
  IPtr<IFormatter> Garde(static_cast<IFormatter*>(Bloc));
  ASSERT_EQ(Controle->Ecrire(Bloc, nullptr), nullptr);
  std::string Octets(static_cast<std::size_t>(Bloc->Flux()->GetSize()), '\0');
  Bloc->Flux()->SetPosition(0);
  Bloc->Flux()->ReadBuffer(Octets.data(), static_cast<Int64>(Octets.size()));
  // Block prefix (4) + header (276) + item count (4), then the tag and an
  // empty body.
  const std::string Param("\x05\0\0\0PARAM\0\0\0\0", 13);
  ASSERT_GE(Octets.size(), 4u + 280u + Param.size());
  EXPECT_EQ(Octets.substr(4 + 280, Param.size()), Param);
  EXPECT_EQ(Octets.size(), 4u + 280u + Param.size());  // no data item, no command

  Bloc->Flux()->SetPosition(0);
  std::vector<std::string> Noms;
  EXPECT_EQ(Controle->Lire(Bloc, &Noms, nullptr), nullptr);
  DefinirFabriqueFichierParDefaut({});
}

}  // namespace
}  // namespace grd

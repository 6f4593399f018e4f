// The base a post-load step works on: while the guard lives the current
// base number answers the base being read, the other numbers the registry's
// bases; the registry's provider comes back afterwards, also when an
// exception passes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/BaseEssaiTrans.h"
#include "engine/PortsBase.h"
#include "values/PortsApplication.h"

namespace grd {
namespace {
namespace base_courante_temporaire_essai {

TEST(BaseCouranteTemporaire, LaBaseLueRepondAuNumeroCourant) {
  essai_trans::TBaseEssaiTrans Registre, Autre, Lue;
  const Integer Ancien = IndexBaseCourante();
  DefinirIndexBaseCourante(0);
  DefinirFournisseurBases([&](Integer i) -> IPortBase* { return i == 0 ? &Registre : i == 1 ? &Autre : nullptr; });
  {
    TBaseCouranteTemporaire Garde(&Lue);
    EXPECT_EQ(BaseDIndexCourant(), &Lue);
    EXPECT_EQ(BaseDIndex(1), &Autre);
  }
  EXPECT_EQ(BaseDIndexCourant(), &Registre);
  try {
    TBaseCouranteTemporaire Garde(&Lue);
    throw std::runtime_error("interrompu");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(BaseDIndexCourant(), &Registre);
  {
    TBaseCouranteTemporaire SansBase(nullptr);
    EXPECT_EQ(BaseDIndexCourant(), &Registre);
  }
  // Without a registry, only the base read answers.
  DefinirFournisseurBases(nullptr);
  {
    TBaseCouranteTemporaire Garde(&Lue);
    EXPECT_EQ(BaseDIndexCourant(), &Lue);
    EXPECT_EQ(BaseDIndex(1), nullptr);
  }
  EXPECT_EQ(BaseDIndexCourant(), nullptr);
  DefinirIndexBaseCourante(Ancien);
}

}  // namespace base_courante_temporaire_essai
}  // namespace
}  // namespace grd

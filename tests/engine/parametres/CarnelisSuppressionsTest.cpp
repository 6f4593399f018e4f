// The teacher-side section's kept deletions: only articles of the base of
// origin are kept, one image per Ident, and a replay deletes, in the kept
// order, the articles still there, through the deletion hook.
#include <gtest/gtest.h>

#include "../BaseEssaiTrans.h"
#include "BaseParametresEssai.h"
#include "engine/CommandesModification.h"
#include "engine/parametres/ParametresCarnelis.h"
#include "framework/RamasseMiettes.h"
#include "platform/Exceptions.h"

namespace grd {
namespace {

using namespace essai_parametres;
using essai_trans::TNetCivilite;
using essai_trans::TypeCivilite;

class CarnelisSuppressionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleParametresBase();
    Base = Creer<TBaseParametresEssai>();
    DefautsAu15Octobre2010(*Base);
    // The table lives in a small transactional base; the section's base
    // finds it by name.
    Devoirs.reset(Creer<TNetCivilite>(&BaseTables, "base.grd", "TNetDevoir", &XDevoirs));
    Devoirs->CreerXi();
    AccesAvant = AccesDonneesBase();
    DefinirAccesDonneesBase({[this](IPortBase* B, std::string_view Nom) -> TCustomNetDonnee* {
                               return B == static_cast<IPortBase*>(Base) && Nom == "TNetDevoir" ? Devoirs.get()
                                                                                               : nullptr;
                             },
                             {}});
    Carnelis.reset(Creer<TParametresCarnelis>(Base));
  }
  void TearDown() override {
    Carnelis.reset();
    DefinirAccesDonneesBase(AccesAvant);
    DefinirSuppressionArticleCarnelis({});
    Devoirs->LibererXi();
    Devoirs.reset();
    Base->Free();
    FinaliserModuleParametresBase();
    TSingletonRamasseMiettes::Collecter();
  }
  std::vector<Cardinal> IdentsKept() {
    std::vector<Cardinal> R;
    if (const auto* L = Carnelis->ArticlesSupprimes().Liste("TNetDevoir"))
      for (const auto& Image : *L) R.push_back(Image->GetIdent());
    return R;
  }

  TBaseParametresEssai* Base = nullptr;
  essai_trans::TBaseEssaiTrans BaseTables;
  Xi<TypeCivilite> XDevoirs;
  Possede<TNetCivilite> Devoirs;
  Possede<TParametresCarnelis> Carnelis;
  TAccesDonneesBase AccesAvant;
};

TEST_F(CarnelisSuppressionsTest, SeulsLesArticlesDOrigineSontRejoues) {
  const Cardinal N1 = Devoirs->Creer(1, "d1"), N2 = Devoirs->Creer(2, "d2"), N3 = Devoirs->Creer(3, "d3");
  ASSERT_NE(N3, 0u);
  Cardinal I1 = 0, I2 = 0, I3 = 0;
  ASSERT_TRUE(Devoirs->IdentDeNumero(N1, I1) && Devoirs->IdentDeNumero(N2, I2) && Devoirs->IdentDeNumero(N3, I3));
  // The base of origin had given up to the second Ident.
  Carnelis->CompteursOrigine().Definir("TNetDevoir", I2);
  Carnelis->MemoriserSuppression("TNetDevoir", N3);  // made in the teacher's base
  EXPECT_TRUE(IdentsKept().empty());
  Carnelis->MemoriserSuppression("TNetDevoir", N2);
  Carnelis->MemoriserSuppression("TNetDevoir", N1);
  EXPECT_EQ(IdentsKept(), (std::vector<Cardinal>{I2, I1}));

  // Announced again before its deletion: the kept image is taken out.
  std::vector<std::string> Chemin;
  BaseTables.GetPublieur().CheminTable(Devoirs.get(), GN_AvantSuppression, Chemin, N1);
  Carnelis->TraiterEvenementTable(*Base, Chemin);
  EXPECT_EQ(IdentsKept(), (std::vector<Cardinal>{I2}));
  Carnelis->MemoriserSuppression("TNetDevoir", N1);

  // Without the services, a replay stops and the images stay.
  EXPECT_THROW(Carnelis->RejouerSuppressions(*Base), Exception);
  EXPECT_EQ(IdentsKept().size(), 2u);

  std::vector<Cardinal> Supprimes;
  DefinirSuppressionArticleCarnelis([&](TNetBase&, std::string_view Table, Cardinal Numero) {
    EXPECT_EQ(Table, "TNetDevoir");
    Supprimes.push_back(Numero);
  });
  Carnelis->RejouerSuppressions(*Base);
  EXPECT_EQ(Supprimes, (std::vector<Cardinal>{N2, N1}));
  // An article no longer in the school base is passed over.
  ASSERT_EQ(Devoirs->SupprimerArticle(N2), nullptr);
  Supprimes.clear();
  Carnelis->RejouerSuppressions(*Base);
  EXPECT_EQ(Supprimes, (std::vector<Cardinal>{N1}));
}

}  // namespace
}  // namespace grd

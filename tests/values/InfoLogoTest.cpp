#include "values/InfoLogo.h"

#include <gtest/gtest.h>

#include <functional>

namespace grd {
namespace {

TypeInfosLogo ExempleInfoLogo() {
  TypeInfosLogo l;
  l.CI = "logo.bmp";
  l.Textes = {"Collège", "Jean Moulin", "", "", ""};
  l.Polices = {"Arial", "Times"};
  l.Couleurs = {1, 2, 3, 4, 5};
  return l;
}

// Every field takes part: a change of any one of them is seen.
TEST(InfoLogo, ChaqueChampCompte) {
  const std::function<void(TypeInfosLogo&)> Changements[] = {
      [](TypeInfosLogo& l) { l.AL = 1; },           [](TypeInfosLogo& l) { l.CI = "LOGO.bmp"; },
      [](TypeInfosLogo& l) { l.TR = -1; },          [](TypeInfosLogo& l) { l.TB = 1; },
      [](TypeInfosLogo& l) { l.ALT = 1; },          [](TypeInfosLogo& l) { l.PR = 1; },
      [](TypeInfosLogo& l) { l.AD = 1; },           [](TypeInfosLogo& l) { l.AC = 1; },
      [](TypeInfosLogo& l) { l.Textes[1] = "JEAN MOULIN"; },
      [](TypeInfosLogo& l) { l.Textes[4] = " "; },  [](TypeInfosLogo& l) { l.Alignements[4] = 2; },
      [](TypeInfosLogo& l) { l.Polices[1] = "times"; },
      [](TypeInfosLogo& l) { l.Hauteurs[0] = 12; }, [](TypeInfosLogo& l) { l.Styles[2] = 1; },
      [](TypeInfosLogo& l) { l.Couleurs[4] = 0; },  [](TypeInfosLogo& l) { l.AT = 1; },
  };
  const TypeInfosLogo Original = ExempleInfoLogo();
  const TypeInfosLogo Copie = Original;
  EXPECT_FALSE(Different(Original, Copie));
  int n = 0;
  for (const auto& Changer : Changements) {
    TypeInfosLogo l = Original;
    Changer(l);
    EXPECT_TRUE(Different(Original, l)) << "changement " << n;
    EXPECT_TRUE(Different(l, Original)) << "changement " << n;
    ++n;
  }
  EXPECT_EQ(NombreParametresLogo, 36);
}

}  // namespace
}  // namespace grd

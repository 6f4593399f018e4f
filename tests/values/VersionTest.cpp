#include "values/Version.h"

#include <gtest/gtest.h>

#include <functional>

#include <cstring>
#include <vector>

namespace grd {
namespace {

TypeVersion Version(Cardinal A, Cardinal B, Cardinal C, Cardinal D, const char* Nom = "") {
  TypeVersion V;
  V.Nom = Nom;
  V.Numeros[0] = A;
  V.Numeros[1] = B;
  V.Numeros[2] = C;
  V.Numeros[3] = D;
  return V;
}

TEST(Version, Comparisons) {
  constexpr Cardinal Max = 4294967295u;
  const Cardinal Liste11[3] = {11, 0, 0};
  struct Cas {
    const char* Nom;
    bool Obtenu;
    bool Attendu;
  };
  const std::vector<Cas> Cas_ = {
      {"10.0.3.8 < 11.0.0", VersionInferieure(Version(10, 0, 3, 8), Liste11, 2), true},
      {"11.0.0.2 not < 11.0.0: 4th not compared", VersionInferieure(Version(11, 0, 0, 2), {11, 0, 0}), false},
      {"11.0.5.0 not < 11.0", VersionInferieure(Version(11, 0, 5, 0), {11, 0}), false},
      {"empty list", VersionInferieure(Version(1, 0, 0, 0), Liste11, -1), false},
      {"11.0.0.0 not > 11.0.0.0", VersionSuperieureNumeros(Version(11, 0, 0, 0), 11, 0, 0, 0), false},
      {"11.0.0.1 > 11.0.0.0", VersionSuperieureNumeros(Version(11, 0, 0, 1), 11, 0, 0, 0), true},
      {"unsigned: max > 1", VersionSuperieureNumeros(Version(Max, 0, 0, 0), 1, 0, 0, 0), true},
      {"unsigned: max not < 1", VersionInferieureNumeros(Version(Max, 0, 0, 0), 1, 0, 0, 0, 1), false},
      {"unsigned: 1 < max", VersionInferieureNumeros(Version(1, 0, 0, 0), Max, 0, 0, 0, 4), true},
      {"first number decides", VersionInferieureNumeros(Version(2, 0, 0, 0), 1, 9, 9, 9, 4), false},
      {"N = 0", VersionInferieureNumeros(Version(1, 0, 0, 0), 2, 0, 0, 0, 0), false},
      {"N > 4 held to 4", VersionInferieureA(Version(1, 2, 3, 4), Version(1, 2, 3, 5), 9), true},
      {"V1 < V2 over 3", VersionInferieureA(Version(1, 2, 3, 4), Version(1, 2, 3, 5), 3), false},
      {"V1 < V2, N = 0", VersionInferieureA(Version(1, 0, 0, 0), Version(2, 0, 0, 0), 0), false},
      {"<= when equal", VersionInferieureOuEgale(Version(11, 0, 5, 0), {11, 0}), true},
      {"<= when greater", VersionInferieureOuEgale(Version(11, 1, 0, 0), {11, 0}), false},
      {"<= empty list", VersionInferieureOuEgale(Version(0, 0, 0, 0), Liste11, -1), false},
      {"<=A equal over 2", VersionInferieureOuEgaleA(Version(3, 4, 9, 9), Version(3, 4, 0, 0), 2), true},
      {"<=A N = 0", VersionInferieureOuEgaleA(Version(1, 0, 0, 0), Version(1, 0, 0, 0), 0), false},
      {"<= numbers", VersionInferieureOuEgaleNumeros(Version(1, 2, 3, 4), 1, 2, 3, 4, 4), true},
      {"<= numbers N = 0", VersionInferieureOuEgaleNumeros(Version(1, 2, 3, 4), 1, 2, 3, 4, 0), false},
      {"equal over 3", VersionEgale(Version(11, 0, 0, 7), {11, 0, 0}), true},
      {"not equal over 4", VersionEgale(Version(11, 0, 0, 7), {11, 0, 0, 0}), false},
      {"equal, empty list", VersionEgale(Version(0, 0, 0, 0), Liste11, -1), false},
      {"equal over 1", VersionsEgales(Version(5, 1, 0, 0), Version(5, 2, 0, 0), 1), true},
      {"equal over 2", VersionsEgales(Version(5, 1, 0, 0), Version(5, 2, 0, 0), 2), false},
      {"equal, N = 0", VersionsEgales(Version(5, 1, 0, 0), Version(5, 1, 0, 0), 0), false},
  };
  for (const Cas& c : Cas_) EXPECT_EQ(c.Obtenu, c.Attendu) << c.Nom;
}

TEST(Version, Text) {
  const TypeVersion V = Version(1, 2, 3, 4, "Produit Réseau");
  EXPECT_EQ(TexteVersion(V, true, 4), "Produit Réseau Version 1.2.3.4");
  EXPECT_EQ(TexteVersion(V, false, 4), "1.2.3.4");
  EXPECT_EQ(TexteVersion(V, false, 2), "1.2");
  EXPECT_EQ(TexteVersion(V, true, 0, "Version"), "Produit Réseau Version ");
  EXPECT_EQ(TexteVersion(Version(1, 2, 3, 4), true, 3), "1.2.3");  // no name, no word
  EXPECT_EQ(TexteVersion(Version(4294967295u, 0, 0, 0), false, 1), "4294967295");
  std::string Texte = "old";
  TexteVersion(V, true, 1, Texte, "Mot");
  EXPECT_EQ(Texte, "Produit Réseau Mot 1");
}

TEST(Version, StoredBytes) {
  static_assert(sizeof(TypeVersion) == 272);
  Byte Octets[272];
  std::memset(Octets, 0xFF, sizeof Octets);
  TypeVersion V = Version(1, 2, 3, 4, "Réseau");
  InitialiserVersion(V);
  V.EcrireOctets(Octets);
  for (Byte b : Octets) ASSERT_EQ(b, 0);

  V = Version(0x01020304, 2, 3, 0xFFFFFFFE, "Né");
  V.EcrireOctets(Octets);
  EXPECT_EQ(Octets[0], 2);
  EXPECT_EQ(Octets[1], 'N');
  EXPECT_EQ(Octets[2], 0xE9);  // the name is Windows-1252
  EXPECT_EQ(Octets[3], 0);
  const Byte Numeros[16] = {4, 3, 2, 1, 2, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(Octets + 256, Numeros, 16), 0);

  const TypeVersion Lu = TypeVersion::LireOctets(Octets);
  EXPECT_EQ(Lu.Nom.GetValeur(), "Né");
  EXPECT_TRUE(VersionsEgales(Lu, V, 4));
}

// A version filled field by field in a function that may also return another
// one: GCC 12 at -O1 lost the first two numbers here through its scalar
// replacement of aggregates; the build turns that pass off.
struct TSourceVersion {
  std::function<TypeVersion()> Autre;
  Cardinal Construction = 5;
};
TSourceVersion& SourceVersion() {
  static TSourceVersion S;
  return S;
}
[[gnu::noinline]] TypeVersion VersionParChamps() {
  if (SourceVersion().Autre) return SourceVersion().Autre();
  TypeVersion V{};
  V.Nom = "Gradalis";
  V.Numeros[0] = 11;
  V.Numeros[1] = 0;
  V.Numeros[2] = 1;
  V.Numeros[3] = SourceVersion().Construction;
  return V;
}

TEST(Version, RempliChampParChampDansUneFonctionADeuxRetours) {
  TypeVersion V = VersionParChamps();
  EXPECT_EQ(V.Numeros[0], 11u);
  EXPECT_EQ(V.Numeros[1], 0u);
  EXPECT_EQ(V.Numeros[2], 1u);
  EXPECT_EQ(V.Numeros[3], 5u);
  EXPECT_EQ(V.Nom.GetValeur(), "Gradalis");
}

}  // namespace
}  // namespace grd

#include "values/ArrayOfDomaineJour.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"
#include "values/FormateurTexte.h"

namespace grd {
namespace {

std::string OctetsDomaineJour(std::initializer_list<int> Liste) {
  std::string r;
  for (int o : Liste) r += static_cast<char>(o);
  return r;
}

struct ArrayOfDomaineJour : ::testing::Test {
  void SetUp() override { InitialiserModuleArrayOfDomaineJour(); }
  // Never temporary, whatever the constructor is told.
  Possede<TFixedArrayOfDomaineJour> Jours{Creer<TFixedArrayOfDomaineJour>(true, nullptr, false)};
};

TEST_F(ArrayOfDomaineJour, JoursParMois) {
  EXPECT_FALSE(Jours->GetTemporaire());
  Jours->AjouterJour(2, 29);
  EXPECT_TRUE(Jours->ContientJour(2, 29));
  EXPECT_FALSE(Jours->ContientJour(2, 28));
  EXPECT_EQ(Jours->GetDomaine(1), 1u << 29);
  Jours->AjouterJour(3, 0);  // bit 0 is accepted like the others
  Jours->AjouterJour(3, 31);
  EXPECT_EQ(Jours->GetDomaine(2), 0x80000001u);

  // Days past 31 and months outside 1 .. 12 change nothing and answer false.
  const TFixedArrayOfDomaineJour& Avant = *Jours;
  Cardinal Mots[12];
  for (int m = 0; m < 12; ++m) Mots[m] = Avant.GetDomaine(m);
  Jours->AjouterJour(1, 32);
  Jours->AjouterJour(0, 5);
  Jours->AjouterJour(13, 5);
  Jours->SetDomaine(-1, 5);
  Jours->SetDomaine(12, 5);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(Jours->GetDomaine(m), Mots[m]) << m;
  EXPECT_FALSE(Jours->ContientJour(1, 32));
  EXPECT_FALSE(Jours->ContientJour(0, 0));
  EXPECT_FALSE(Jours->ContientJour(13, 0));
  EXPECT_EQ(Jours->GetDomaine(12), 0u);
  EXPECT_EQ(Jours->GetDomaine(-1), 0u);

  Possede<TFixedArrayOfDomaineJour> Copie(Creer<TFixedArrayOfDomaineJour>(false, nullptr, false));
  Copie->Copier(*Jours);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(Copie->GetDomaine(m), Jours->GetDomaine(m)) << m;
}

TEST_F(ArrayOfDomaineJour, FormeBinaire) {
  {  // new: the Temporaire flag, then 48 zero bytes
    TMemoryStream Flux;
    IPtr<IBinaryFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
    Jours->Serialiser(*F, nullptr);
    EXPECT_EQ(Flux.Octets(), std::string(1 + 48, '\0'));
  }
  // January first, little-endian words, bit D for day D.
  Jours->AjouterJour(1, 1);
  Jours->AjouterJour(12, 31);
  Jours->AjouterJour(6, 8);
  std::string Bloc(48, '\0');
  Bloc[0] = 0x02;
  Bloc[5 * 4 + 1] = 0x01;
  Bloc[47] = static_cast<char>(0x80);
  {
    TMemoryStream Flux;
    IPtr<IBinaryFormatter> F(Creer<TBinaryFormatterWithSize>(TEncodage::Utf8, true, &Flux, false));
    Jours->Serialiser(*F, nullptr);
    EXPECT_EQ(Flux.Octets(), OctetsDomaineJour({1, 0, 0, 0, 0, 48, 0, 0, 0}) + Bloc);
  }
  TMemoryStream Flux;
  IPtr<IBinaryFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
  F->EcrireObjet(Jours.get(), nullptr);
  const std::string Nom = "TFIXEDARRAYOFDOMAINEJOUR";
  ASSERT_EQ(Flux.Octets(), OctetsDomaineJour({24, 0, 0, 0}) + Nom + OctetsDomaineJour({0}) + Bloc);

  // Read back by name, even from a stream that says "temporary": the object
  // stays out of the collector, its reader owns it.
  std::string Lu = Flux.Octets();
  Lu[4 + Nom.size()] = 1;
  Flux.Octets() = Lu;
  Flux.SetPosition(0);
  Possede<TFixedArrayOfDomaineJour> Relu(LireObjetDe<TFixedArrayOfDomaineJour>(*F, nullptr));
  ASSERT_NE(Relu, nullptr);
  EXPECT_FALSE(Relu->GetTemporaire());
  for (int m = 0; m < 12; ++m) EXPECT_EQ(Relu->GetDomaine(m), Jours->GetDomaine(m)) << m;
}

TEST_F(ArrayOfDomaineJour, DemandeUnFormateurBinaire) {
  TMemoryStream Texte;
  IPtr<IFormatter> F(Creer<TFormateurTexte>(TEncodage::Utf8, true, &Texte, false, "", "  "));
  EXPECT_THROW(Jours->Serialiser(*F, nullptr), EInvalidCast);
  EXPECT_EQ(Texte.Octets(), "");
}

}  // namespace
}  // namespace grd

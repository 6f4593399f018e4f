// Addresses come from users and stored settings in the classic inet_addr
// forms; the end point's bytes travel in records that a peer reads.
#include "net/AdresseIP.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/MetaInfo.h"
#include "values/AideFormat.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

Cardinal Reseau(Byte a, Byte b, Byte c, Byte d) {
  // The value as inet_addr gives it: the first part in the lowest byte.
  return static_cast<Cardinal>(a) | static_cast<Cardinal>(b) << 8 | static_cast<Cardinal>(c) << 16 |
         static_cast<Cardinal>(d) << 24;
}

TEST(AdresseIP, AnalyserSuitLesFormesClassiques) {
  struct {
    const char* Texte;
    bool Valide;
    Cardinal Attendue;
  } Cas[] = {
      {"127.0.0.1", true, Reseau(127, 0, 0, 1)},
      {" 192.168. 1.5 ", true, Reseau(192, 168, 1, 5)},  // blanks anywhere are dropped
      {"255.255.255.255", true, 0xFFFFFFFFu},             // the broadcast address, not a failure
      {"255.255.255. 255", true, 0xFFFFFFFFu},
      {"10.1", true, Reseau(10, 0, 0, 1)},                // fewer parts: the last fills the rest
      {"127.1", true, Reseau(127, 0, 0, 1)},
      {"0x7f.1", true, Reseau(127, 0, 0, 1)},
      {"0.0.0.0", true, 0},
      {"", false, 0},
      {"256.1.1.1", false, 0},
      {"serveur", false, 0},
      {"4294967295", false, 0},  // all ones written otherwise: inet_addr's failure value
      {"1.2.3.4\tsuite", false, 0},
  };
  for (const auto& c : Cas) {
    auto A = TIPAddress::Analyser(c.Texte);
    ASSERT_EQ(A.has_value(), c.Valide) << c.Texte;
    if (A) {
      EXPECT_EQ(A->GetAdresse(), c.Attendue) << c.Texte;
    }
  }
}

TEST(AdresseIP, EssayerAnalyserNormaliseOuExplique) {
  std::string Normalise = "inchangé";
  EXPECT_FALSE(TIPAddress::EssayerAnalyser("10. 1", Normalise));
  EXPECT_EQ(Normalise, "10.0.0.1");

  Normalise = "inchangé";
  IPtr<IResultat> Erreur = TIPAddress::EssayerAnalyser("1.2.x", Normalise);
  ASSERT_TRUE(Erreur);
  EXPECT_TRUE(Erreur->EstErreur());
  EXPECT_EQ(Erreur->GetMessage(), "la chaîne 1.2.x n'est pas une adresse valide");
  EXPECT_EQ(Normalise, "inchangé");
  EXPECT_TRUE(TIPAddress::EstAdresseInvalide("a.b.c.d"));
  EXPECT_FALSE(TIPAddress::EstAdresseInvalide("255.255.255.255"));
}

TEST(AdresseIP, AdressesParticulieresEtOrdreDesOctets) {
  EXPECT_EQ(TIPAddress::Local().ToString(), "127.0.0.1");
  EXPECT_EQ(TIPAddress::Aucune().ToString(), "0.0.0.0");
  EXPECT_EQ(TIPAddress::Diffusion().ToString(), "255.255.255.255");
  EXPECT_EQ(TIPAddress::Local().GetFamille(), 2);
  EXPECT_EQ(TIPAddress::HoteVersReseau(0x1234), Reseau(0x12, 0x34, 0, 0));
  EXPECT_EQ(TIPAddress::ReseauVersHote(TIPAddress::HoteVersReseau(49200)), 49200);
}

TEST(AdresseIP, PointTerminal) {
  Possede<TIPEndPoint> P(Creer<TIPEndPoint>(TIPAddress::Local(), Word(49200)));
  EXPECT_EQ(P->ToString(), "127.0.0.1:49200");
  EXPECT_EQ(P->Famille(), 2);

  sockaddr_in S;
  std::memset(&S, 0xAA, sizeof S);
  P->VersSockAddr(S);
  const auto* b = reinterpret_cast<const Byte*>(&S);
  EXPECT_EQ(S.sin_family, AF_INET);
  EXPECT_EQ(b[2], 0xC0);  // 49200 = 0xC030, network order
  EXPECT_EQ(b[3], 0x30);
  EXPECT_EQ(b[4], 127);
  EXPECT_EQ(b[7], 1);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(AdresseIP, FormeSerialisee) {
  Possede<TIPEndPoint> P(Creer<TIPEndPoint>(*TIPAddress::Analyser("192.168.1.5"), Word(49200)));
  TMemoryStream Flux;
  IPtr<IBinaryFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
  P->Serialiser(*F, nullptr);
  // Temporaire, the address bytes in dotted order, the port in network order.
  EXPECT_EQ(Hexa(Flux.Octets()), "00 C0 A8 01 05 C0 30");

  // Read back by its class name, as a peer's reader would.
  InitialiserModuleAdresseIP();
  Flux.Octets().clear();
  Flux.SetPosition(0);
  F->EcrireObjet(P.get(), nullptr);
  Flux.SetPosition(0);
  Possede<TIPEndPoint> Relu(LireObjetDe<TIPEndPoint>(*F, nullptr));
  ASSERT_TRUE(Relu);
  EXPECT_EQ(Relu->ToString(), "192.168.1.5:49200");
}

}  // namespace
}  // namespace grd

#include "values/ParametresInternet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace grd {
namespace {

TypeParametresInternet Complets() {
  TypeParametresInternet P = ParametresInternetVides;
  P.Renseigne = true;
  P.NomServeur = "smtp.example.org";
  P.PortIpServeur = 25;
  P.NomExpediteur = "Secrétariat";
  P.AdresseExpediteur = "secretariat@example.org";
  return P;
}

TEST(ParametresInternet, EstIncomplet) {
  using Changement = std::function<void(TypeParametresInternet&)>;
  struct Cas {
    const char* Nom;
    Changement Changer;
    bool Incomplet;
  };
  const std::vector<Cas> Cas_ = {
      {"server and sender, no reply-to", [](auto&) {}, false},
      {"not read", [](auto& p) { p.Renseigne = false; }, true},
      {"no server", [](auto& p) { p.NomServeur.clear(); }, true},
      {"port 0", [](auto& p) { p.PortIpServeur = 0; }, true},
      {"no sender name", [](auto& p) { p.NomExpediteur.clear(); }, true},
      {"no sender address", [](auto& p) { p.AdresseExpediteur.clear(); }, true},
      {"authentication without password",
       [](auto& p) {
         p.AvecAuthentification = true;
         p.Identifiant = "moi";
       },
       true},
      {"authentication without login",
       [](auto& p) {
         p.AvecAuthentification = true;
         p.MotDePasse = "x";
       },
       true},
      {"authentication complete",
       [](auto& p) {
         p.AvecAuthentification = true;
         p.Identifiant = "moi";
         p.MotDePasse = "x";
       },
       false},
      {"proxy without host",
       [](auto& p) {
         p.UtiliserProxy = true;
         p.PortIpProxy = 8080;
       },
       true},
      {"proxy without port",
       [](auto& p) {
         p.UtiliserProxy = true;
         p.NomProxy = "proxy";
       },
       true},
      {"proxy complete",
       [](auto& p) {
         p.UtiliserProxy = true;
         p.NomProxy = "proxy";
         p.PortIpProxy = 8080;
       },
       false},
      {"proxy login without password",
       [](auto& p) {
         p.UtiliserProxy = true;
         p.NomProxy = "proxy";
         p.PortIpProxy = 8080;
         p.AvecAuthentificationProxy = true;
         p.IdentifiantProxy = "moi";
       },
       true},
      {"proxy fields ignored without proxy", [](auto& p) { p.AvecAuthentificationProxy = true; }, false},
  };
  for (const Cas& c : Cas_) {
    TypeParametresInternet P = Complets();
    c.Changer(P);
    EXPECT_EQ(P.EstIncomplet(), c.Incomplet) << c.Nom;
  }
  EXPECT_TRUE(ParametresInternetVides.EstIncomplet());
}

}  // namespace
}  // namespace grd

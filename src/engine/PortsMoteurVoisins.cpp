#include "engine/PortsMoteurVoisins.h"

#include "platform/RegistreCrochets.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace grd {

namespace {

class TNotifiantReseauInerte : public INotifiantReseauBase {
 public:
  void Regrouper() override {}
  void EnvoyerTout() override {}
};

class TListeProxiesServicesVide : public IListeProxiesServicesBase {
 public:
  void Vider() override {}
};

struct THooks {
  TFabriqueNotifiantReseau FabriqueNotifiant;
  TFabriqueListeProxiesServices FabriqueProxies;
  TFournisseurVersionProgramme Version;
  Cardinal Build = 5;
  TLibelleVersion Libelle;
  TEntreeEnAttente Entree;
  TRefusEcritureApplication Refus;
};

THooks& Hooks() {
  static THooks h;
  return h;
}

}  // namespace

void DefinirFabriqueNotifiantReseau(TFabriqueNotifiantReseau Fabrique) {
  Hooks().FabriqueNotifiant = std::move(Fabrique);
}

std::unique_ptr<INotifiantReseauBase> CreerNotifiantReseauBase(Integer Seuil, Integer Paquet) {
  if (Hooks().FabriqueNotifiant) return Hooks().FabriqueNotifiant(Seuil, Paquet);
  return std::make_unique<TNotifiantReseauInerte>();
}

void DefinirFabriqueListeProxiesServices(TFabriqueListeProxiesServices Fabrique) {
  Hooks().FabriqueProxies = std::move(Fabrique);
}

std::unique_ptr<IListeProxiesServicesBase> CreerListeProxiesServicesBase() {
  if (Hooks().FabriqueProxies) return Hooks().FabriqueProxies();
  return std::make_unique<TListeProxiesServicesVide>();
}

void DefinirFournisseurVersionProgramme(TFournisseurVersionProgramme Fournisseur) {
  Hooks().Version = std::move(Fournisseur);
}

void DefinirBuildProgramme(Cardinal Build) { Hooks().Build = Build; }

TypeVersion VersionProgrammeCourante() {
  if (Hooks().Version) return Hooks().Version();
  TypeVersion V{};
  V.Nom.SetValeur("Gradalis");
  const Cardinal Numeros[4] = {11, 0, 1, Hooks().Build};
  std::copy(std::begin(Numeros), std::end(Numeros), V.Numeros);
  return V;
}

void DefinirLibelleVersion(TLibelleVersion Libelle) { Hooks().Libelle = std::move(Libelle); }

std::string LibelleVersion(const TypeVersion& Version) {
  if (Hooks().Libelle) return Hooks().Libelle(Version);
  return TexteVersion(Version, false, 3, "");
}

void DefinirRefusEcritureApplication(TRefusEcritureApplication Refus) { Hooks().Refus = std::move(Refus); }

bool RefusEcritureApplication() { return Hooks().Refus && Hooks().Refus(); }

void DefinirEntreeEnAttente(TEntreeEnAttente Test) { Hooks().Entree = std::move(Test); }

bool EntreeEnAttente() { return Hooks().Entree && Hooks().Entree(); }

std::string NouveauGUIDTexte() {
  static thread_local std::mt19937_64 Generateur{std::random_device{}()};
  std::uint8_t Octets[16];
  for (int i = 0; i < 16; i += 8) {
    auto v = Generateur();
    for (int j = 0; j < 8; ++j) Octets[i + j] = static_cast<std::uint8_t>(v >> (8 * j));
  }
  Octets[7] = static_cast<std::uint8_t>((Octets[7] & 0x0F) | 0x40);  // version 4
  Octets[8] = static_cast<std::uint8_t>((Octets[8] & 0x3F) | 0x80);  // variant
  return TGUID::DepuisOctets(Octets).VersTexte();
}

void ReinitialiserPortsMoteurVoisins() { Hooks() = THooks{}; }

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsMoteurVoisins() {
  EnregistrerCrochet("FabriqueNotifiantReseau", "client", [] { return static_cast<bool>(Hooks().FabriqueNotifiant); });
  EnregistrerCrochet("FabriqueListeProxiesServices", "client", [] { return static_cast<bool>(Hooks().FabriqueProxies); });
  EnregistrerCrochet("RefusEcritureApplication", "app", [] { return static_cast<bool>(Hooks().Refus); });
  EnregistrerCrochet("EntreeEnAttente", "ui/ihm", [] { return static_cast<bool>(Hooks().Entree); });
}

}  // namespace grd

#include "net/PortsModuleClient.h"

#include <algorithm>
#include <cstring>

#include "platform/Flux.h"

namespace grd {

namespace {

IApplicationClient& ApplicationParDefaut() {
  static auto* Defaut = new IApplicationClient;
  return *Defaut;
}
IApplicationClient* FApplication = nullptr;

IBaseClient& BaseParDefaut() {
  static auto* Defaut = new IBaseClient;
  return *Defaut;
}
IBaseClient* FBase = nullptr;

TEtatClientLourd& Etat() {
  static auto* E = new TEtatClientLourd;
  return *E;
}

// Read to the end: a stream being inflated does not know its size.
std::vector<Byte> LireTout(TStream& Flux) {
  std::vector<Byte> Octets;
  Byte Tampon[4096];
  for (Int64 n; (n = Flux.Read(Tampon, sizeof Tampon)) > 0;) Octets.insert(Octets.end(), Tampon, Tampon + n);
  return Octets;
}

}  // namespace

bool IApplicationClient::ExecuterAppelDiffere() {
  if (!FAppelDiffere) return false;
  // Taken out first: the call may set the slot again.
  std::function<void()> Appel = std::move(FAppelDiffere);
  FAppelDiffere = nullptr;
  Appel();
  return true;
}

void DefinirApplicationClient(IApplicationClient* Application) { FApplication = Application; }
IApplicationClient& ApplicationClient() { return FApplication ? *FApplication : ApplicationParDefaut(); }

void DefinirBaseClient(IBaseClient* Base) { FBase = Base; }
IBaseClient& BaseClient() { return FBase ? *FBase : BaseParDefaut(); }

TEtatClientLourd& EtatClientLourd() { return Etat(); }
void ReinitialiserEtatClientLourd() { Etat() = TEtatClientLourd{}; }

// ---- Fakes

bool TApplicationClientFactice::MettreAJourProgramme(const std::string& Suffixe, const TypeVersion& Version,
                                                     const std::string& Langue) {
  TMiseAJour m;
  m.Suffixe = Suffixe;
  std::copy(std::begin(Version.Numeros), std::end(Version.Numeros), m.Numeros);
  m.Langue = Langue;
  MisesAJour.push_back(m);
  return ReponseMiseAJour;
}

Integer TApplicationClientFactice::RafraichissementGlobal(Integer Reponse) {
  RafraichissementsRecus.push_back(Reponse);
  return ReponseRafraichissement ? *ReponseRafraichissement : Reponse;
}

bool TApplicationClientFactice::A(const std::string& Nom) const { return Nombre(Nom) > 0; }

Integer TApplicationClientFactice::Nombre(const std::string& Nom) const {
  return static_cast<Integer>(std::count(Appels.begin(), Appels.end(), Nom));
}

bool TBaseClientFactice::LireBaseDepuisFlux(TStream& Flux, bool& Illisible, IProgression*) {
  BaseLue = LireTout(Flux);
  Illisible = VersionIllisible;
  return LectureReussie;
}

void TBaseClientFactice::EcrireBaseDansFlux(TStream& Flux, IProgression*) {
  if (!BaseAEcrire.empty()) Flux.WriteBuffer(BaseAEcrire.data(), static_cast<Int64>(BaseAEcrire.size()));
}

void TBaseClientFactice::LireInfosUtilisateurDansStream(TStream& Flux, IProgression*) { InfosLues = LireTout(Flux); }

void TBaseClientFactice::EcrireInfosUtilisateurDansStream(TStream& Flux) {
  if (!InfosAEcrire.empty()) Flux.WriteBuffer(InfosAEcrire.data(), static_cast<Int64>(InfosAEcrire.size()));
}

bool TBaseClientFactice::ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) {
  if (std::find(Tables.begin(), Tables.end(), Table) == Tables.end()) return false;
  Commandes.push_back({Table, std::vector<Byte>(Commande, Commande + TailleCommandeModification)});
  Statut = StatutTable;
  return true;
}

std::string TBaseClientFactice::LibelleProfesseurCourant(Integer Format) {
  FormatLibelle = Format;
  return LibelleProfesseur;
}

}  // namespace grd

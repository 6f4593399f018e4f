#include "values/ServiceNTKorvel.h"

#include <fstream>
#include <iterator>

#include "platform/Chaines.h"

namespace grd {

GRD_DEFINIR_CLASSE(TServiceStartThread)
GRD_DEFINIR_CLASSE(TServiceNTKorvel)

namespace {

std::mutex& VerrouDispatcheur() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TDispatcheurServices& DispatcheurGlobal() {
  static auto* Dispatcheur = new TDispatcheurServices;
  return *Dispatcheur;
}

// The program's arguments, its name left out.
std::vector<std::string> LigneDeCommande() {
  std::ifstream Entree("/proc/self/cmdline", std::ios::binary);
  const std::string Texte((std::istreambuf_iterator<char>(Entree)), std::istreambuf_iterator<char>());
  std::vector<std::string> Arguments;
  std::size_t Debut = 0;
  while (Debut < Texte.size()) {
    std::size_t Fin = Texte.find('\0', Debut);
    if (Fin == std::string::npos) Fin = Texte.size();
    Arguments.emplace_back(Texte, Debut, Fin - Debut);
    Debut = Fin + 1;
  }
  if (!Arguments.empty()) Arguments.erase(Arguments.begin());
  return Arguments;
}

}  // namespace

bool TrouverOptionLigneCommande(const std::vector<std::string>& Arguments, std::string_view Nom) {
  for (const std::string& a : Arguments)
    if (a.size() > 1 && (a[0] == '-' || a[0] == '/') && EgalSansCasseAscii(std::string_view(a).substr(1), Nom))
      return true;
  return false;
}

// ---- TServiceStartThread

TServiceStartThread::TServiceStartThread(TServiceNTKorvel& LeService, TDispatcheurServices LeDispatcheur)
    : Service(LeService), Dispatcheur(std::move(LeDispatcheur)) {}

TServiceStartThread::~TServiceStartThread() { Attendre(); }

void TServiceStartThread::Demarrer() {
  Fil = std::thread([this] {
    // No service manager can be reached here unless one was plugged in.
    FCodeRetour = Dispatcheur ? Dispatcheur(Service) : ERROR_FAILED_SERVICE_CONTROLLER_CONNECT;
    if (Service.SurFinDispatcheur) Service.SurFinDispatcheur();
  });
}

void TServiceStartThread::Attendre() {
  if (Fil.joinable()) Fil.join();
}

// ---- TServiceNTKorvel

TServiceNTKorvel::~TServiceNTKorvel() {
  if (Fil) Fil->Free();
}

void TServiceNTKorvel::DefinirDispatcheur(TDispatcheurServices Dispatcheur) {
  std::lock_guard Garde(VerrouDispatcheur());
  DispatcheurGlobal() = std::move(Dispatcheur);
}

void TServiceNTKorvel::DeterminerModeService() { DeterminerModeService(LigneDeCommande()); }

void TServiceNTKorvel::DeterminerModeService(const std::vector<std::string>& Arguments) {
  ModeService = (!NomService.empty() || !NomAffichage.empty()) && TrouverOptionLigneCommande(Arguments, "svc");
}

void TServiceNTKorvel::DemarrerService() {
  if (Fil) return;
  TDispatcheurServices Dispatcheur;
  {
    std::lock_guard Garde(VerrouDispatcheur());
    Dispatcheur = DispatcheurGlobal();
  }
  Fil = Creer<TServiceStartThread>(*this, std::move(Dispatcheur));
  Fil->Demarrer();
}

void TServiceNTKorvel::ArreterService() {
  {
    std::lock_guard Garde(Verrou);
    if (!Arrete) {
      Statut.EtatCourant = SERVICE_STOPPED;
      Statut.CodeSortieWin32 = 0;
      Statut.PointControle = 0;
      Statut.AttenteIndicative = 0;
      Arrete = true;
      Rapporter();
    }
  }
  if (Fil) {
    Fil->Attendre();
    FreeAndNil(Fil);
  }
}

void TServiceNTKorvel::TraiterControle(Cardinal Controle) {
  if (Controle != SERVICE_CONTROL_STOP) return;
  std::lock_guard Garde(Verrou);
  Statut.EtatCourant = SERVICE_STOPPED;
  Statut.CodeSortieWin32 = 0;
  Statut.PointControle = 0;
  Statut.AttenteIndicative = 0;
  Arrete = true;
  Rapporter();
}

void TServiceNTKorvel::ServiceMain() {
  std::lock_guard Garde(Verrou);
  Statut.TypeService = SERVICE_WIN32;
  Statut.EtatCourant = SERVICE_START_PENDING;
  Statut.ControlesAcceptes = SERVICE_ACCEPT_STOP;
  Statut.EtatCourant = SERVICE_RUNNING;
  Statut.PointControle = 0;
  Statut.AttenteIndicative = 0;
  Rapporter();
}

void TServiceNTKorvel::Rapporter() {
  if (RapporterStatut) RapporterStatut(Statut);
}

bool TServiceNTKorvel::GetArrete() {
  std::lock_guard Garde(Verrou);
  return Arrete;
}

TStatutService TServiceNTKorvel::GetStatut() {
  std::lock_guard Garde(Verrou);
  return Statut;
}

}  // namespace grd

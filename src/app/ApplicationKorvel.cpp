#include "app/ApplicationKorvel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QToolTip>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>

#include "framework/ServicesApplication.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "ui/ihm/Application.h"
#include "ui/ihm/Fiche.h"
#include "values/OptionsWrapper.h"
#include "values/PortsApplication.h"
#include "values/PortsApplicationDossiers.h"
#include "values/PortsDialogue.h"

namespace grd {

GRD_DEFINIR_CLASSE(EAssertionFailed)

namespace application_korvel_detail {

std::vector<std::string>& Arguments() {
  static auto* A = new std::vector<std::string>;
  return *A;
}

TApplicationKorvel* Singleton = nullptr;
TInstanceApplicationKorvel::TFabriqueApplication& Fabrique() {
  static auto* F = new TInstanceApplicationKorvel::TFabriqueApplication;
  return *F;
}

std::string NomSansDossierNiExtension(const std::string& Chemin) {
  std::string Nom = Chemin;
  if (auto i = Nom.find_last_of('/'); i != std::string::npos) Nom.erase(0, i + 1);
  if (auto i = Nom.find_last_of('.'); i != std::string::npos && i > 0) Nom.erase(i);
  return Nom;
}

}  // namespace application_korvel_detail

struct TApplicationKorvel::TEtat {
  QMetaObject::Connection FinDeSession;
};

void TApplicationKorvel::DefinirLigneCommande(std::vector<std::string> Arguments) {
  application_korvel_detail::Arguments() = std::move(Arguments);
}

const std::vector<std::string>& TApplicationKorvel::LigneCommande() { return application_korvel_detail::Arguments(); }

TApplicationKorvel::TApplicationKorvel() : TObjetAbonne(nullptr, false), F(std::make_unique<TEtat>()) {
  if (!LigneCommande().empty()) Nom = application_korvel_detail::NomSansDossierNiExtension(LigneCommande()[0]);
  NommerService();
}

TApplicationKorvel::~TApplicationKorvel() = default;

void TApplicationKorvel::AfficherMessage(const std::string& Titre, const std::string& Texte) {
  DialogueMessage(TGenreDialogue::Information, Texte, Titre);
}

void TApplicationKorvel::AfficherProgression(const std::string& Titre, const std::string& Texte) {
  AfficherMessage(Titre, Texte);
}

void TApplicationKorvel::AdopterFiche(QWidget* Fiche) {
  if (!Fiche) return;
  FFiches.push_back(Fiche);
}

void TApplicationKorvel::SignalerEchecInitialisation(const std::string& Texte) {
  const std::string Ligne = Nom + " : échec de l'initialisation : " + Texte;
  TracerModule(Ligne);
  std::fprintf(stderr, "%s\n", Ligne.c_str());
}

void TApplicationKorvel::Executer() {
  try {
    if (DoitSortir()) return;
    try {
      Initialiser();
    } catch (const Exception& E) {
      // A level that wanted a message showed it before raising; the run ends
      // quietly, but the reason is written down.
      if (E.Message != "Deuxième GrdClient !") SignalerEchecInitialisation(E.Message);
      TerminerApplication();
    } catch (const std::exception& E) {
      SignalerEchecInitialisation(E.what());
      TerminerApplication();
    } catch (...) {
      SignalerEchecInitialisation("erreur inconnue");
      TerminerApplication();
    }
    try {
      Boucler();
    } catch (...) {
      Terminer();
      return;
    }
    Terminer();
  } catch (...) {
  }
}

void TApplicationKorvel::Initialiser() {
  if (FImbrication++ != 0 || !ihm::Application::Existe()) return;
  InstallerGestionAssertion();
  ihm::Application& A = ihm::App();
  A.SurInactivite = [this](QObject* Sender, bool& Done) { SurInactivite(Sender, Done); };
  // The end of the desktop session does not close the program behind the
  // user's back: the request is taken and nothing more is done.
  F->FinDeSession = QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) {});
  FTermine = false;
}

void TApplicationKorvel::DetruireFiches() {
  std::vector<QWidget*> Fiches;
  Fiches.swap(FFiches);
  for (QWidget* W : Fiches) W->setAttribute(Qt::WA_DeleteOnClose, false);
  for (QWidget* W : Fiches) delete W;
}

void TApplicationKorvel::Terminer() {
  if (FImbrication == 1 && ihm::Application::Existe()) {
    ihm::Application& A = ihm::App();
    A.SurInactivite = nullptr;
    A.ServicesFileVide = nullptr;
    QObject::disconnect(F->FinDeSession);
    QToolTip::hideText();
    A.ShowHint = false;
    A.FichePrincipale = nullptr;
    DetruireFiches();
    RetirerGestionAssertion();
  }
  if (FImbrication > 0) --FImbrication;
}

void TApplicationKorvel::Boucler() {
  if (!ihm::Application::Existe()) {
    TServicesApplication::Executer(0);
    TServicesApplication::DesactiverTout();
    return;
  }
  ihm::Application& A = ihm::App();
  if (!FTermine) {
    if (AfficherFichePrincipale && A.FichePrincipale) {
      ihm::Fiche* Principale = A.FichePrincipale;
      if (Principale->windowState() & Qt::WindowMinimized)
        Principale->showMinimized();
      else
        Principale->show();
    }
    // The pump runs the queue-empty services when the queue is empty, and
    // only at nesting depth 0; an exception of a handler is shown by the
    // application's handler and the loop goes on.
    A.ServicesFileVide = [] { TServicesApplication::Executer(0); };
    if (!FTermine) A.Executer();
    A.ServicesFileVide = nullptr;
  }
  TServicesApplication::Executer(0);
  TServicesApplication::DesactiverTout();
}

void TApplicationKorvel::VersionApplication(TypeVersion& Version) { Version = TypeVersion{}; }

void TApplicationKorvel::TitreApplication(const TypeVersion& Version, int NombreNumeros, std::string& Titre,
                                          const std::string& Prefixe) {
  TypeVersion Copie = Version;
  TexteVersion(Copie, true, NombreNumeros, Titre, Prefixe);
}

void TApplicationKorvel::SurInactivite(QObject* Sender, bool& Done) {
  if (!TraiterInactivite) return;
  if (SurInactiviteApplication) SurInactiviteApplication(Sender, Done);
  TServicesApplication::Executer(1);
}

void TApplicationKorvel::TerminerApplication() {
  FTermine = true;
  if (ihm::Application::Existe()) ihm::App().Terminer();
}

std::string TApplicationKorvel::RepertoireDonneesUtilisateur() { return grd::RepertoireDonneesUtilisateur(); }
std::string TApplicationKorvel::RepertoireTemporaireUtilisateur() { return grd::RepertoireTemporaireUtilisateur(); }

// ---- The holder

void TInstanceApplicationKorvel::DefinirClasseApplication(TFabriqueApplication Fabrique) {
  application_korvel_detail::Fabrique() = std::move(Fabrique);
}

TApplicationKorvel& TInstanceApplicationKorvel::Obtenir() {
  using namespace application_korvel_detail;
  if (!Singleton) {
    Singleton = Fabrique() ? Fabrique()() : new TApplicationKorvel();
    Singleton->AfterConstruction();
  }
  return *Singleton;
}

bool TInstanceApplicationKorvel::Existe() { return application_korvel_detail::Singleton != nullptr; }

void TInstanceApplicationKorvel::Finaliser() {
  TApplicationKorvel* A = application_korvel_detail::Singleton;
  application_korvel_detail::Singleton = nullptr;
  if (A) {
    A->BeforeDestruction();
    delete A;
  }
}

TApplicationKorvel& ApplicationCourante() { return TInstanceApplicationKorvel::Obtenir(); }

// ---- Failed assertions

namespace application_korvel_detail {

struct TAssertions {
  std::mutex Verrou;
  TGestionAssertion Runtime;
  TGestionAssertion Installee;
  TGestionAssertion Sauvee;
  bool Transfert = false;  // the forwarding handler is the installed one
  bool Sauvegarde = false;
  std::function<bool()> Debogueur;
  std::function<bool()> Option;
};
TAssertions& Assertions() {
  static auto* A = new TAssertions;
  return *A;
}

// A debugger attached to the process shows as a tracer in its status.
bool DebogueurAttache() {
  std::ifstream Statut("/proc/self/status");
  std::string Ligne;
  while (std::getline(Statut, Ligne))
    if (Ligne.rfind("TracerPid:", 0) == 0) return std::atoi(Ligne.c_str() + 10) != 0;
  return false;
}

void GestionTransfert(const std::string& Message, const std::string& Fichier, int Ligne) {
  GestionAssertionCourante()(Message, Fichier, Ligne);
}

}  // namespace application_korvel_detail

TGestionAssertion& GestionAssertionRuntime() {
  auto& A = application_korvel_detail::Assertions();
  if (!A.Runtime)
    A.Runtime = [](const std::string& Message, const std::string& Fichier, int Ligne) {
      throw EAssertionFailed(Message + " (" + Fichier + ", ligne " + IntToStr(Ligne) + ")");
    };
  return A.Runtime;
}

void InstallerGestionAssertion() {
  auto& A = application_korvel_detail::Assertions();
  if (A.Sauvegarde) return;
  A.Sauvee = A.Installee ? A.Installee : GestionAssertionRuntime();
  A.Sauvegarde = true;
  A.Installee = &application_korvel_detail::GestionTransfert;
  A.Transfert = true;
}

void RetirerGestionAssertion() {
  auto& A = application_korvel_detail::Assertions();
  if (!A.Sauvegarde || !A.Transfert) return;
  A.Installee = A.Sauvee;
  A.Transfert = false;
  A.Sauvegarde = false;
}

TGestionAssertion GestionAssertionCourante() {
  auto& A = application_korvel_detail::Assertions();
  const bool Debogueur = A.Debogueur ? A.Debogueur() : application_korvel_detail::DebogueurAttache();
  const bool Option = A.Option ? A.Option() : OptionsLibrairies.AssertionPointArret;
  if (Debogueur && Option) return &SignalerAssertion;
  return A.Sauvegarde && A.Sauvee ? A.Sauvee : GestionAssertionRuntime();
}

void SignalerAssertion(const std::string& Message, const std::string& Fichier, int Ligne) {
  std::fprintf(stderr, "Assertion non valide : %s\n%s ligne %d\n", Message.c_str(), Fichier.c_str(), Ligne);
  std::raise(SIGTRAP);
}

void EchecAssertion(const std::string& Message, const std::string& Fichier, int Ligne) {
  auto& A = application_korvel_detail::Assertions();
  TGestionAssertion G = A.Installee ? A.Installee : GestionAssertionRuntime();
  G(Message, Fichier, Ligne);
}

void DefinirTestsAssertion(std::function<bool()> DebogueurPresent, std::function<bool()> OptionDeveloppeur) {
  auto& A = application_korvel_detail::Assertions();
  A.Debogueur = std::move(DebogueurPresent);
  A.Option = std::move(OptionDeveloppeur);
}

}  // namespace grd

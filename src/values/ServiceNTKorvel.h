// Running a program of the family as a system service. Every application
// object creates one of these at start-up and asks it whether service mode
// is wanted: only a program that names its service (the server programs) and
// is started with the switch "-svc" or "/svc" runs as a service. The desktop
// client never names one, so for it the object stays idle.
//
// This system has no service control manager to hand the program to: the
// default dispatcher answers at once that none can be reached (1063, as the
// Windows dispatcher does for a program started outside the manager), and the
// dispatcher thread ends. The state logic (the status record, the stop
// control reported once) is kept for the programs that plug a real
// dispatcher in (DefinirDispatcheur) and report through RapporterStatut.
//
// Threads: the dispatcher thread and the control handler touch only the
// status record and Arrete, under the object's lock.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Objet.h"
#include "platform/Types.h"

namespace grd {

// The service status record.
struct TStatutService {
  Cardinal TypeService = 0;
  Cardinal EtatCourant = 0;
  Cardinal ControlesAcceptes = 0;
  Cardinal CodeSortieWin32 = 0;
  Cardinal CodeSortieSpecifique = 0;
  Cardinal PointControle = 0;
  Cardinal AttenteIndicative = 0;
};

inline constexpr Cardinal SERVICE_WIN32 = 0x30;
inline constexpr Cardinal SERVICE_STOPPED = 1;
inline constexpr Cardinal SERVICE_START_PENDING = 2;
inline constexpr Cardinal SERVICE_RUNNING = 4;
inline constexpr Cardinal SERVICE_ACCEPT_STOP = 1;
inline constexpr Cardinal SERVICE_CONTROL_STOP = 1;
// The dispatcher's answer when no service manager can be reached.
inline constexpr Integer ERROR_FAILED_SERVICE_CONTROLLER_CONNECT = 1063;

class TServiceNTKorvel;

// The service dispatcher: blocks until the service stops and answers 0, or
// a system error code. It calls the service's main routine (ServiceMain)
// on its own thread.
using TDispatcheurServices = std::function<Integer(TServiceNTKorvel& Service)>;

// The thread that runs the dispatcher; it does not free itself.
class TServiceStartThread : public TObject {
  GRD_CLASSE(TServiceStartThread, TObject)
 public:
  TServiceStartThread(TServiceNTKorvel& Service, TDispatcheurServices Dispatcheur);
  ~TServiceStartThread() override;
  void Demarrer();
  // Waits for the thread to end.
  void Attendre();
  // The dispatcher's answer, once the thread has ended.
  Integer CodeRetour() const { return FCodeRetour; }

 private:
  TServiceNTKorvel& Service;
  TDispatcheurServices Dispatcheur;
  std::thread Fil;
  Integer FCodeRetour = 0;
};

class TServiceNTKorvel : public TObject {
  GRD_CLASSE(TServiceNTKorvel, TObject)
 public:
  TServiceNTKorvel() = default;
  ~TServiceNTKorvel() override;

  // ModeService becomes true only when NomService or NomAffichage is set and
  // the command line holds the switch "svc" after "-" or "/" (any case).
  // Without arguments, the process's own command line is read.
  void DeterminerModeService();
  void DeterminerModeService(const std::vector<std::string>& Arguments);
  // Starts the dispatcher thread.
  void DemarrerService();
  // Reports the stopped state unless it was reported already, then waits
  // for the dispatcher thread and frees it.
  void ArreterService();
  // The control handler: the stop control reports SERVICE_STOPPED (exit
  // code 0) and sets Arrete; other controls are ignored.
  void TraiterControle(Cardinal Controle);
  // The service's main routine, run by the dispatcher: reports
  // SERVICE_RUNNING (stop accepted). The program's work goes on in its main
  // thread.
  void ServiceMain();

  bool GetArrete();
  TStatutService GetStatut();

  std::string NomService;
  std::string NomAffichage;
  bool ModeService = false;
  void* HandleStatut = nullptr;
  // The stand-in of the manager's status report; none by default.
  std::function<void(const TStatutService&)> RapporterStatut;
  // Called on the dispatcher thread when it ends (the application ends its
  // main loop then); none by default.
  std::function<void()> SurFinDispatcheur;

  // Replaces the dispatcher of every service (tests); an empty function
  // restores the default, which reaches no manager.
  static void DefinirDispatcheur(TDispatcheurServices Dispatcheur);

 private:
  void Rapporter();  // under Verrou

  std::mutex Verrou;
  bool Arrete = false;
  TStatutService Statut;
  TServiceStartThread* Fil = nullptr;  // owned
};

// True when Arguments holds the switch Nom after "-" or "/" (any case).
bool TrouverOptionLigneCommande(const std::vector<std::string>& Arguments, std::string_view Nom);

}  // namespace grd

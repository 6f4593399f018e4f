// The `testserver` program: the loopback test server on its own, to try the
// client by hand or show it working. Listens on 127.0.0.1 only, prints one
// line per connection and per message received, and runs until interrupted
// (Ctrl+C or SIGTERM).
//
//   testserver [--port N] [--udp-port N] [--base NOM] [--sans-udp] [--version A.B.C.D]
//              [--fichier BASE.grd] [--infos-utilisateur SECONDES]
//
// --fichier serves that base (a program base file, which the server's copy
// changes: give it a copy) as the base download, in place of the built-in
// stream.
// --infos-utilisateur asks every logged-in client for its user information
// at that interval (default 300 seconds, 0: never); the last one received is
// kept per user and served at that user's next login.
// --version announces another version (a client refuses one that is not its
// own). On demand, the connected clients are let go: SIGUSR1 tells them the
// connection is ended (the disconnection notice, cause 2) and closes it;
// SIGUSR2 cuts it without a word.
//
// The ports default to the protocol's (TCP 49200, UDP 55000); 0 lets the
// system choose. Clients log in with the demonstration identities of
// TOptionsServeurTest::UtilisateursParDefaut (listed by --help), download the
// demonstration base and user information, and may call the services of
// ServicesServeurTest.h.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "BaseServeurTest.h"
#include "ServeurTest.h"
#include "client/ModuleClient.h"
#include "engine/ModuleMoteur.h"
#include "engine/programme/ProgrammeBase.h"
#include "tables/people/Eleve.h"
#include "tables/structure/ModuleStructure.h"
#include "net/CodesMessages.h"
#include "net/Modules.h"
#include "net/ParametresReseau.h"
#include "net/Trames.h"
#include "net/TransfertFlux.h"
#include "platform/Exceptions.h"
#include "users/AccesUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"

namespace {

void Usage(std::FILE* Sortie) {
  std::fputs(
      "Usage : testserver [--port N] [--udp-port N] [--base NOM] [--sans-udp] [--version A.B.C.D]\n"
      "                  [--fichier BASE.grd] [--infos-utilisateur SECONDES]\n"
      "Serveur de test du protocole client-serveur, à l'écoute sur 127.0.0.1 seulement.\n"
      "Identités de démonstration : MARTIN / SOLEIL ; DURAND / LUNE2024 avec ETABLISSEMENT / CLE ;\n"
      "INV sans mot de passe ; ADM / SECRET (code administratif) ;\n"
      "INV sans mot de passe avec PROF / CRAIE (professeur).\n"
      "SIGUSR1 : fin des connexions avec avis de déconnexion ; SIGUSR2 : connexions coupées.\n",
      Sortie);
}

bool LirePort(std::string_view Texte, grd::Word& Port) {
  unsigned Valeur = 0;
  auto [Fin, Erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Valeur);
  if (Erreur != std::errc() || Fin != Texte.data() + Texte.size() || Valeur > 65535) return false;
  Port = static_cast<grd::Word>(Valeur);
  return true;
}

// "A.B.C.D", four numbers.
bool LireVersion(std::string_view Texte, grd::TypeVersion& Version) {
  for (int i = 0; i < 4; ++i) {
    unsigned Valeur = 0;
    auto [Fin, Erreur] = std::from_chars(Texte.data(), Texte.data() + Texte.size(), Valeur);
    if (Erreur != std::errc()) return false;
    Version.Numeros[i] = Valeur;
    Texte.remove_prefix(static_cast<std::size_t>(Fin - Texte.data()));
    if (i < 3) {
      if (Texte.empty() || Texte.front() != '.') return false;
      Texte.remove_prefix(1);
    }
  }
  return Texte.empty();
}

std::string NomCode(grd::Cardinal Code) {
  std::string_view Nom = grd::NomCodeMessage(Code);
  if (!Nom.empty()) return std::string(Nom);
  char Texte[16];
  std::snprintf(Texte, sizeof Texte, "%x", Code);
  return Texte;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace grd;
  InitialiserModules();
  InitialiserModuleUtilisateurs();
  DefinirIdentProfilServeurApplication(1);
  TOptionsServeurTest Options;
  std::string Fichier;
  unsigned IntervalleInfosUtilisateur = 300;
  Options.ServirBaseUtilisateurs = true;
  Options.PortTcp = ParametresReseau().PortTcpServeur;
  Options.PortUdp = ParametresReseau().PortUdpServeur;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    bool AvecValeur = i + 1 < argc;
    if (a == "--port" && AvecValeur && LirePort(argv[i + 1], Options.PortTcp)) {
      ++i;
    } else if (a == "--udp-port" && AvecValeur && LirePort(argv[i + 1], Options.PortUdp)) {
      ++i;
    } else if (a == "--base" && AvecValeur) {
      Options.NomBase = argv[++i];
    } else if (a == "--version" && AvecValeur && LireVersion(argv[i + 1], Options.Version)) {
      ++i;
    } else if (a == "--fichier" && AvecValeur) {
      Fichier = argv[++i];
    } else if (a == "--infos-utilisateur" && AvecValeur) {
      const std::string_view v = argv[++i];
      unsigned Valeur = 0;
      if (std::from_chars(v.data(), v.data() + v.size(), Valeur).ec != std::errc()) {
        std::fprintf(stderr, "Argument incorrect : %s\n", argv[i]);
        return 2;
      }
      IntervalleInfosUtilisateur = Valeur;
    } else if (a == "--sans-udp") {
      Options.AvecUdp = false;
    } else if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "Argument incorrect : %s\n", argv[i]);
      Usage(stderr);
      return 2;
    }
  }

  // SIGINT and SIGTERM end the loop through a descriptor it watches.
  sigset_t Signaux;
  sigemptyset(&Signaux);
  sigaddset(&Signaux, SIGINT);
  sigaddset(&Signaux, SIGTERM);
  sigaddset(&Signaux, SIGUSR1);
  sigaddset(&Signaux, SIGUSR2);
  sigprocmask(SIG_BLOCK, &Signaux, nullptr);
  int FdSignaux = signalfd(-1, &Signaux, SFD_NONBLOCK | SFD_CLOEXEC);
  if (FdSignaux < 0) {
    std::perror("signalfd");
    return 1;
  }

  TBoucleEvenements& Boucle = BoucleEvenements();
  TServeurTest Serveur(Boucle, Options);
  // Each log line is flushed as it is written: the log of a server that is
  // killed, or read through a pipe, is never behind.
  Serveur.SurConnexion = [](Cardinal c) {
    std::printf("connexion %u ouverte\n", c);
    std::fflush(stdout);
  };
  Serveur.SurDeconnexion = [](Cardinal c) {
    std::printf("connexion %u fermée\n", c);
    std::fflush(stdout);
  };
  Serveur.SurMessageRecu = [](const TServeurTest::TMessage& M) {
    if (M.Connexion)
      std::printf("connexion %u : %s (%zu octets)\n", M.Connexion, NomCode(M.Code).c_str(), M.Donnees.size());
    else
      std::printf("UDP %s:%u : %s (%zu octets)\n", TexteAdresseIPv4(M.Expediteur.sin_addr.s_addr).c_str(),
                  unsigned(ntohs(M.Expediteur.sin_port)), NomCode(M.Code).c_str(), M.Donnees.size());
    std::fflush(stdout);
  };
  std::unique_ptr<TBaseServeurTest> Base;
  try {
    Serveur.Demarrer();
    if (!Fichier.empty()) {
      InitialiserModuleMoteur();
      InitialiserModuleTablesPersonnes();
      InitialiserModuleStructure();
      InitialiserModuleProgrammeBase();
      InitialiserModuleClient();
      InitialiserBaseServeurTest();
      Base = std::make_unique<TBaseServeurTest>(Serveur, Fichier);
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message.c_str());
    return 1;
  }
  if (Options.AvecUdp)
    std::printf("Serveur de test à l'écoute sur 127.0.0.1 : TCP %u, UDP %u\n", unsigned(Serveur.PortTcp()),
                unsigned(Serveur.PortUdp()));
  else
    std::printf("Serveur de test à l'écoute sur 127.0.0.1 : TCP %u\n", unsigned(Serveur.PortTcp()));
  std::fflush(stdout);

  Boucle.Surveiller(FdSignaux, EvtLecture, [&Boucle, &Serveur](int Fd, unsigned) {
    signalfd_siginfo Info;
    bool Quitter = false;
    while (read(Fd, &Info, sizeof Info) == sizeof Info) {
      if (Info.ssi_signo != SIGUSR1 && Info.ssi_signo != SIGUSR2) {
        Quitter = true;
        continue;
      }
      for (Cardinal c : Serveur.Connexions()) {
        if (Info.ssi_signo == SIGUSR1) {
          Byte Avis[TailleDeconnexion];
          EcrireDeconnexion(Avis, 2, 0);
          Serveur.Envoyer(c, CM_DECONNEXION, Avis);
        }
        Serveur.Fermer(c);
        std::printf("connexion %u %s\n", c, Info.ssi_signo == SIGUSR1 ? "terminée avec avis" : "coupée");
        std::fflush(stdout);
      }
    }
    if (Quitter) Boucle.Quitter();
  });
  if (IntervalleInfosUtilisateur > 0)
    Boucle.DemarrerMinuterie(std::uint64_t(IntervalleInfosUtilisateur) * 1000, true, [&Serveur] {
      for (Cardinal c : Serveur.Connexions())
        if (Serveur.LoginAccepte(c)) Serveur.DemanderFluxClient(c, StreamInfosUtilisateur);
    });
  Serveur.SurFluxClientRecu = [](Cardinal c, Byte Genre, const std::string& Octets) {
    std::printf("connexion %u : flux %u reçu (%zu octets)\n", c, unsigned(Genre), Octets.size());
    std::fflush(stdout);
  };
  Boucle.Executer();
  Base.reset();
  Serveur.Arreter();
  close(FdSignaux);
  FinaliserModules();
  return 0;
}

// The loopback SMTP server of the mail tests (serveur_smtp.py, run by
// Debian's python3 with python3-aiosmtpd), the messages it received as
// Python's email package read them, and its command journal.
#pragma once

#include "DossierSource.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace grd::essai {

inline const char* PythonSysteme() { return "/usr/bin/python3"; }

// The first missing piece of the server (its Debian package), or empty.
inline std::string PairSmtpManquant() {
  if (std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") != 0) return "python3-aiosmtpd";
  if (std::system("openssl version >/dev/null 2>&1") != 0) return "openssl";
  return "";
}

inline bool ServeurSmtpDisponible() { return PairSmtpManquant().empty(); }

// What the email package read in one received message: every "key=value"
// line, several values per key in order.
struct TMessageRecu {
  std::multimap<std::string, std::string> Faits;
  std::string Octets;  // the message as received
  std::string Un(const std::string& Cle) const {
    auto i = Faits.find(Cle);
    return i == Faits.end() ? std::string("<absent>") : i->second;
  }
  std::vector<std::string> Tous(const std::string& Cle) const {
    std::vector<std::string> R;
    auto [a, b] = Faits.equal_range(Cle);
    for (; a != b; ++a) R.push_back(a->second);
    return R;
  }
};

class TServeurSmtpEssai {
 public:
  struct TOptions {
    bool Tls = false;
    std::string Login, MotDePasse;  // AUTH when not empty
    bool SansOctets = false;        // the messages' bytes are not kept
    bool Muet = false;              // nothing kept nor parsed (benchmarks)
    bool SansEhlo = false;          // a server that knows only HELO
    std::string MethodesAuth{};     // with Login: the only mechanisms offered ("CRAM-MD5")
    std::string Hostile{};          // a scripted server instead (see serveur_smtp.py)
  };

  explicit TServeurSmtpEssai(const TOptions& Options) {
    char Modele[] = "/tmp/grd-smtp-XXXXXX";
    Dossier = mkdtemp(Modele);
    Journal = Dossier + "/journal";
    std::vector<std::string> Args = {PythonSysteme(),
                                     aide_tests::DossierSource() + "/tests/messaging/serveur_smtp.py",
                                     "--sortie", Dossier, "--journal", Journal};
    if (Options.Tls) {
      Args.push_back("--tls");
      Args.push_back(Dossier);
    }
    if (!Options.Login.empty()) {
      Args.push_back("--auth");
      Args.push_back(Options.Login);
      Args.push_back(Options.MotDePasse);
    }
    if (Options.SansOctets) Args.push_back("--sans-eml");
    if (Options.Muet) Args.push_back("--muet");
    if (Options.SansEhlo) Args.push_back("--sans-ehlo");
    if (!Options.MethodesAuth.empty()) {
      Args.push_back("--auth-methodes");
      Args.push_back(Options.MethodesAuth);
    }
    if (!Options.Hostile.empty()) {
      Args.push_back("--hostile");
      Args.push_back(Options.Hostile);
    }
    int Tube[2];
    if (pipe2(Tube, O_CLOEXEC) != 0) return;
    const std::string Erreurs = Dossier + "/serveur.err";  // its logs, kept out of the test output
    // Everything the child needs is made before the fork.
    std::vector<char*> Argv;
    for (auto& a : Args) Argv.push_back(a.data());
    Argv.push_back(nullptr);
    Pid = fork();
    if (Pid == 0) {
      dup2(Tube[1], 1);
      const int Journal_ = open(Erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (Journal_ >= 0) dup2(Journal_, 2);
      execv(Argv[0], Argv.data());
      _exit(127);
    }
    close(Tube[1]);
    Sortie = Tube[0];
    // The first lines: the certificate, then the port.
    std::string Ligne;
    while (LireLigne(Ligne)) {
      if (Ligne.rfind("CERT ", 0) == 0) Certificat = Ligne.substr(5);
      if (Ligne.rfind("PORT ", 0) == 0) {
        Port = std::stoi(Ligne.substr(5));
        break;
      }
    }
    fcntl(Sortie, F_SETFL, fcntl(Sortie, F_GETFL) | O_NONBLOCK);
  }
  ~TServeurSmtpEssai() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
    if (Sortie >= 0) close(Sortie);
    std::error_code e;
    std::filesystem::remove_all(Dossier, e);
  }

  bool Pret() const { return Port > 0; }

  // The server's standard output after its start (the "BLOQUE" notices).
  int DescripteurSortie() const { return Sortie; }

  std::vector<std::string> LignesJournal() const {
    std::ifstream f(Journal);
    std::vector<std::string> L;
    for (std::string s; std::getline(f, s);) L.push_back(s);
    return L;
  }
  // The journal once its last line is Fin (the scripted server writes "FIN"
  // when its connection ends), waiting at most 10 seconds for it.
  std::vector<std::string> LignesJournalJusqua(const std::string& Fin) const {
    std::vector<std::string> L;
    for (int i = 0; i < 1000; ++i) {
      L = LignesJournal();
      if (!L.empty() && L.back() == Fin) break;
      usleep(10000);
    }
    return L;
  }
  // The journal's commands, their argument left out ("MAIL", "RCPT", ...).
  std::vector<std::string> Commandes() const {
    std::vector<std::string> L;
    for (const std::string& s : LignesJournal()) L.push_back(s.substr(0, s.find(' ')));
    return L;
  }

  std::vector<TMessageRecu> Messages() const {
    std::vector<std::string> Noms;
    for (auto& e : std::filesystem::directory_iterator(Dossier))
      if (e.path().extension() == ".txt") Noms.push_back(e.path().string());
    std::sort(Noms.begin(), Noms.end());
    std::vector<TMessageRecu> R;
    for (const std::string& Nom : Noms) {
      TMessageRecu M;
      std::ifstream f(Nom);
      for (std::string s; std::getline(f, s);) {
        const std::size_t Egal = s.find('=');
        if (Egal != std::string::npos) M.Faits.emplace(s.substr(0, Egal), s.substr(Egal + 1));
      }
      std::ifstream b(Nom.substr(0, Nom.size() - 4) + ".eml", std::ios::binary);
      std::ostringstream o;
      o << b.rdbuf();
      M.Octets = o.str();
      R.push_back(std::move(M));
    }
    return R;
  }

  int Port = 0;
  std::string Certificat;
  std::string Dossier;

 private:
  bool LireLigne(std::string& Ligne) {
    Ligne.clear();
    char c;
    while (read(Sortie, &c, 1) == 1) {
      if (c == '\n') return true;
      Ligne += c;
    }
    return false;
  }

  pid_t Pid = -1;
  int Sortie = -1;
  std::string Journal;
};

}  // namespace grd::essai

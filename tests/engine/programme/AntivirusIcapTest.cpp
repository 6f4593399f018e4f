// The antivirus scan over ICAP: the request's bytes, the verdict on the
// answers, the exchange against a small loopback server that plays scripted
// answers (protocol faults), and against the real c-icap server started on
// loopback (clean content and a content its local signature names).
#include "engine/programme/AntivirusIcap.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PairReel.h"
#include "framework/Resultat.h"
#include "platform/Flux.h"
#include "platform/Sockets.h"

namespace grd {
namespace {

TypeParametresSse ParametresLocaux(Integer Port) {
  TypeParametresSse P;
  P.Actif = true;
  P.Adresse = htonl(INADDR_LOOPBACK);
  P.Port = Port;
  P.UserAgent = "Gradalis";
  return P;
}

TResultatSse* Sse(const IPtr<IResultat>& R) { return dynamic_cast<TResultatSse*>(R.get()); }

// ---- Request bytes

TEST(RequeteIcap, SuitLeModeleOctetPourOctet) {
  TypeParametresSse P = ParametresLocaux(1344);
  P.Adresse = htonl(0x0A000005);  // 10.0.0.5
  const std::string Contenu(300, 'x');
  const std::string Attendu =
      "RESPMOD icap://10.0.0.5/AVSCAN?action=scan ICAP/1.0\r\nHost: 10.0.0.5\r\nUser-Agent: Gradalis\r\n"
      "Allow: 204\r\nConnection: close\r\nEncapsulated: req-hdr=0, res-hdr=31, res-body=78\r\n\r\n"
      "GET mon_devoir.pdf HTTP/1.1\r\n\r\n"
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
      "12C\r\n" +
      Contenu + "\r\n0\r\n\r\n";
  EXPECT_EQ(RequeteIcap(Contenu, "mon devoir.pdf", P), Attendu);
}

TEST(RequeteIcap, PortAutreQueLeDefautDansLaLigneEtHost) {
  TypeParametresSse P = ParametresLocaux(1345);
  const std::string R = RequeteIcap("a", "a", P);
  EXPECT_EQ(R.rfind("RESPMOD icap://127.0.0.1:1345/AVSCAN?action=scan ICAP/1.0\r\nHost: 127.0.0.1:1345\r\n", 0), 0u);
}

TEST(RequeteIcap, NomsDeFichierReduits) {
  struct Cas {
    std::string Nom, Attendu;
  } Table[] = {
      {"mon devoir.pdf", "mon_devoir.pdf"},
      {"", "/"},
      {"élève.txt", "?l?ve.txt"},
      // Line breaks would add header lines: every control byte and "%" go.
      {"a.txt HTTP/1.1\r\nX-Injecte: 1\r\n\r\n", "a.txt_HTTP/1.1__X-Injecte:_1____"},
      {"t\tb%0d\x7f", "t_b_0d_"},
  };
  for (const Cas& c : Table) EXPECT_EQ(NomFichierRequeteIcap(c.Nom), c.Attendu) << c.Nom;
  const std::string R = RequeteIcap("x", "a\r\nHost: ailleurs", ParametresLocaux(1344));
  EXPECT_EQ(R.find("\r\nHost: ailleurs"), std::string::npos);
}

TEST(DescriptionServeurSse, NomEtAdresse) {
  TypeParametresSse P = ParametresLocaux(1344);
  EXPECT_EQ(DescriptionServeurSse(P), "127.0.0.1");
  P.Port = 8080;
  EXPECT_EQ(DescriptionServeurSse(P), "127.0.0.1:8080");
  P.NomServeur = "Analyseur";
  EXPECT_EQ(DescriptionServeurSse(P), "Analyseur (127.0.0.1:8080)");
  P.NomServeur = "Serveur 127.0.0.1:8080";
  EXPECT_EQ(DescriptionServeurSse(P), "Serveur 127.0.0.1:8080");
}

// ---- Verdicts on answers

TEST(JugerReponseIcap, CasDesReponses) {
  const TypeParametresSse P = ParametresLocaux(1344);
  EXPECT_FALSE(JugerReponseIcap("ICAP/1.0 204 No Content\r\nISTag: x", P, "a"));
  struct Cas {
    std::string Entete;
    TypeNatureResultatSse Nature;
    std::string Virus;
  } Table[] = {
      {"ICAP/1.0 200 OK\r\nX-Infection-Found: Type=0; Resolution=2; Threat=EICAR;", TypeNatureResultatSse::Infecte,
       "EICAR"},
      {"ICAP/1.0 200 OK\r\nServer: x", TypeNatureResultatSse::Infecte, ""},
      {"ICAP/1.0 404 Service not found", TypeNatureResultatSse::ReponseInattendue, ""},
      {"ICAP/1.0 2", TypeNatureResultatSse::ReponseInattendue, ""},
  };
  for (const Cas& c : Table) {
    IPtr<IResultat> R = JugerReponseIcap(c.Entete, P, "devoir.pdf");
    ASSERT_TRUE(Sse(R)) << c.Entete;
    EXPECT_EQ(Sse(R)->Nature, c.Nature) << c.Entete;
    EXPECT_EQ(Sse(R)->NomVirus, c.Virus) << c.Entete;
    EXPECT_TRUE(R->EstErreur());
    EXPECT_FALSE(R->EstAnnulation());
  }
  IPtr<IResultat> R = JugerReponseIcap("ICAP/1.0 200 OK\r\nThreat=EICAR;", P, "devoir.pdf");
  EXPECT_EQ(R->GetMessage(), "Le fichier \"devoir.pdf\" est infecté par le virus \"EICAR\".");
  R = JugerReponseIcap("ICAP/1.0 500 Erreur", P, "devoir.pdf");
  EXPECT_EQ(R->GetMessage(), "Le serveur Symantec Scan Engine 127.0.0.1 a répondu ceci :\r\nICAP/1.0 500 Erreur");
}

TEST(AnalyserAntivirus, ParametresInactifsAucuneConnexion) {
  TypeParametresSse P = ParametresLocaux(1);  // nothing listens there
  P.Actif = false;
  IPtr<IResultat> R;
  AnalyserAntivirus("contenu", "a", P, R);
  EXPECT_FALSE(R);
}

// ---- A scripted loopback server

// Accepts one connection, reads the whole request, then sends each part of
// its script in its own send, then closes (or keeps the connection open
// without answering when Silence). Between two parts it gives the client up
// to 100 ms to judge on the first part alone: a client that does closes its
// socket, which ends the wait at once (a client that waits for the rest is
// never failed by a slow machine, only a faulty one is caught).
class ServeurIcapFactice {
 public:
  std::vector<std::string> Reponse;
  bool Silence = false;
  std::string Requete;

  ServeurIcapFactice() {
    sockaddr_in Lie{};
    EXPECT_EQ(EcouterTcp(Ecoute, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 4, &Lie), 0);
    Port = ntohs(Lie.sin_port);
  }
  ~ServeurIcapFactice() {
    Fin = true;
    if (Fil.joinable()) Fil.join();
  }
  void Demarrer() {
    Fil = std::thread([this] { Servir(); });
  }
  Integer Port = 0;

 private:
  void Servir() {
    TSocket Client;
    pollfd P{Ecoute.Fd(), POLLIN, 0};
    while (!Fin && ::poll(&P, 1, 50) <= 0) {
    }
    if (Fin || AccepterConnexion(Ecoute.Fd(), Client) != 0) return;
    char Tampon[4096];
    while (!Fin && Requete.find("\r\n0\r\n\r\n") == std::string::npos) {
      const ssize_t n = RecevoirSocket(Client.Fd(), Tampon, sizeof Tampon);
      if (n > 0) {
        Requete.append(Tampon, static_cast<std::size_t>(n));
      } else if (n == 0 || !EstAttente(n)) {
        return;
      } else {
        pollfd Q{Client.Fd(), POLLIN, 0};
        ::poll(&Q, 1, 50);
      }
    }
    bool Premiere = true;
    for (const std::string& Partie : Reponse) {
      if (!Premiere) {
        pollfd Q{Client.Fd(), POLLIN, 0};
        ::poll(&Q, 1, 100);
      }
      Premiere = false;
      std::size_t Envoye = 0;
      while (Envoye < Partie.size()) {
        const ssize_t n = EnvoyerSocket(Client.Fd(), Partie.data() + Envoye, Partie.size() - Envoye);
        if (n > 0) Envoye += static_cast<std::size_t>(n);
        else if (!EstAttente(n)) return;
      }
    }
    if (Silence) {
      pollfd Q{Client.Fd(), POLLIN, 0};
      while (!Fin) ::poll(&Q, 1, 50);
    }
  }

  TSocket Ecoute;
  std::thread Fil;
  std::atomic<bool> Fin{false};
};

TEST(AnalyserAntivirus, ReponsesDuServeurFactice) {
  struct Cas {
    const char* Nom;
    std::vector<std::string> Reponse;
    bool Propre;
    TypeNatureResultatSse Nature;
    std::string Virus;
  } Table[] = {
      {"204", {"ICAP/1.0 204 No Content\r\nISTag: \"1\"\r\n\r\n"}, true, {}, ""},
      {"204 en deux paquets", {"ICAP/1.0 2", "04 No Content\r\n\r\n"}, true, {}, ""},
      {"200 Threat", {"ICAP/1.0 200 OK\r\nX-Infection-Found: Type=0; Resolution=2; Threat=EICAR;\r\n\r\nHTTP/1.1 403"},
       false, TypeNatureResultatSse::Infecte, "EICAR"},
      {"200 sans Threat", {"ICAP/1.0 200 OK\r\n\r\n"}, false, TypeNatureResultatSse::Infecte, ""},
      {"404", {"ICAP/1.0 404 ICAP Service not found\r\n\r\n"}, false, TypeNatureResultatSse::ReponseInattendue, ""},
      // An answer cut before its header ends is incomplete, never judged.
      {"entête tronqué", {"ICAP/1.0 204 No Con"}, false, TypeNatureResultatSse::ReponseAbsente, ""},
      {"fermé sans réponse", {}, false, TypeNatureResultatSse::ReponseAbsente, ""},
  };
  for (const Cas& c : Table) {
    ServeurIcapFactice Serveur;
    Serveur.Reponse = c.Reponse;
    Serveur.Demarrer();
    IPtr<IResultat> R;
    AnalyserAntivirus(std::string(300, 'a'), "mon devoir.pdf", ParametresLocaux(Serveur.Port), R, 2000);
    if (c.Propre) {
      EXPECT_FALSE(R) << c.Nom << ": " << (R ? R->GetMessage() : "");
    } else {
      ASSERT_TRUE(Sse(R)) << c.Nom;
      EXPECT_EQ(Sse(R)->Nature, c.Nature) << c.Nom;
      EXPECT_EQ(Sse(R)->NomVirus, c.Virus) << c.Nom;
    }
    EXPECT_NE(Serveur.Requete.find("\r\n\r\nGET mon_devoir.pdf HTTP/1.1\r\n"), std::string::npos) << c.Nom;
    EXPECT_NE(Serveur.Requete.find("\r\n12C\r\n" + std::string(300, 'a') + "\r\n0\r\n\r\n"), std::string::npos)
        << c.Nom;
  }
}

TEST(AnalyserAntivirus, SilenceApresLaRequete) {
  ServeurIcapFactice Serveur;
  Serveur.Silence = true;
  Serveur.Demarrer();
  IPtr<IResultat> R;
  AnalyserAntivirus("contenu", "a.txt", ParametresLocaux(Serveur.Port), R, 100);
  ASSERT_TRUE(Sse(R));
  EXPECT_EQ(Sse(R)->Nature, TypeNatureResultatSse::ReponseAbsente);
  EXPECT_EQ(Sse(R)->CodeErreur, ETIMEDOUT);
  EXPECT_TRUE(R->EstAnnulation());
  EXPECT_EQ(R->GetMessage(), "Le serveur Symantec Scan Engine 127.0.0.1:" + std::to_string(Serveur.Port) +
                                 " n'a pas répondu ou la réponse est incomplète (" + std::to_string(ETIMEDOUT) + ").");
}

// A port nothing listens on: bound, then closed.
Integer PortLibre() {
  TSocket S;
  sockaddr_in Lie{};
  EXPECT_EQ(EcouterTcp(S, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 1, &Lie), 0);
  return ntohs(Lie.sin_port);
}

TEST(AnalyserAntivirus, ServeurInjoignable) {
  IPtr<IResultat> R;
  AnalyserAntivirus("contenu", "a.txt", ParametresLocaux(PortLibre()), R, 1000);
  ASSERT_TRUE(Sse(R));
  EXPECT_EQ(Sse(R)->Nature, TypeNatureResultatSse::ConnexionEchouee);
  EXPECT_EQ(Sse(R)->CodeErreur, ECONNREFUSED);
  EXPECT_TRUE(R->EstAnnulation());
}

// ---- The table's check

class VerificationAntivirus : public ::testing::Test {
 protected:
  struct Entree {
    std::string Genre, Titre, Texte;
  };
  std::vector<Entree> Journal;
  void SetUp() override {
    DefinirJournalAntivirus([this](const std::string& G, const std::string& T, const std::string& X) {
      Journal.push_back({G, T, X});
    });
    DefinirDelaiAntivirus(2000);
  }
  void TearDown() override {
    DefinirParametresAntivirus({});
    DefinirJournalAntivirus({});
    DefinirDelaiAntivirus(DelaiIcapParDefaut);
  }
};

TEST_F(VerificationAntivirus, SansParametresRienNEstFait) {
  TMemoryStream Flux;
  Flux.Write("abc", 3);
  Flux.SetPosition(0);
  EXPECT_FALSE(VerifierAntivirusFichier("a.txt", Flux));
  bool Demande = false;
  DefinirParametresAntivirus([&](TypeParametresSse&) {
    Demande = true;
    return false;
  });
  EXPECT_FALSE(VerifierAntivirusFichier("a.txt", Flux));
  EXPECT_TRUE(Demande);
  EXPECT_TRUE(Journal.empty());
}

TEST_F(VerificationAntivirus, ResteVideJamaisEnvoye) {
  bool Demande = false;
  DefinirParametresAntivirus([&](TypeParametresSse& P) {
    Demande = true;
    P = ParametresLocaux(PortLibre());
    return true;
  });
  TMemoryStream Flux;
  Flux.Write("abc", 3);  // at its end: nothing left to send
  EXPECT_FALSE(VerifierAntivirusFichier("a.txt", Flux));
  EXPECT_FALSE(Demande);
  EXPECT_EQ(Flux.GetPosition(), 3);
}

TEST_F(VerificationAntivirus, InfecteRefuseEtJournalise) {
  ServeurIcapFactice Serveur;
  Serveur.Reponse = {"ICAP/1.0 200 OK\r\nX-Infection-Found: Type=0; Resolution=2; Threat=EICAR;\r\n\r\n"};
  Serveur.Demarrer();
  DefinirParametresAntivirus([&](TypeParametresSse& P) {
    P = ParametresLocaux(Serveur.Port);
    return true;
  });
  TMemoryStream Flux;
  Flux.Write("xxcontenu", 9);
  Flux.SetPosition(2);
  EXPECT_THROW(VerifierAntivirusFichier("/tmp/dossier/devoir.pdf", Flux), EResultat);
  EXPECT_EQ(Flux.GetPosition(), 2);
  ASSERT_EQ(Journal.size(), 1u);
  EXPECT_EQ(Journal[0].Genre, "Avertissement");
  EXPECT_EQ(Journal[0].Titre, "Fichier infecté");
  EXPECT_EQ(Journal[0].Texte, "Le fichier \"devoir.pdf\" est infecté par le virus \"EICAR\".");
  // The name without its folder, and only the bytes after the position.
  EXPECT_NE(Serveur.Requete.find("GET devoir.pdf HTTP/1.1"), std::string::npos);
  EXPECT_NE(Serveur.Requete.find("\r\n7\r\ncontenu\r\n0\r\n\r\n"), std::string::npos);
}

TEST_F(VerificationAntivirus, InjoignableAccepteJournaliseEtSignale) {
  const Integer Port = PortLibre();
  DefinirParametresAntivirus([&](TypeParametresSse& P) {
    P = ParametresLocaux(Port);
    return true;
  });
  TMemoryStream Flux;
  Flux.Write("abc", 3);
  Flux.SetPosition(0);
  IPtr<IResultat> R = VerifierAntivirusFichier("a.txt", Flux);
  ASSERT_TRUE(Sse(R));
  EXPECT_EQ(Sse(R)->Nature, TypeNatureResultatSse::ConnexionEchouee);
  ASSERT_EQ(Journal.size(), 1u);
  EXPECT_EQ(Journal[0].Genre, "Anomalie");
  EXPECT_EQ(Journal[0].Titre, "Échec de l'analyse anti-virus");
  EXPECT_EQ(Journal[0].Texte, R->GetMessage());
  // Asked to refuse what could not be scanned: raised instead.
  DefinirParametresAntivirus([&](TypeParametresSse& P) {
    P = ParametresLocaux(Port);
    P.RefuserSansAnalyse = true;
    return true;
  });
  EXPECT_THROW(VerifierAntivirusFichier("a.txt", Flux), EResultatAnnulation);
}

// ---- The real server

// c-icap on a free loopback port with a temporary configuration: the
// service AVSCAN is its antivirus service over the ClamAV module.
class ServeurCIcap : public ::testing::Test {
 protected:
  static constexpr const char* Binaire = "/usr/bin/c-icap";
  static constexpr const char* Modules = "/usr/lib/x86_64-linux-gnu/c_icap";
  std::string Dossier;
  pid_t Pid = -1;
  Integer Port = 0;

  void SetUp() override {
    if (access(Binaire, X_OK) != 0) GRD_PAIR_REEL_ABSENT("c-icap", "serveur antivirus des essais");
    if (access((std::string(Modules) + "/virus_scan.so").c_str(), R_OK) != 0)
      GRD_PAIR_REEL_ABSENT("libc-icap-mod-virus-scan", "module d'analyse de c-icap");
    char Modele[] = "/tmp/grd-icap-XXXXXX";
    Dossier = mkdtemp(Modele);
    Port = PortLibre();
    std::ofstream(Dossier + "/c-icap.conf")
        << "PidFile " << Dossier << "/c-icap.pid\nCommandsSocket " << Dossier << "/c-icap.ctl\n"
        << "Timeout 30\nStartServers 1\nMaxServers 1\nMinSpareThreads 1\nMaxSpareThreads 4\nThreadsPerChild 4\n"
        << "Port 127.0.0.1:" << Port << "\nServerLog " << Dossier << "/server.log\nAccessLog " << Dossier
        << "/access.log\nTmpDir " << Dossier << "\nModulesDir " << Modules << "\nServicesDir " << Modules
        << "\nModule common clamav_mod.so\nService antivirus_module virus_scan.so\n"
        << "ServiceAlias AVSCAN virus_scan?allow204=on&sizelimit=off&mode=simple\n"
        << "virus_scan.ScanFileTypes TEXT DATA EXECUTABLE ARCHIVE GIF JPEG MSOFFICE\nDebugLevel 0\n";
    Pid = fork();
    if (Pid == 0) {
      setpgid(0, 0);
      const int Nul = open("/dev/null", O_RDWR);
      dup2(Nul, 1);
      dup2(Nul, 2);
      const std::string Conf = Dossier + "/c-icap.conf";
      execl(Binaire, Binaire, "-N", "-f", Conf.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_GT(Pid, 0);
    setpgid(Pid, Pid);
    // Bounded wait for the server to listen (it loads its signatures first).
    const auto Fin = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool Pret = false;
    while (!Pret && std::chrono::steady_clock::now() < Fin) {
      TSocket S;
      CreerSocketTcp(S);
      int e = ConnecterSocket(S.Fd(), AdresseIPv4(htonl(INADDR_LOOPBACK), htons(static_cast<std::uint16_t>(Port))));
      if (e == EINPROGRESS) {
        pollfd P{S.Fd(), POLLOUT, 0};
        ::poll(&P, 1, 200);
        e = ErreurEnAttente(S.Fd());
      }
      Pret = e == 0;
      if (!Pret) {
        if (waitpid(Pid, nullptr, WNOHANG) == Pid) {
          Pid = -1;
          FAIL() << "c-icap s'est arrêté au démarrage (journal : " << Dossier << "/server.log)";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    ASSERT_TRUE(Pret) << "c-icap n'écoute pas sur le port " << Port;
  }
  void TearDown() override {
    if (Pid > 0) {
      kill(-Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
    if (!Dossier.empty()) std::filesystem::remove_all(Dossier);
  }
};

TEST_F(ServeurCIcap, ContenuPropreEtContenuSignale) {
  IPtr<IResultat> R;
  AnalyserAntivirus("Un devoir de mathématiques tout à fait ordinaire.\n", "devoir maths.txt",
                    ParametresLocaux(Port), R);
  EXPECT_FALSE(R) << (R ? R->GetMessage() : "");

  if (access("/var/lib/clamav/gradalis-essai.hdb", R_OK) != 0)
    GRD_PAIR_REEL_ABSENT("/var/lib/clamav/gradalis-essai.hdb", "signature locale d'essai de l'antivirus");
  AnalyserAntivirus("Gradalis essai antivirus: contenu signale\n", "piece jointe.txt", ParametresLocaux(Port), R);
  ASSERT_TRUE(Sse(R));
  EXPECT_EQ(Sse(R)->Nature, TypeNatureResultatSse::Infecte);
  EXPECT_EQ(Sse(R)->NomVirus, "Gradalis.Essai.Signature.UNOFFICIAL");
  EXPECT_EQ(Sse(R)->ReponseServeur.rfind("ICAP/1.0 200 ", 0), 0u);
}

TEST_F(ServeurCIcap, ServiceInconnuRefuse) {
  // The real server's answer to a request it cannot serve is neither 204
  // nor 200: the file is refused as an unexpected answer.
  IPtr<IResultat> R;
  TypeParametresSse P = ParametresLocaux(Port);
  std::string Requete = RequeteIcap("abc", "a.txt", P);
  Requete.replace(Requete.find("/AVSCAN"), 7, "/INCONNU");
  TSocket S;
  ASSERT_EQ(CreerSocketTcp(S), 0);
  int e = ConnecterSocket(S.Fd(), AdresseIPv4(htonl(INADDR_LOOPBACK), htons(static_cast<std::uint16_t>(Port))));
  if (e == EINPROGRESS) {
    pollfd Q{S.Fd(), POLLOUT, 0};
    ::poll(&Q, 1, 3000);
    e = ErreurEnAttente(S.Fd());
  }
  ASSERT_EQ(e, 0);
  ASSERT_EQ(EnvoyerSocket(S.Fd(), Requete.data(), Requete.size()), static_cast<ssize_t>(Requete.size()));
  std::string Recu;
  char Tampon[2048];
  for (;;) {
    pollfd Q{S.Fd(), POLLIN, 0};
    if (::poll(&Q, 1, 3000) <= 0) break;
    const ssize_t n = RecevoirSocket(S.Fd(), Tampon, sizeof Tampon);
    if (n <= 0) break;
    Recu.append(Tampon, static_cast<std::size_t>(n));
    if (Recu.find("\r\n\r\n") != std::string::npos) break;
  }
  R = JugerReponseIcap(Recu.substr(0, Recu.find("\r\n\r\n")), P, "a.txt");
  ASSERT_TRUE(Sse(R)) << Recu;
  EXPECT_EQ(Sse(R)->Nature, TypeNatureResultatSse::ReponseInattendue) << Recu;
}

}  // namespace
}  // namespace grd

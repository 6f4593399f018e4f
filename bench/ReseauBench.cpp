// Cost of the network layer beside the bare work it cannot avoid, measured in
// the same run: compare the "rapport" counters, not the times.
//
// BM_Trame/mode/size: one message framed (header, zlib, in mode 2 the
// session cipher) and read back by the protocol's codec. The counter
// "rapport" divides its time by that of the same bytes through bare zlib
// (one reused stream each way, as the codec does) and, in mode 2, bare
// OpenSSL AES-128-CTR and MD5 one way and back, measured right after it.
//
// BM_AllerRetour/mode/size: one synchronous round trip of the TCP client
// (EnvoyerEtAttendre: a request of the given payload, released by the
// 5-byte CM_REPONDRE_ORDRE_UTIL) against the loopback test server running on
// a thread of its own; "rapport" divides its time by a bare blocking
// ping-pong over loopback TCP of the same frame sizes, measured right after
// it (at most two threads at a time). p50/p99 of each are given in µs.
//
// Smoke size (GRD_BENCH_SMOKE): a handful of round trips, and the baselines
// repeat as many times as the measured loop did.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ServeurTest.h"
#include "net/BufferDynamique.h"
#include "net/CommunicationTcp.h"
#include "net/Modules.h"
#include "net/Trames.h"
#include "platform/BoucleEvenements.h"
#include "values/CryptageClientServeur.h"

namespace grd {
namespace {

using THorlogeBanc = std::chrono::steady_clock;

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

double Secondes(THorlogeBanc::duration d) { return std::chrono::duration<double>(d).count(); }

// Text-like bytes (a small alphabet, so zlib has something to do), the same
// for a given size in every run.
std::vector<Byte> Charge(std::size_t Taille) {
  std::mt19937 Alea(static_cast<unsigned>(Taille) + 7);
  std::vector<Byte> c(Taille);
  for (Byte& o : c) o = static_cast<Byte>('a' + Alea() % 20);
  return c;
}

TypeParametresCryptage Parametres(int Mode) {
  TypeParametresCryptage p;
  p.Mode = static_cast<Byte>(Mode);
  if (Mode == ModeTrameChiffree) p.Clef.SetValeur("ab3cd4ef5gh6jk7mn8pq9rs2tu3vw4xy5za6bc7de8fh9jk2mn3pq4rs5tu6vw");
  return p;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// ---- 1. Frame codec -------------------------------------------------------------

// The bare work of one frame, with one stream and one cipher context reused.
class TBaseTrame {
 public:
  explicit TBaseTrame(bool Chiffre) : FChiffre(Chiffre) {
    deflateInit(&FDeflate, Z_DEFAULT_COMPRESSION);
    inflateInit(&FInflate);
    FAes = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
    FContexte = EVP_CIPHER_CTX_new();
  }
  ~TBaseTrame() {
    deflateEnd(&FDeflate);
    inflateEnd(&FInflate);
    EVP_CIPHER_CTX_free(FContexte);
    EVP_CIPHER_free(FAes);
  }

  // Deflate the message; in mode 2, digest and encipher the frame, then
  // decipher and digest it again; inflate.
  void Executer(const std::vector<Byte>& Message) {
    deflateReset(&FDeflate);
    FCompresse.resize(deflateBound(&FDeflate, Message.size()));
    FDeflate.next_in = const_cast<Byte*>(Message.data());
    FDeflate.avail_in = static_cast<uInt>(Message.size());
    FDeflate.next_out = FCompresse.data();
    FDeflate.avail_out = static_cast<uInt>(FCompresse.size());
    deflate(&FDeflate, Z_FINISH);
    const std::size_t L = FCompresse.size() - FDeflate.avail_out;
    if (FChiffre) {
      FChiffreOctets.resize(L);
      FClair.resize(L);
      EVP_Digest(FCompresse.data(), L, FEmpreinte, nullptr, EVP_md5(), nullptr);
      Ctr(FCompresse.data(), FChiffreOctets.data(), L);
      Ctr(FChiffreOctets.data(), FClair.data(), L);
      EVP_Digest(FClair.data(), L, FEmpreinte, nullptr, EVP_md5(), nullptr);
    }
    inflateReset(&FInflate);
    FDecompresse.resize(Message.size());
    FInflate.next_in = FCompresse.data();
    FInflate.avail_in = static_cast<uInt>(L);
    FInflate.next_out = FDecompresse.data();
    FInflate.avail_out = static_cast<uInt>(FDecompresse.size());
    inflate(&FInflate, Z_FINISH);
    benchmark::DoNotOptimize(FDecompresse.data());
    benchmark::DoNotOptimize(FEmpreinte);
  }

 private:
  void Ctr(const Byte* Entree, Byte* Sortie, std::size_t Taille) {
    int n = 0;
    EVP_EncryptInit_ex2(FContexte, FAes, FCle, FCompteur, nullptr);
    EVP_EncryptUpdate(FContexte, Sortie, &n, Entree, static_cast<int>(Taille));
  }

  bool FChiffre;
  z_stream FDeflate{};
  z_stream FInflate{};
  EVP_CIPHER* FAes = nullptr;
  EVP_CIPHER_CTX* FContexte = nullptr;
  const unsigned char FCle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const unsigned char FCompteur[16] = {};
  unsigned char FEmpreinte[16] = {};
  std::vector<Byte> FCompresse, FChiffreOctets, FClair, FDecompresse;
};

void BM_Trame(benchmark::State& Etat) {
  const int Mode = static_cast<int>(Etat.range(0));
  const std::vector<Byte> Donnees = Charge(static_cast<std::size_t>(Etat.range(1)));
  const TypeParametresCryptage Envoi = Parametres(Mode);
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  TCodecTrames Codec(*Cryptage);
  TRefBuffer Tampon = TRefBuffer::Adopter(Creer<TBufferDynamique>());
  std::vector<Byte> Trame, Copie;
  TMessageRecu Lu;

  const auto Debut = THorlogeBanc::now();
  for (auto _ : Etat) {
    std::vector<Byte> Message = ConstruireMessage({1, TAE_Connexion}, CM_ENVOYER_OrdreReseau, 1, Donnees.data(),
                                                  static_cast<Cardinal>(Donnees.size()));
    Codec.CompresserMessage(Message.data(), Message.size(), Trame);
    std::span<const Byte> Finale = Codec.Chiffrer(Trame, Copie, Envoi);
    Tampon->Ajouter(Finale.data(), Finale.size());
    if (!Codec.LireTrame(*Tampon, Lu, Envoi) || Lu.Donnees.size() != Donnees.size()) {
      Etat.SkipWithError("trame illisible");
      break;
    }
    benchmark::DoNotOptimize(Lu.Donnees.data());
  }
  const double Temps = Secondes(THorlogeBanc::now() - Debut);
  const auto n = static_cast<double>(std::max<benchmark::IterationCount>(Etat.iterations(), 1));

  // The same message through the bare libraries, as many times.
  const std::vector<Byte> Message = ConstruireMessage({1, TAE_Connexion}, CM_ENVOYER_OrdreReseau, 1, Donnees.data(),
                                                      static_cast<Cardinal>(Donnees.size()));
  TBaseTrame Base(Mode == ModeTrameChiffree);
  const auto DebutBase = THorlogeBanc::now();
  for (benchmark::IterationCount i = 0; i < Etat.iterations(); ++i) Base.Executer(Message);
  const double TempsBase = Secondes(THorlogeBanc::now() - DebutBase);

  Etat.SetBytesProcessed(Etat.iterations() * static_cast<int64_t>(Message.size()));
  Etat.counters["base_us"] = TempsBase / n * 1e6;
  Etat.counters["rapport"] = TempsBase > 0 ? Temps / TempsBase : 0;
}
BENCHMARK(BM_Trame)
    ->ArgsProduct({{ModeTrameCompressee, ModeTrameChiffree}, {0, 256, 4096, 65536}})
    ->ArgNames({"mode", "taille"})
    ->Unit(benchmark::kMicrosecond);

// ---- 2. Synchronous round trip ------------------------------------------------------

// The test server on a loop and thread of its own; it answers every
// CM_MODIFIER_UTILISATEUR with a CM_REPONDRE_ORDRE_UTIL.
class TServeurFil {
 public:
  explicit TServeurFil(int Mode) {
    FFil = std::thread([this, Mode] {
      std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
      TOptionsServeurTest Options;
      Options.AvecUdp = false;
      Options.Silence = true;  // the client sets its cipher records itself: no opening messages
      TServeurTest Serveur(*Boucle, Options);
      const TypeParametresCryptage p = Parametres(Mode);
      Serveur.SurConnexion = [&Serveur, p](Cardinal c) { Serveur.DefinirChiffrement(c, p, p); };
      Serveur.DefinirScript(CM_MODIFIER_UTILISATEUR, [](TServeurTest& S, const TServeurTest::TMessage& M) {
        const Byte Reponse[5] = {1, 0, 0, 0, 0};
        S.Envoyer(M.Connexion, CM_REPONDRE_ORDRE_UTIL, Reponse);
      });
      Serveur.Demarrer();
      {
        std::lock_guard Garde(FVerrou);
        FBoucle = Boucle.get();
        FPort = Serveur.PortTcp();
      }
      FPret.notify_all();
      Boucle->Executer();
      Serveur.Arreter();
    });
    std::unique_lock Garde(FVerrou);
    FPret.wait(Garde, [this] { return FBoucle != nullptr; });
  }
  ~TServeurFil() {
    TBoucleEvenements* Boucle = FBoucle;
    Boucle->Poster([Boucle] { Boucle->Quitter(); });
    FFil.join();
  }
  Word Port() const { return FPort; }

 private:
  std::thread FFil;
  std::mutex FVerrou;
  std::condition_variable FPret;
  TBoucleEvenements* FBoucle = nullptr;
  Word FPort = 0;
};

// A bare blocking ping-pong over loopback TCP: the peer reads Requete bytes
// and writes Reponse bytes back, on a thread of its own.
class TPingPongBrut {
 public:
  TPingPongBrut(std::size_t Requete, std::size_t Reponse) : FRequete(Requete), FReponse(Reponse) {
    int Ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(Ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(Ecoute, 1);
    socklen_t l = sizeof a;
    ::getsockname(Ecoute, reinterpret_cast<sockaddr*>(&a), &l);
    FClient = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::connect(FClient, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int Pair = ::accept(Ecoute, nullptr, nullptr);
    ::close(Ecoute);
    SansDelai(FClient);
    SansDelai(Pair);
    FFil = std::thread([this, Pair] {
      std::vector<Byte> Entree(FRequete), Sortie(FReponse);
      while (Tout(Pair, Entree.data(), FRequete, false) && Tout(Pair, Sortie.data(), FReponse, true)) {
      }
      ::close(Pair);
    });
    FEntree.resize(FReponse);
    FSortie.resize(FRequete);
  }
  ~TPingPongBrut() {
    ::shutdown(FClient, SHUT_RDWR);
    FFil.join();
    ::close(FClient);
  }
  bool AllerRetour() {
    return Tout(FClient, FSortie.data(), FRequete, true) && Tout(FClient, FEntree.data(), FReponse, false);
  }

 private:
  static void SansDelai(int Fd) {
    int Un = 1;
    ::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &Un, sizeof Un);
  }
  static bool Tout(int Fd, Byte* p, std::size_t n, bool Ecrire) {
    while (n) {
      ssize_t k = Ecrire ? ::send(Fd, p, n, MSG_NOSIGNAL) : ::recv(Fd, p, n, 0);
      if (k <= 0) return false;
      p += k;
      n -= static_cast<std::size_t>(k);
    }
    return true;
  }

  std::size_t FRequete, FReponse;
  int FClient = -1;
  std::thread FFil;
  std::vector<Byte> FEntree, FSortie;
};

void BM_AllerRetour(benchmark::State& Etat) {
  InitialiserModules();
  // Round trips left out of the measure: threads starting, first allocations.
  constexpr int Echauffement = 5;
  const int Mode = static_cast<int>(Etat.range(0));
  const std::vector<Byte> Donnees = Charge(static_cast<std::size_t>(Etat.range(1)));
  const TypeParametresCryptage p = Parametres(Mode);
  std::vector<double> Temps, TempsBrut;

  {
    TServeurFil Serveur(Mode);
    Possede<TCommunicationTcpClient> Client(Creer<TCommunicationTcpClient>());
    Client->SetAdresseServeur("127.0.0.1");
    Client->SetPortServeur(std::to_string(Serveur.Port()));
    bool Connecte = false;
    Client->SurConnexionSocket = [&](TCommunicationIp*, Cardinal, Cardinal) {
      Client->ParametresCryptage(0) = p;
      Client->ParametresCryptage(1) = p;
      Connecte = true;
    };
    if (!Client->Activer() || !BoucleEvenements().AttendreQue([&] { return Connecte; }, 5000)) {
      Etat.SkipWithError("connexion impossible");
      return;
    }
    auto AllerRetour = [&] {
      return Client->EnvoyerEtAttendre(Client->InfosEchange(0), CM_MODIFIER_UTILISATEUR, 0, 0,
                                       static_cast<Cardinal>(Donnees.size()), Donnees.data());
    };
    for (int i = 0; i < Echauffement; ++i) AllerRetour();
    for (auto _ : Etat) {
      const auto t = THorlogeBanc::now();
      if (!AllerRetour()) {
        Etat.SkipWithError("pas de réponse");
        break;
      }
      Temps.push_back(Secondes(THorlogeBanc::now() - t));
    }
    Client->Desactiver();
  }

  // The same frame sizes, bare.
  Possede<TClassCryptageClientServeur> Cryptage(Creer<TClassCryptageClientServeur>());
  TCodecTrames Codec(*Cryptage);
  auto TailleTrame = [&](Cardinal Code, const std::vector<Byte>& d) {
    std::vector<Byte> m = ConstruireMessage({0, TAE_Connexion}, Code, 1, d.data(), static_cast<Cardinal>(d.size()));
    std::vector<Byte> t, c;
    Codec.CompresserMessage(m.data(), m.size(), t);
    return Codec.Chiffrer(t, c, p).size();
  };
  {
    TPingPongBrut Brut(TailleTrame(CM_MODIFIER_UTILISATEUR, Donnees),
                       TailleTrame(CM_REPONDRE_ORDRE_UTIL, std::vector<Byte>(5)));
    for (int i = 0; i < Echauffement; ++i) Brut.AllerRetour();
    for (std::size_t i = 0; i < Temps.size(); ++i) {
      const auto t = THorlogeBanc::now();
      if (!Brut.AllerRetour()) break;
      TempsBrut.push_back(Secondes(THorlogeBanc::now() - t));
    }
  }

  double Somme = 0, SommeBrut = 0;
  for (double t : Temps) Somme += t;
  for (double t : TempsBrut) SommeBrut += t;
  Etat.counters["p50_us"] = Quantile(Temps, 0.5) * 1e6;
  Etat.counters["p99_us"] = Quantile(Temps, 0.99) * 1e6;
  Etat.counters["brut_p50_us"] = Quantile(TempsBrut, 0.5) * 1e6;
  Etat.counters["brut_p99_us"] = Quantile(TempsBrut, 0.99) * 1e6;
  Etat.counters["rapport"] = SommeBrut > 0 ? Somme / SommeBrut : 0;
}
BENCHMARK(BM_AllerRetour)
    ->ArgsProduct({{ModeTrameCompressee, ModeTrameChiffree}, {0, 256, 4096, 65536}})
    ->ArgNames({"mode", "taille"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(Fumee() ? 4 : 2000);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();

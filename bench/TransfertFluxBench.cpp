// Throughput of a stream transfer end to end beside the bare work it cannot
// avoid, measured in the same run: compare the "rapport" counter, not the
// times.
//
// BM_TransfertFlux/taille: a client logged in to the loopback test server
// (so every frame is enciphered with the session key) asks for a stream of
// that many base-like bytes (StreamInfosUtilisateur) and reads it whole from
// SurLireStream; the server, on the same loop and thread, compresses it,
// serves it packet by packet and the client's transfer object gathers,
// acknowledges and decompresses it. "MBps" is the stream's bytes per second.
//
// The bound ("MBps_borne"), measured right after on the same bytes: one zlib
// compression at the default level, the session cipher
// (TClassCryptageClientServeur) enciphering then deciphering the compressed
// bytes in packets of the transfer's size, and one decompression.
// "rapport" = transfer time / bound time.
//
// Smoke size (GRD_BENCH_SMOKE): every size runs with a 64 KB stream.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ServeurTest.h"
#include "net/KvClient.h"
#include "net/Modules.h"
#include "net/TransfertFlux.h"
#include "platform/BoucleEvenements.h"
#include "values/CryptageClientServeur.h"

namespace grd {
namespace {

using THorlogeBanc = std::chrono::steady_clock;

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

double Secondes(THorlogeBanc::duration d) { return std::chrono::duration<double>(d).count(); }

// Base-like bytes, the same for a given size in every run: 128-byte records
// of a growing number, a few small counters, a name from a short list in a
// fixed-size UTF-16 field with its zero tail, a date and zero padding.
std::string DonneesBase(std::size_t Taille) {
  static const char* const Noms[] = {"MARTIN", "BERNARD", "DUBOIS", "THOMAS", "ROBERT", "RICHARD", "PETIT",
                                     "DURAND", "LEROY",   "MOREAU", "SIMON",  "LAURENT", "LEFEBVRE", "MICHEL"};
  std::mt19937 Alea(12345);
  std::string d(Taille, '\0');
  constexpr std::size_t Enregistrement = 128;
  for (std::size_t Debut = 0, Numero = 1; Debut < Taille; Debut += Enregistrement, ++Numero) {
    Byte r[Enregistrement] = {};
    for (int i = 0; i < 4; ++i) r[i] = static_cast<Byte>(Numero >> (8 * i));
    r[4] = static_cast<Byte>(Alea() % 4);
    r[5] = static_cast<Byte>(Alea() % 40);
    const char* Nom = Noms[Alea() % std::size(Noms)];
    const std::size_t Longueur = std::strlen(Nom);
    r[8] = static_cast<Byte>(Longueur);
    for (std::size_t i = 0; i < Longueur; ++i) r[10 + 2 * i] = static_cast<Byte>(Nom[i]);
    const double Date = 45000.0 + static_cast<double>(Alea() % 3650) + static_cast<double>(Alea() % 96) / 96.0;
    std::memcpy(r + 80, &Date, sizeof Date);
    for (int i = 0; i < 4; ++i) r[88 + i] = static_cast<Byte>(Alea() % 3);
    std::memcpy(d.data() + Debut, r, std::min(Enregistrement, Taille - Debut));
  }
  return d;
}

// The bare work: deflate, the session cipher both ways per packet, inflate.
class TBorne {
 public:
  TBorne() {
    FEnvoi->SetGenreCryptage(Genre_Cryptage_AES);
    FEnvoi->SetClef("ab3cd4ef5gh6jk7mn8pq9rs2tu3vw4xy5za6bc7de8fh9jk2mn3pq4rs5tu6vw");
    FEnvoi->SetAction(Action_Cryptage);
    FReception->SetGenreCryptage(Genre_Cryptage_AES);
    FReception->SetClef("ab3cd4ef5gh6jk7mn8pq9rs2tu3vw4xy5za6bc7de8fh9jk2mn3pq4rs5tu6vw");
    FReception->SetAction(Action_Decryptage);
  }

  bool Executer(const std::string& Donnees, std::size_t Paquet) {
    uLongf TailleCompresse = compressBound(static_cast<uLong>(Donnees.size()));
    FCompresse.resize(TailleCompresse);
    if (compress2(FCompresse.data(), &TailleCompresse, reinterpret_cast<const Bytef*>(Donnees.data()),
                  static_cast<uLong>(Donnees.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
      return false;
    for (std::size_t Position = 0; Position < TailleCompresse; Position += Paquet) {
      const std::size_t n = std::min(Paquet, TailleCompresse - Position);
      FEnvoi->DefinirSource(FCompresse.data() + Position, n);
      FBloc.resize(FEnvoi->TailleResultat());
      FEnvoi->Executer(FBloc.data(), FBloc.size());
      FReception->DefinirSource(FBloc.data(), FBloc.size());
      FClair.resize(FReception->TailleResultat());
      if (!FReception->Executer(FClair.data(), FClair.size())) return false;
    }
    uLongf TailleLue = static_cast<uLongf>(Donnees.size());
    FLu.resize(Donnees.size());
    if (uncompress(FLu.data(), &TailleLue, FCompresse.data(), TailleCompresse) != Z_OK) return false;
    benchmark::DoNotOptimize(FLu.data());
    return TailleLue == Donnees.size();
  }

 private:
  Possede<TClassCryptageClientServeur> FEnvoi{Creer<TClassCryptageClientServeur>()};
  Possede<TClassCryptageClientServeur> FReception{Creer<TClassCryptageClientServeur>()};
  std::vector<Byte> FCompresse, FBloc, FClair, FLu;
};

void BM_TransfertFlux(benchmark::State& Etat) {
  InitialiserModules();
  const std::size_t Taille = Fumee() ? std::size_t(64) << 10 : static_cast<std::size_t>(Etat.range(0));
  const std::string Donnees = DonneesBase(Taille);

  std::unique_ptr<TBoucleEvenements> Boucle = CreerBouclePoll();
  DefinirBoucleEvenements(Boucle.get());
  {
    TOptionsServeurTest Options;
    Options.AvecUdp = false;
    Options.Flux = {{StreamInfosUtilisateur, Donnees}};
    TServeurTest Serveur(*Boucle, Options);
    Serveur.Demarrer();
    Possede<TKvClient> Client(Creer<TKvClient>());
    bool Pret = false;
    Client->SurReceptionHostServeur = [&](TCommunicationIp*, Cardinal, const TypeEnvoiHostServeur&) {
      return Pret = true;
    };
    Client->Connecter("127.0.0.1", std::to_string(Serveur.PortTcp()));
    bool Logue = false;
    if (Boucle->AttendreQue([&] { return Pret; }, 10000)) {
      Client->OnReponseLogin = [&](TObject*, Cardinal, Cardinal, Byte Statut, Byte) { Logue = Statut == 0; };
      Client->Login(0, "MARTIN", "SOLEIL", "", "");
      Boucle->AttendreQue([&] { return Logue; }, 10000);
    }
    if (!Logue || Client->Tcp()->ParametresCryptage(0).Mode != ModeTrameChiffree) {
      Etat.SkipWithError("pas de session chiffrée avec le serveur de test");
    } else {
      std::string Lu;
      bool Fini = false;
      Client->SurLireStream = [&](TObject*, TStream* Flux, Byte, const std::string&) {
        Lu.assign(Taille, '\0');
        Lu.resize(static_cast<std::size_t>(Flux->Read(Lu.data(), static_cast<Int64>(Taille))));
        Fini = true;
        return true;
      };
      Client->SurStreamRefuse = [&](TObject*, TStream*, Byte, const std::string&) { return Fini = true; };

      const auto Debut = THorlogeBanc::now();
      for (auto _ : Etat) {
        Fini = false;
        if (!Client->DemanderStream(StreamInfosUtilisateur) || !Boucle->AttendreQue([&] { return Fini; }, 60000) ||
            Lu.size() != Taille) {
          Etat.SkipWithError("flux non reçu");
          break;
        }
      }
      const double Temps = Secondes(THorlogeBanc::now() - Debut);
      if (Lu != Donnees) Etat.SkipWithError("flux reçu différent");

      TBorne Borne;
      const auto DebutBorne = THorlogeBanc::now();
      for (benchmark::IterationCount i = 0; i < Etat.iterations(); ++i)
        if (!Borne.Executer(Donnees, TaillePaquetFlux())) Etat.SkipWithError("borne en échec");
      const double TempsBorne = Secondes(THorlogeBanc::now() - DebutBorne);

      const double Mo = static_cast<double>(Taille) * static_cast<double>(Etat.iterations()) / 1e6;
      Etat.SetBytesProcessed(Etat.iterations() * static_cast<int64_t>(Taille));
      Etat.counters["MBps"] = Temps > 0 ? Mo / Temps : 0;
      Etat.counters["MBps_borne"] = TempsBorne > 0 ? Mo / TempsBorne : 0;
      Etat.counters["rapport"] = TempsBorne > 0 ? Temps / TempsBorne : 0;
    }
    Client.reset();
  }
  DefinirBoucleEvenements(nullptr);
}
BENCHMARK(BM_TransfertFlux)->Arg(1 << 20)->Arg(4 << 20)->ArgNames({"taille"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();

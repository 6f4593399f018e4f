// Throughput of the session cipher on 64 KiB frames (the default packet size
// of the stream transfers), enciphered then deciphered, beside the same work
// done with bare OpenSSL calls (AES-128-CTR and MD5) in the same run: compare
// the ratio, not the figures.
//
// The argument is 1 with the frame digest, 0 without it. 256 frames per
// iteration (4 when GRD_BENCH_SMOKE is set).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "values/CryptageClientServeur.h"
#include "values/HachageMD5.h"

namespace grd {
namespace {

constexpr std::size_t TailleTrame = 64 * 1024;
int NombreTrames() { return std::getenv("GRD_BENCH_SMOKE") ? 4 : 256; }

std::vector<std::string> Trames() {
  std::mt19937 Alea(11);
  std::vector<std::string> t(static_cast<std::size_t>(NombreTrames()), std::string(TailleTrame, '\0'));
  for (std::string& Trame : t)
    for (char& o : Trame) o = static_cast<char>(Alea());
  return t;
}

void BM_CryptageTrame64K(benchmark::State& Etat) {
  const bool AvecEmpreinte = Etat.range(0) != 0;
  const std::vector<std::string> Clairs = Trames();
  Possede<TClassCryptageClientServeur> c(Creer<TClassCryptageClientServeur>());
  c->SetClef("ab3cd4ef5gh6jk7mn8pq9rs2tu3vw4xy5za6bc7de8fh9jk2mn3pq4rs5tu6vw");
  c->SetIgnorerLeMD5DuFlux(!AvecEmpreinte);
  std::string Bloc(TailleTrame + 64, '\0'), Retour(TailleTrame, '\0');
  for (auto _ : Etat) {
    for (const std::string& Clair : Clairs) {
      c->SetAction(Action_Cryptage);
      c->DefinirSource(Clair.data(), Clair.size());
      const Cardinal Taille = c->TailleResultat();
      c->Executer(Bloc.data(), Taille);
      c->SetAction(Action_Decryptage);
      c->DefinirSource(Bloc.data(), Taille);
      if (!c->Executer(Retour.data(), c->TailleResultat())) Etat.SkipWithError("trame refusée");
    }
    benchmark::DoNotOptimize(Retour.data());
  }
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Clairs.size() * TailleTrame * 2));
}
BENCHMARK(BM_CryptageTrame64K)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same bytes through bare OpenSSL: digest then cipher one way, cipher
// then digest the other, with one key and counter fixed in advance.
void BM_CryptageTrame64K_BaseOpenssl(benchmark::State& Etat) {
  const bool AvecEmpreinte = Etat.range(0) != 0;
  const std::vector<std::string> Clairs = Trames();
  const unsigned char Cle[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const unsigned char Compteur[16] = {};
  EVP_CIPHER* Aes = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  EVP_CIPHER_CTX* Contexte = EVP_CIPHER_CTX_new();
  std::string Chiffre(TailleTrame, '\0'), Retour(TailleTrame, '\0');
  unsigned char Empreinte[16];
  auto Ctr = [&](const std::string& Entree, std::string& Sortie) {
    int n = 0;
    EVP_EncryptInit_ex2(Contexte, Aes, Cle, Compteur, nullptr);
    EVP_EncryptUpdate(Contexte, reinterpret_cast<unsigned char*>(Sortie.data()), &n,
                      reinterpret_cast<const unsigned char*>(Entree.data()), static_cast<int>(Entree.size()));
  };
  for (auto _ : Etat) {
    for (const std::string& Clair : Clairs) {
      if (AvecEmpreinte) EVP_Digest(Clair.data(), Clair.size(), Empreinte, nullptr, EVP_md5(), nullptr);
      Ctr(Clair, Chiffre);
      Ctr(Chiffre, Retour);
      if (AvecEmpreinte) EVP_Digest(Retour.data(), Retour.size(), Empreinte, nullptr, EVP_md5(), nullptr);
    }
    benchmark::DoNotOptimize(Retour.data());
    benchmark::DoNotOptimize(Empreinte);
  }
  EVP_CIPHER_CTX_free(Contexte);
  EVP_CIPHER_free(Aes);
  Etat.SetBytesProcessed(static_cast<int64_t>(Etat.iterations() * Clairs.size() * TailleTrame * 2));
}
BENCHMARK(BM_CryptageTrame64K_BaseOpenssl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();

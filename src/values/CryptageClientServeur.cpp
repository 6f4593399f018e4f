#include "values/CryptageClientServeur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "values/HachageMD5.h"
#include "values/SourceAleatoire.h"

namespace grd {

GRD_DEFINIR_CLASSE(TClassCryptageClientServeur)

namespace {
constexpr std::size_t TailleBlocAes = 16;
constexpr std::size_t DecalageEmpreinte = 16;
constexpr std::size_t DecalageTotal = 32;
constexpr std::size_t DecalageTaille = 36;

const EVP_CIPHER* AlgorithmeAES() {
  static const EVP_CIPHER* Algorithme = EVP_CIPHER_fetch(nullptr, "AES-128-CTR", nullptr);
  if (!Algorithme) throw Exception("AES-128-CTR indisponible");
  return Algorithme;
}

void VerifierAES(int Resultat) {
  if (Resultat != 1) throw Exception("Erreur du chiffrement AES");
}

Cardinal LireCardinal(const Byte* p) {
  return static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 | static_cast<Cardinal>(p[2]) << 16 |
         static_cast<Cardinal>(p[3]) << 24;
}

void EcrireCardinal(Byte* p, Cardinal Valeur) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(Valeur >> (8 * i));
}

// Adds the time of one operation to TempsUtilisation, whatever its outcome.
class TChronometre {
 public:
  explicit TChronometre(TDateTime& Total) : Total(Total) {}
  ~TChronometre() {
    const std::chrono::duration<double> Duree = std::chrono::steady_clock::now() - Debut;
    Total += Duree.count() / 86400.0;
  }

 private:
  TDateTime& Total;
  std::chrono::steady_clock::time_point Debut = std::chrono::steady_clock::now();
};
}  // namespace

TClassCryptageClientServeur::TClassCryptageClientServeur() : ContexteAES(EVP_CIPHER_CTX_new()) {
  if (!ContexteAES) throw Exception("Erreur du chiffrement AES");
}

TClassCryptageClientServeur::~TClassCryptageClientServeur() {
  OublierCleContexte();
  EVP_CIPHER_CTX_free(ContexteAES);
  OPENSSL_cleanse(Clef.data(), Clef.size());
  OPENSSL_cleanse(CleDerivee, sizeof CleDerivee);
}

void TClassCryptageClientServeur::OublierCleContexte() {
  if (ContexteCharge) EVP_CIPHER_CTX_reset(ContexteAES);
  ContexteCharge = false;
  OPENSSL_cleanse(CleContexte, sizeof CleContexte);
  OPENSSL_cleanse(TexteCleContexte.data(), TexteCleContexte.size());
  TexteCleContexte.clear();
}

void TClassCryptageClientServeur::PreparerCle() {
  if (AvecCleDerivee) {
    if (ContexteCharge && ContexteDepuisDerivee && CRYPTO_memcmp(CleContexte, CleDerivee, sizeof CleContexte) == 0)
      return;
    OublierCleContexte();
    std::memcpy(CleContexte, CleDerivee, sizeof CleContexte);
    ContexteDepuisDerivee = true;
  } else {
    if (ContexteCharge && !ContexteDepuisDerivee && TexteCleContexte == Clef) return;
    OublierCleContexte();
    std::string Octets = OctetsUtf16LE(Clef);
    TEmpreinteMD5 Cle = MD5Memoire(Octets.data(), Octets.size());
    OPENSSL_cleanse(Octets.data(), Octets.size());
    std::memcpy(CleContexte, Cle.data(), sizeof CleContexte);
    OPENSSL_cleanse(Cle.data(), Cle.size());
    TexteCleContexte = Clef;
    ContexteDepuisDerivee = false;
  }
  const Byte ComptoirNul[16] = {};
  if (EVP_EncryptInit_ex2(ContexteAES, AlgorithmeAES(), CleContexte, ComptoirNul, nullptr) != 1) {
    OublierCleContexte();
    throw Exception("Erreur du chiffrement AES");
  }
  ContexteCharge = true;
}

void TClassCryptageClientServeur::SetClef(const std::string& Valeur) {
  OPENSSL_cleanse(Clef.data(), Clef.size());
  Clef = Valeur;
}

void TClassCryptageClientServeur::DefinirCleDerivee(const Byte Cle[16]) {
  std::memcpy(CleDerivee, Cle, sizeof CleDerivee);
  AvecCleDerivee = true;
}

void TClassCryptageClientServeur::EffacerCleDerivee() {
  OPENSSL_cleanse(CleDerivee, sizeof CleDerivee);
  AvecCleDerivee = false;
}

void TClassCryptageClientServeur::DefinirSource(const void* LaSource, std::size_t Taille) {
  Source = static_cast<const Byte*>(LaSource);
  TailleSource = Taille;
}

Int64 TClassCryptageClientServeur::LireEntete() const {
  // The header comes from the peer: the sizes must describe exactly the bytes
  // received, with the payload rule of the format, before any byte is copied.
  if (!Source || TailleSource < TailleEntete + TailleBlocAes) return -1;
  const Cardinal Total = LireCardinal(Source + DecalageTotal);
  const Cardinal S = LireCardinal(Source + DecalageTaille);
  if (Total != TailleSource) return -1;
  const Cardinal P = Total - TailleEntete;
  if (P % TailleBlocAes != 0 || P <= S || P - S > TailleBlocAes) return -1;
  return S;
}

Cardinal TClassCryptageClientServeur::TailleResultat() {
  if (Action == Action_Decryptage) {
    const Int64 S = LireEntete();
    return S < 0 ? 0 : static_cast<Cardinal>(S);
  }
  if (TailleSource > UINT32_MAX - (TailleEntete + TailleBlocAes)) throw ERangeError("Bloc à chiffrer trop grand");
  return static_cast<Cardinal>(TailleSource - TailleSource % TailleBlocAes + TailleEntete + TailleBlocAes);
}

void TClassCryptageClientServeur::Chiffrer(const Byte ComptoirInitial[16], const Byte* Entree, Byte* Sortie,
                                           std::size_t Taille, const Byte* Bourrage, Byte* SortieBourrage,
                                           std::size_t TailleBourrage) {
  // The key schedule is kept while the key stays the same: only the counter
  // block is set for each operation.
  PreparerCle();
  VerifierAES(EVP_EncryptInit_ex2(ContexteAES, nullptr, nullptr, ComptoirInitial, nullptr));
  // The stream goes on across the two calls: the filler takes the keystream
  // where the data left it, as if both were one buffer.
  auto Passer = [this](const Byte* e, Byte* s, std::size_t n) {
    while (n > 0) {
      const int Morceau = n > static_cast<std::size_t>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(n);
      int Ecrits = 0;
      VerifierAES(EVP_EncryptUpdate(ContexteAES, s, &Ecrits, e, Morceau));
      e += Morceau;
      s += Morceau;
      n -= static_cast<std::size_t>(Morceau);
    }
  };
  Passer(Entree, Sortie, Taille);
  if (TailleBourrage > 0) Passer(Bourrage, SortieBourrage, TailleBourrage);
}

bool TClassCryptageClientServeur::Executer(void* Destination, std::size_t TailleDestination) {
  TChronometre Chrono(TempsUtilisation);
  auto* d = static_cast<Byte*>(Destination);

  if (Action == Action_Decryptage) {
    const Int64 Lue = LireEntete();
    if (Lue < 0) return false;
    const auto S = static_cast<std::size_t>(Lue);
    if (TailleDestination < S) throw ERangeError("Tampon de destination trop petit");
    if (GenreCryptage == Genre_Cryptage_AES)
      Chiffrer(Source, Source + TailleEntete, d, S, nullptr, nullptr, 0);
    else if (S > 0)
      std::memcpy(d, Source + TailleEntete, S);
    if (IgnorerLeMD5DuFlux) return true;
    const TEmpreinteMD5 Empreinte = MD5Memoire(d, S);
    return CRYPTO_memcmp(Empreinte.data(), Source + DecalageEmpreinte, Empreinte.size()) == 0;
  }

  const Cardinal Total = TailleResultat();
  if (TailleDestination < Total) throw ERangeError("Tampon de destination trop petit");
  const std::size_t S = TailleSource;
  const std::size_t Bourrage = Total - TailleEntete - S;

  // Every random byte of the block in one draw: filler, digest field when it
  // is not computed, counter block.
  Byte Hasard[3 * TailleBlocAes];
  const std::size_t Tires = IgnorerLeMD5DuFlux ? 3 * TailleBlocAes : 2 * TailleBlocAes;
  Reserve.Tirer(Hasard, Tires);
  const Byte* Remplissage = Hasard;
  if (IgnorerLeMD5DuFlux) {
    std::memcpy(d + DecalageEmpreinte, Hasard + TailleBlocAes, TailleBlocAes);
  } else {
    const TEmpreinteMD5 Empreinte = MD5Memoire(Source, S);
    std::memcpy(d + DecalageEmpreinte, Empreinte.data(), Empreinte.size());
  }
  std::memcpy(d, Hasard + Tires - TailleBlocAes, TailleBlocAes);
  EcrireCardinal(d + DecalageTotal, Total);
  EcrireCardinal(d + DecalageTaille, static_cast<Cardinal>(S));

  if (GenreCryptage == Genre_Cryptage_AES) {
    Chiffrer(d, Source, d + TailleEntete, S, Remplissage, d + TailleEntete + S, Bourrage);
  } else {
    if (S > 0) std::memcpy(d + TailleEntete, Source, S);
    std::memcpy(d + TailleEntete + S, Remplissage, Bourrage);
  }
  return true;
}

}  // namespace grd

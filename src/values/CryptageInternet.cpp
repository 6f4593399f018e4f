#include "values/CryptageInternet.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "values/Brouillage.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCryptageInternet)

namespace {
// The digest of the whole stream, read from its start; the position is put
// back when anything fails.
std::vector<Byte> Empreinte(TStream& Flux, const char* Nom) {
  const Int64 Position = Flux.GetPosition();
  try {
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> Algorithme(EVP_MD_fetch(nullptr, Nom, nullptr), &EVP_MD_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> Contexte(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!Algorithme || !Contexte || EVP_DigestInit_ex2(Contexte.get(), Algorithme.get(), nullptr) != 1)
      throw Exception(std::string("Erreur du calcul ") + Nom);
    Flux.SetPosition(0);
    std::vector<Byte> Bloc(64 * 1024);
    for (;;) {
      const Int64 Lus = Flux.Read(Bloc.data(), static_cast<Int64>(Bloc.size()));
      if (Lus <= 0) break;
      if (EVP_DigestUpdate(Contexte.get(), Bloc.data(), static_cast<std::size_t>(Lus)) != 1)
        throw Exception(std::string("Erreur du calcul ") + Nom);
    }
    std::vector<Byte> Resultat(static_cast<std::size_t>(EVP_MD_get_size(Algorithme.get())));
    if (EVP_DigestFinal_ex(Contexte.get(), Resultat.data(), nullptr) != 1)
      throw Exception(std::string("Erreur du calcul ") + Nom);
    return Resultat;
  } catch (...) {
    Flux.SetPosition(Position);
    throw;
  }
}
}  // namespace

std::string TCryptageInternet::MD5Hexa(TStream& Flux) {
  const std::vector<Byte> e = Empreinte(Flux, "MD5");
  return OctetsVersHexa(e.data(), e.size());
}

std::string TCryptageInternet::SHA256Base64(TStream& Flux) {
  const std::vector<Byte> e = Empreinte(Flux, "SHA256");
  std::string Texte(4 * ((e.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Texte.data()), e.data(), static_cast<int>(e.size()));
  Texte.resize(static_cast<std::size_t>(n));
  return Texte;
}

}  // namespace grd

#include "values/HachageMD5.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "values/Brouillage.h"

namespace grd {

namespace {
// Fetched once: an implicit fetch on every initialisation costs a lookup in
// the provider tables, which shows on small frames.
const EVP_MD* AlgorithmeMD5() {
  static const EVP_MD* Algorithme = EVP_MD_fetch(nullptr, "MD5", nullptr);
  if (!Algorithme) throw Exception("MD5 indisponible");
  return Algorithme;
}

void Verifier(int Resultat) {
  if (Resultat != 1) throw Exception("Erreur du calcul MD5");
}

constexpr std::size_t TailleBlocMemoire = 16 * 1024;
constexpr Int64 TailleBlocFichier = 102400;
}  // namespace

TContexteMD5::TContexteMD5() : Contexte(EVP_MD_CTX_new()) {
  if (!Contexte) throw Exception("Erreur du calcul MD5");
}

TContexteMD5::~TContexteMD5() { EVP_MD_CTX_free(Contexte); }

void MD5Initialiser(TContexteMD5& Contexte) {
  Verifier(EVP_DigestInit_ex2(Contexte.Contexte, AlgorithmeMD5(), nullptr));
  Contexte.Initialise = true;
}

void MD5Ajouter(TContexteMD5& Contexte, const void* Donnees, std::size_t Taille) {
  if (!Contexte.Initialise) MD5Initialiser(Contexte);
  if (Taille > 0) Verifier(EVP_DigestUpdate(Contexte.Contexte, Donnees, Taille));
}

void MD5AjouterParBlocs(TContexteMD5& Contexte, const void* Donnees, std::size_t Taille) {
  const auto* p = static_cast<const Byte*>(Donnees);
  while (Taille > 0) {
    const std::size_t n = std::min(Taille, TailleBlocMemoire);
    MD5Ajouter(Contexte, p, n);
    p += n;
    Taille -= n;
  }
}

TEmpreinteMD5 MD5Terminer(TContexteMD5& Contexte) {
  if (!Contexte.Initialise) MD5Initialiser(Contexte);
  TEmpreinteMD5 Empreinte{};
  unsigned int Taille = 0;
  const int Resultat = EVP_DigestFinal_ex(Contexte.Contexte, Empreinte.data(), &Taille);
  // Reset wipes the running state, whatever the outcome.
  EVP_MD_CTX_reset(Contexte.Contexte);
  Contexte.Initialise = false;
  Verifier(Resultat);
  return Empreinte;
}

TEmpreinteMD5 MD5Memoire(const void* Donnees, std::size_t Taille) {
  TEmpreinteMD5 Empreinte{};
  Verifier(EVP_Digest(Donnees, Taille, Empreinte.data(), nullptr, AlgorithmeMD5(), nullptr));
  return Empreinte;
}

std::string MD5Fichier(const std::string& NomFichier, Word /*ModeOuverture*/, void* Contexte,
                       TProgressionMD5 Progression, Int64 Debut, Int64 Longueur) {
  TFileStream Fichier(NomFichier, TModeFichier::LectureSeule);
  const Int64 TailleFichier = Fichier.GetSize();
  if (Debut < 0 || Debut >= TailleFichier) Debut = 0;
  if (Longueur <= 0 || Longueur > TailleFichier) Longueur = TailleFichier;
  Fichier.SetPosition(Debut);

  TContexteMD5 MD5;
  MD5Initialiser(MD5);
  std::vector<Byte> Bloc(static_cast<std::size_t>(TailleBlocFichier));
  Int64 Reste = Longueur;
  while (Reste > 0) {
    const Int64 Lus = Fichier.Read(Bloc.data(), std::min(Reste, TailleBlocFichier));
    if (Lus <= 0) break;
    MD5Ajouter(MD5, Bloc.data(), static_cast<std::size_t>(Lus));
    Reste -= Lus;
    if (Lus == TailleBlocFichier && Progression) {
      bool Annuler = false;
      Progression(Contexte, Fichier.GetPosition(), Annuler);
      if (Annuler) {
        MD5Terminer(MD5);
        return {};
      }
    }
  }
  const TEmpreinteMD5 Empreinte = MD5Terminer(MD5);
  return OctetsVersHexa(Empreinte.data(), Empreinte.size());
}

std::string MD5DeFichier(const std::string& NomFichier, Word ModeOuverture) {
  return MD5Fichier(NomFichier, ModeOuverture, nullptr, nullptr, 0, 0);
}

}  // namespace grd

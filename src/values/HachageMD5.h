// MD5 digests (RFC 1321) of memory and files, on OpenSSL. MD5 is kept only
// where stored and exchanged formats require it (frame digests, published
// ".md5" values); it is no protection against a deliberate change.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/Types.h"

struct evp_md_ctx_st;

namespace grd {

using TEmpreinteMD5 = std::array<Byte, 16>;

// A running digest. Not copyable; MD5Terminer wipes it, after which it must
// be initialised again.
class TContexteMD5 {
 public:
  TContexteMD5();
  ~TContexteMD5();
  TContexteMD5(const TContexteMD5&) = delete;
  TContexteMD5& operator=(const TContexteMD5&) = delete;

 private:
  friend void MD5Initialiser(TContexteMD5& Contexte);
  friend void MD5Ajouter(TContexteMD5& Contexte, const void* Donnees, std::size_t Taille);
  friend TEmpreinteMD5 MD5Terminer(TContexteMD5& Contexte);
  evp_md_ctx_st* Contexte = nullptr;
  bool Initialise = false;
};

void MD5Initialiser(TContexteMD5& Contexte);
void MD5Ajouter(TContexteMD5& Contexte, const void* Donnees, std::size_t Taille);
// The same as MD5Ajouter, fed 16 KB at a time (very large memory blocks).
void MD5AjouterParBlocs(TContexteMD5& Contexte, const void* Donnees, std::size_t Taille);
// The digest; the context is wiped.
TEmpreinteMD5 MD5Terminer(TContexteMD5& Contexte);
// The digest of one block of memory.
TEmpreinteMD5 MD5Memoire(const void* Donnees, std::size_t Taille);

// Windows sharing modes of the callers. POSIX has no mandatory sharing
// locks: the file is always opened read-only, whatever the mode says.
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyNone = 0x0040;

// Called after each full block read; setting Annuler stops the digest.
// Position is the file position reached.
using TProgressionMD5 = void (*)(void* Contexte, Int64 Position, bool& Annuler);

// The digest of Longueur bytes of a file from Debut, as 32 upper-case
// hexadecimal digits. A start at or beyond the end means 0; a length of 0 or
// beyond the file size means up to the end. Read 102,400 bytes at a time. A
// cancelled digest is the empty text; a file that cannot be opened raises
// EFOpenError.
std::string MD5Fichier(const std::string& NomFichier, Word ModeOuverture, void* Contexte,
                       TProgressionMD5 Progression, Int64 Debut, Int64 Longueur);
// The digest of the whole file.
std::string MD5DeFichier(const std::string& NomFichier, Word ModeOuverture = fmShareDenyWrite);

}  // namespace grd

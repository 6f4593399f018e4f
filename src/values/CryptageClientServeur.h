// The session cipher of the client-server link: every enciphered frame is one
// block made by Executer.
//
//   offset  width  content (integers little-endian)
//        0     16  initial counter block (random)
//       16     16  MD5 of the plain data (random bytes when IgnorerLeMD5DuFlux)
//       32      4  total size of the block: 40 + P
//       36      4  plain size S
//       40      P  payload, P = S - S mod 16 + 16 (1 to 16 bytes more than S)
//
// With Genre_Cryptage_AES the payload is AES-128-CTR of the S plain bytes
// followed by P - S random filler bytes; the key is the MD5 of the UTF-16LE
// bytes of Clef and the counter block is incremented as one 128-bit
// big-endian number. With Genre_Cryptage_Aucun the payload is the plain data
// and random filler.
//
// The integrity check is an unkeyed digest sent in the clear: it detects
// damage, not a deliberate change. A false Executer means the frame must be
// dropped.
//
// The random bytes come from the secure source (values/SourceAleatoire.h),
// drawn in one request per encipherment, in this order: 16 filler bytes, then
// 16 bytes for the digest field when IgnorerLeMD5DuFlux, then the 16-byte
// counter block. With the system's generator they are served from a block
// drawn for many frames (TReserveAleatoire).
//
// The key is derived from its text once per key change, not once per frame:
// the derived key and its AES schedule stay in the object (wiped with it, or
// when another key comes) while the same key text or derived key comes back.
//
// An object belongs to one connection and is used by one thread at a time.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Objet.h"
#include "values/SourceAleatoire.h"

struct evp_cipher_ctx_st;

namespace grd {

enum TypeGenreCryptage : Byte { Genre_Cryptage_Aucun, Genre_Cryptage_AES };
enum TypeActionCryptage : Byte { Action_Cryptage, Action_Decryptage };

class TClassCryptageClientServeur : public TObject {
  GRD_CLASSE(TClassCryptageClientServeur, TObject)
 public:
  static constexpr Cardinal TailleEntete = 40;

  TClassCryptageClientServeur();
  ~TClassCryptageClientServeur() override;
  TClassCryptageClientServeur(const TClassCryptageClientServeur&) = delete;
  TClassCryptageClientServeur& operator=(const TClassCryptageClientServeur&) = delete;

  bool GetIgnorerLeMD5DuFlux() const { return IgnorerLeMD5DuFlux; }
  void SetIgnorerLeMD5DuFlux(bool Valeur) { IgnorerLeMD5DuFlux = Valeur; }
  TypeGenreCryptage GetGenreCryptage() const { return GenreCryptage; }
  void SetGenreCryptage(TypeGenreCryptage Valeur) { GenreCryptage = Valeur; }
  const std::string& GetClef() const { return Clef; }
  void SetClef(const std::string& Valeur);
  // A key already derived from a key text (the MD5 of its UTF-16LE bytes),
  // used in place of Clef until EffacerCleDerivee: whoever keeps a key for
  // later need not keep the text it came from. Wiped with the object.
  void DefinirCleDerivee(const Byte Cle[16]);
  void EffacerCleDerivee();
  // Kept for callers; the cipher does not read it.
  Cardinal GetPerfomance() const { return Perfomance; }
  void SetPerfomance(Cardinal Valeur) { Perfomance = Valeur; }
  TypeActionCryptage GetAction() const { return Action; }
  void SetAction(TypeActionCryptage Valeur) { Action = Valeur; }
  // Total time spent enciphering and deciphering.
  TDateTime GetTempsUtilisation() const { return TempsUtilisation; }
  void SetTempsUtilisation(TDateTime Valeur) { TempsUtilisation = Valeur; }
  // Kept for callers: the cipher works straight between the caller's arrays
  // and keeps no work buffer to shrink.
  Cardinal GetLimitePourReallocationMemoire() const { return LimitePourReallocationMemoire; }
  void SetLimitePourReallocationMemoire(Cardinal Valeur) { LimitePourReallocationMemoire = Valeur; }

  // The bytes to work on; the caller keeps them alive until Executer returns.
  void DefinirSource(const void* Source, std::size_t Taille);
  // Enciphering: the size of the block, S - S mod 16 + 56 (ERangeError when
  // it would not fit in 32 bits). Deciphering: the plain size S read from the
  // header, or 0 when the header does not describe exactly the source's bytes
  // (Executer then fails).
  Cardinal TailleResultat();
  // Performs Action into Destination, which must hold TailleResultat bytes
  // (ERangeError otherwise). False when deciphering finds a damaged header
  // (nothing written) or a digest mismatch (the deciphered bytes are there
  // all the same, but the frame must be dropped).
  bool Executer(void* Destination, std::size_t TailleDestination);

 private:
  // The plain size when the source is a well-formed block, else -1.
  Int64 LireEntete() const;
  void Chiffrer(const Byte ComptoirInitial[16], const Byte* Entree, Byte* Sortie, std::size_t Taille,
                const Byte* Bourrage, Byte* SortieBourrage, std::size_t TailleBourrage);
  // Makes ContexteAES hold the key in use (derived key, else the key text's
  // derivation), deriving and scheduling it only when it changed.
  void PreparerCle();
  void OublierCleContexte();

  bool IgnorerLeMD5DuFlux = false;
  TypeGenreCryptage GenreCryptage = Genre_Cryptage_AES;
  std::string Clef;
  Cardinal Perfomance = 0;
  TypeActionCryptage Action = Action_Cryptage;
  TDateTime TempsUtilisation = 0;
  Cardinal LimitePourReallocationMemoire = 50;

  const Byte* Source = nullptr;
  std::size_t TailleSource = 0;
  evp_cipher_ctx_st* ContexteAES = nullptr;
  Byte CleDerivee[16] = {};
  bool AvecCleDerivee = false;
  // The key ContexteAES is scheduled with, and the text it came from (empty
  // when it came from DefinirCleDerivee).
  bool ContexteCharge = false;
  bool ContexteDepuisDerivee = false;
  Byte CleContexte[16] = {};
  std::string TexteCleContexte;
  TReserveAleatoire Reserve;
};

}  // namespace grd

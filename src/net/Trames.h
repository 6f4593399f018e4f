// The bytes that travel between the client and the server, the same on TCP
// and UDP (all integers little-endian, no padding):
//
// Message: a 15-byte header then the payload.
//   0  1  mode byte (senders write 1; receivers do not read it)
//   1  1  0
//   2  4  message kind code (CodesMessages.h)
//   6  4  connection identifier  } the TypeInfosEchange the message concerns;
//  10  1  address kind           } the receiver's "origin"
//  11  4  payload length P
//  15  P  payload
//
// Frame: one per message.
//   0  1  version, 0x01
//   1  1  mode: 0 or 1 = zlib stream (RFC 1950, default level) of the whole
//         message; 2 = the session cipher's block (values/CryptageClientServeur.h)
//         of the whole mode-1 frame, its 6 header bytes included
//   2  4  data length L, at most 0x0C800000
//   6  L  data
//
// Order header (payload of CM_ENVOYER_OrdreReseau, 273 + N bytes):
//   0 u16 0 | 2 u32 addressee identifier | 6 u8 address kind |
//   7 TypeChaineCourte128 class name (258) | 265 u32 special permissions |
//   269 u32 N | 273 the order as the binary formatter wrote it.
// Reply header (CM_REPONDRE_OrdreReseau, 262 + N): 0 TypeChaineCourte128 class
//   name | 258 u32 N | 262 the reply.
// Request header (CM_ENVOYER_REQUETE, 19 + N): 0 u16 0 | 2 u32 request number |
//   6 u32 identifier | 10 u8 address kind | 11 u32 value | 15 u32 N | 19 N bytes.
// CM_DECONNEXION (16): 0 u8 cause | 1..7 zero | 8 double date parameter.
//
// Reading trusts nothing: every length read from the wire is checked against
// the bytes actually there and against the frame cap before anything is
// allocated; a message inflates into a buffer that grows only as data comes
// and stops at 15 + the kind's maximum payload, so a small frame cannot
// expand into a huge allocation.
//
// TCodecTrames holds one deflate and one inflate stream, reset for each frame
// (frames share no zlib context; resetting gives the same bytes as a fresh
// stream without re-allocating its state), and works with the session cipher
// of its communication object.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "net/CodesMessages.h"
#include "platform/Types.h"
#include "values/ChaineCourte.h"
#include "values/Version.h"

struct z_stream_s;

namespace grd {

class TBufferDynamique;
class TClassCryptageClientServeur;

// ---- Sizes and constants ----------------------------------------------------

inline constexpr Byte VersionTrame = 0x01;
inline constexpr Byte ModeTrameCompressee = 1;
inline constexpr Byte ModeTrameChiffree = 2;
inline constexpr Cardinal TailleEnteteTrame = 6;
inline constexpr Cardinal TailleEnteteMessage = 15;
inline constexpr Cardinal TailleEnteteOrdreReseau = 273;
inline constexpr Cardinal TailleEnteteReponseOrdreReseau = 262;
inline constexpr Cardinal TailleEnteteRequete = 19;
inline constexpr Cardinal TailleDeconnexion = 16;
inline constexpr Cardinal TailleEnvoiHostClient = 305;
inline constexpr Cardinal TailleEnvoiHostServeur = 361;
inline constexpr Cardinal TailleParametresCryptage = 128;

// ---- Little-endian field access (p must hold the bytes) ----------------------

inline Word LireWordLE(const Byte* p) { return static_cast<Word>(p[0] | p[1] << 8); }
inline Cardinal LireCardinalLE(const Byte* p) {
  return static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 | static_cast<Cardinal>(p[2]) << 16 |
         static_cast<Cardinal>(p[3]) << 24;
}
inline void EcrireWordLE(Byte* p, Word v) {
  p[0] = static_cast<Byte>(v);
  p[1] = static_cast<Byte>(v >> 8);
}
inline void EcrireCardinalLE(Byte* p, Cardinal v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}
double LireDoubleLE(const Byte* p);
void EcrireDoubleLE(Byte* p, double v);

// ---- Records ----------------------------------------------------------------

// The addressee of a message, or the origin of a received one (5 bytes).
struct TypeInfosEchange {
  static constexpr Cardinal TailleOctets = 5;
  Cardinal IdentConnexion = 0;
  Byte TypeAdresse = TAE_TousLesServeurs;  // TypeAdresseEchange

  void EcrireOctets(Byte* Destination) const;
  static TypeInfosEchange LireOctets(const Byte* Source);
  friend bool operator==(const TypeInfosEchange&, const TypeInfosEchange&) = default;
};

// The cipher state of one direction of one connection (128 bytes stored): the
// frame mode (1 plain compressed, 2 enciphered) and the connection key. Both
// directions start in mode 1 with an empty key and go back to that when the
// connection closes or the user logs off.
struct TypeParametresCryptage {
  static constexpr Cardinal TailleOctets = TailleParametresCryptage;
  Byte Mode = ModeTrameCompressee;
  TypeChaineCourte60 Clef;

  // Mode 1 and the key wiped.
  void Reinitialiser();
  // Byte 0 the mode, bytes 1..122 the key, the rest zero.
  void EcrireOctets(Byte* Destination) const;
  static TypeParametresCryptage LireOctets(const Byte* Source);
};

// The application name of the search datagram: at most 10 ANSI characters.
using TypeNomApplication = TypeChaineCourteAnsi<10>;

// What a client says about itself (305 bytes): byte 0 its process kind,
// bytes 1-32 the computer's name, the rest zero.
struct TypeEnvoiHostClient {
  static constexpr Cardinal TailleOctets = TailleEnvoiHostClient;
  Byte GenreApplication = 0;
  TypeChaineCourte31Ansi NomMachine;
  Byte Reserve[272] = {};

  void EcrireOctets(Byte* Destination) const;
  static TypeEnvoiHostClient LireOctets(const Byte* Source);
};

// The server's description (361 bytes): 0 base name, 51 machine name, 83 u16
// TCP port, 85 version (272), 357 u32 value echoed in the login request.
struct TypeEnvoiHostServeur {
  static constexpr Cardinal TailleOctets = TailleEnvoiHostServeur;
  TypeChaineCourte50Ansi NomBase;
  TypeChaineCourte31Ansi NomMachine;
  Word PortTcp = 0;
  TypeVersion Version;
  Cardinal ValeurConnexion = 0;

  void EcrireOctets(Byte* Destination) const;
  static TypeEnvoiHostServeur LireOctets(const Byte* Source);
};

// ---- Message header ---------------------------------------------------------

struct TEnteteMessage {
  Byte Mode = ModeTrameCompressee;
  Cardinal Code = 0;
  TypeInfosEchange Infos;
  Cardinal Taille = 0;
};
void EcrireEnteteMessage(Byte* Destination, const TEnteteMessage& Entete);
TEnteteMessage LireEnteteMessage(const Byte* Source);

// Header (mode 0 is written 1) followed by the payload. Raises ERangeError
// when 15 + Taille does not fit in 32 bits.
std::vector<Byte> ConstruireMessage(const TypeInfosEchange& Destinataire, Cardinal Code, Byte Mode,
                                    const Byte* Donnees, Cardinal Taille);

// ---- Payload headers --------------------------------------------------------

// The payload of CM_ENVOYER_OrdreReseau around the serialised order.
std::vector<Byte> ConstruireEnteteOrdreReseau(const TypeInfosEchange& Destinataire, std::string_view NomClasse,
                                              Cardinal AutorisationsSpeciales, const Byte* Donnees, Cardinal Taille);
// The payload of CM_REPONDRE_OrdreReseau around the serialised reply.
std::vector<Byte> ConstruireEnteteReponseOrdreReseau(std::string_view NomClasse, const Byte* Donnees,
                                                     Cardinal Taille);
// The payload of CM_ENVOYER_REQUETE around the parameters.
std::vector<Byte> ConstruireEnteteRequete(const TypeInfosEchange& Destinataire, Cardinal Requete, Cardinal Valeur,
                                          const Byte* Donnees, Cardinal Taille);

// What the readers below find; Donnees points into the payload given.
struct TEnteteOrdreReseau {
  TypeInfosEchange Destinataire;
  TypeChaineCourte128 NomClasse;
  Cardinal AutorisationsSpeciales = 0;
  const Byte* Donnees = nullptr;
  Cardinal Taille = 0;
};
struct TEnteteReponseOrdreReseau {
  TypeChaineCourte128 NomClasse;
  const Byte* Donnees = nullptr;
  Cardinal Taille = 0;
};
struct TEnteteRequete {
  Cardinal Requete = 0;
  TypeInfosEchange Destinataire;
  Cardinal Valeur = 0;
  const Byte* Donnees = nullptr;
  Cardinal Taille = 0;
};
// False when the payload is shorter than its header or than the header's
// size N says (the N bytes must lie within the payload); bytes after them are
// ignored.
bool LireEnteteOrdreReseau(const Byte* Payload, Cardinal TaillePayload, TEnteteOrdreReseau& Entete);
bool LireEnteteReponseOrdreReseau(const Byte* Payload, Cardinal TaillePayload, TEnteteReponseOrdreReseau& Entete);
bool LireEnteteRequete(const Byte* Payload, Cardinal TaillePayload, TEnteteRequete& Entete);

// CM_DECONNEXION.
void EcrireDeconnexion(Byte Destination[TailleDeconnexion], TypeModeDeconnexionApplicatif Cause, TDateTime Parametre);
bool LireDeconnexion(const Byte* Payload, Cardinal TaillePayload, TypeModeDeconnexionApplicatif& Cause,
                     TDateTime& Parametre);

// ---- Frames -----------------------------------------------------------------

// One message read from a frame. Code 0 with no payload when the frame was
// dropped (digest or mode mismatch, short or out-of-bounds message...): the
// dispatcher ignores it.
struct TMessageRecu {
  Cardinal Code = 0;
  TypeInfosEchange Origine;
  std::vector<Byte> Donnees;
};

// Answers the largest payload the receiver accepts for a kind, or false when
// it does not know the kind (the message is then dropped without inflating
// it further).
using TBornesOrdre = std::function<bool(Cardinal Code, Cardinal& Maximum)>;

class TCodecTrames {
 public:
  explicit TCodecTrames(TClassCryptageClientServeur& Cryptage);
  ~TCodecTrames();
  TCodecTrames(const TCodecTrames&) = delete;
  TCodecTrames& operator=(const TCodecTrames&) = delete;

  // The mode-1 frame of a whole message (header included). False, and Trame
  // empty, when compression fails or the compressed data would exceed the
  // frame cap.
  bool CompresserMessage(const Byte* Message, std::size_t Taille, std::vector<Byte>& Trame);

  // The frame to write for a mode-1 frame under the sending record: the frame
  // itself in mode 1; in mode 2 the enciphered frame, built in Copie (0x01,
  // 2, R, the cipher's block of the whole mode-1 frame). Empty when the
  // enciphered frame would exceed the frame cap: nothing must be written.
  std::span<const Byte> Chiffrer(std::span<const Byte> Trame, std::vector<Byte>& Copie,
                                 const TypeParametresCryptage& Parametres);

  // The mode-1 frame inside a whole mode-2 frame. False (frame dropped) when
  // the receiving record is not in mode 2, the block is malformed, its digest
  // does not match, or the frame inside is not a version-1, mode-0/1 frame
  // whose length fits the deciphered bytes.
  bool Dechiffrer(std::span<const Byte> Trame, std::vector<Byte>& TrameClaire,
                  const TypeParametresCryptage& ParametresReception);

  // Reads one frame from a receive buffer.
  // - Incomplete frame: the read position goes back to the frame's start,
  //   false (wait for more bytes).
  // - Version other than 1, mode above 2, length above the frame cap, or a
  //   zlib error: the buffer is emptied entirely, false.
  // - Otherwise the frame is consumed (Valider) and the answer is true;
  //   Message holds the message, or code 0 when the frame was dropped: a
  //   mode-2 frame that does not decipher, a mode-0/1 frame once the
  //   receiving record is in mode 2 and ExigerChiffrement is on, a message
  //   shorter than 15 bytes or than 15 + its payload length, an unknown kind
  //   or a payload above the kind's maximum (Bornes; without Bornes the
  //   frame cap).
  bool LireTrame(TBufferDynamique& Tampon, TMessageRecu& Message, const TypeParametresCryptage& ParametresReception,
                 const TBornesOrdre& Bornes = {});

 private:
  enum class TInflation { Ok, Court, Erreur };
  // Inflates a whole zlib stream into the message.
  TInflation Decompresser(const Byte* Donnees, std::size_t Taille, TMessageRecu& Message, const TBornesOrdre& Bornes);

  TClassCryptageClientServeur& Cryptage;
  z_stream_s* Compression = nullptr;
  z_stream_s* Decompression = nullptr;
};

}  // namespace grd

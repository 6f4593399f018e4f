// The field scrambler: logins and passwords kept in records, on the wire and
// in settings are XORed with a pseudo-random sequence seeded by a 4-byte salt
// stored in front of them. It keeps them unreadable at a glance only: anyone
// with the program can descramble them. Descrambled values must never be
// traced or logged.
//
// Hexadecimal text of bytes is here too, since scrambled fields travel in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Objet.h"

namespace grd {

// The constants of the sequence. Every program that reads fields scrambled by
// another must use the same values, so the defaults are fixed forever; they
// are settings only so that a deployment can change them on both ends.
struct TParametresBrouillage {
  Word Registres[4] = {0x5A3C, 0xC3A5, 0x1F2E, 0xE4D1};
  Word TaillePool = 101;  // entries of the sequence's pool, at least 1
};
// The settings in use. Set them at start-up, before any field is touched.
const TParametresBrouillage& ParametresBrouillage();
// Raises ERangeError when TaillePool is 0.
void DefinirParametresBrouillage(const TParametresBrouillage& Parametres);

// CRC-32 (initial 0, no final inversion) of the tick count and a per-thread
// call counter. Cheap and varying, but predictable: never for secrets.
Cardinal GraineAleatoire();

// A 16-bit pseudo-random sequence seeded by key bytes.
class TSuitePseudoAleatoire : public TObject {
  GRD_CLASSE(TSuitePseudoAleatoire, TObject)
 public:
  TSuitePseudoAleatoire(const void* Cle, std::size_t TailleCle,
                        const TParametresBrouillage& Parametres = ParametresBrouillage());
  Word Suivant();

 private:
  Word R1 = 0, R2 = 0, R3 = 0, R4 = 0;
  Word K1 = 0, K2 = 1;
  std::vector<Word> Pool;
};

// XORs each little-endian 16-bit word after the first TailleEntete bytes with
// the sequence seeded by those bytes; a last odd byte is left as is. Applying
// it twice restores the buffer. Raises ERangeError "La mémoire tampon de
// cryptage doit être de taille paire" when the part after the header is odd
// and odd sizes are not admitted, or when the header is larger than the
// buffer.
void BrouillerTampon(void* Tampon, std::size_t Taille, std::size_t TailleEntete, bool TailleImpaireAdmise);

// A field is a 4-byte random salt then the scrambled data, cut or padded with
// zeros to the field size. Fields smaller than the salt raise ERangeError.
void BrouillerChamp(const void* Donnees, std::size_t TailleDonnees, void* Champ, bool TailleImpaireAdmise,
                    std::size_t TailleChamp);
// Descrambles into Donnees (zeroed first) the bytes that fit.
void DebrouillerChamp(const void* Champ, std::size_t TailleChamp, void* Donnees, bool TailleImpaireAdmise,
                      std::size_t TailleDonnees);
// Texts are stored as UTF-16LE, ended by a zero unit unless they fill the field.
void BrouillerChaine(std::string_view Texte, void* Champ, std::size_t TailleChamp);
std::string DebrouillerChaine(const void* Champ, std::size_t TailleChamp);
// Fields holding Windows-1252 text, ended by a zero byte unless full.
std::string DebrouillerChaineAnsi(const void* Champ, std::size_t TailleChamp);
// -1, 0 or 1: identical fields are equal; otherwise the texts are compared
// ignoring case, as the user sorts.
int ComparerChampsBrouilles(const void* A, const void* B, std::size_t TailleChamp);

// Two upper-case hexadecimal digits per byte, high nibble first.
std::string OctetsVersHexa(const void* Octets, std::size_t Taille);
// The reverse: exactly 2 * Taille digits from "0123456789ABCDEF", or
// EConvertError "Valeur héxadécimale incorrecte" (Octets is then untouched).
void HexaVersOctets(std::string_view Texte, void* Octets, std::size_t Taille);

}  // namespace grd

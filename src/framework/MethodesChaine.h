// String utilities used throughout the system, and the detection and
// conversion of text encodings for file names and byte buffers.
//
// Strings are UTF-8 in memory, but every length, position and "character"
// here is a UTF-16 unit, the unit of the stored records and of the peers: an
// accented letter counts one, whatever its byte length.
#pragma once

#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Encodage.h"

namespace grd {

// Class methods only; never instantiated.
class TMethodesChaine : public TClasseNonInstanciable {
 public:
  // The two characters are equal in French ignoring case ("é" = "É", "e" != "é").
  static bool CaracteresEgauxSansCasse(char16_t Car1, char16_t Car2);
  // R is S followed by blanks up to Longueur characters; S itself when it is
  // already that long or longer.
  static void Completer(std::string_view S, std::string& R, Integer Longueur);
  // Removes every occurrence of each character of Caracteres.
  static void SupprimerCaracteres(std::string& S, std::string_view Caracteres);
  // Replaces every occurrence of each character of Caracteres by Par.
  static void RemplacerCaracteres(std::string& S, std::string_view Caracteres, std::string_view Par);
  // Keeps the characters "0" to "9" only.
  static void GarderChiffres(std::string& S);
  // S cut before the first Marqueur (S whole when absent), followed by Fin.
  static std::string RemplacerFin(std::string_view S, std::string_view Marqueur, std::string_view Fin);
  // Remove leading / trailing / both blanks and tabulations; answer how many.
  static Integer SupprimerBlancsDebut(std::string& S);
  static Integer SupprimerBlancsFin(std::string& S);
  static Integer SupprimerBlancs(std::string& S);
  // Every character of S becomes Car; the length in characters is kept.
  static void Remplir(std::string& S, char16_t Car);
  // Debut receives what precedes the first Separateur and S keeps what
  // follows it; without a separator, Debut is all of S and S becomes empty.
  static void ExtraireJusqua(std::string& S, std::string_view Separateur, std::string& Debut);
  static bool EstChiffre(char16_t Car);
  static bool ContientCaractere(char16_t Car, std::string_view S);
  // -1, 0 or 1 in French ignoring case and accents, hyphen and apostrophe
  // sorted as symbols; -2 when the comparison itself fails.
  static Integer ComparerSansCasseNiAccents(std::string_view A, std::string_view B);
};

// The encoding announced by the byte-order mark at the start of Octets
// (UTF-8, UTF-16 LE or BE) and the mark's length; without a mark,
// EncodageParDefaut and 0.
Integer EncodageTampon(std::string_view Octets, TEncodage& Encodage, TEncodage EncodageParDefaut);
// S converted to Encodage and back: what the encoding cannot hold is replaced
// as the encoding replaces it ("?" for ASCII).
void ConvertirSelonEncodage(std::string_view S, TEncodage Encodage, std::string& R);
// Some character is above 127.
bool ContientNonAscii(std::string_view S);
// A text usable as part of a file name: non-ASCII characters dropped, blanks
// turned into "_", control characters (CR, LF, TAB, ...) and the characters
// ?*,"~/\<>:| removed.
void NomFichierValide(std::string_view S, std::string& R);

}  // namespace grd

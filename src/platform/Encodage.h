// Text encodings at the edges of the program. In memory all text is UTF-8;
// "ANSI" is Windows-1252 through ICU, with '?' for what it cannot hold
// (0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the C1 controls, as on Windows).
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

enum class TEncodage { Utf8, Ansi, Utf16LE, Utf16BE, Ascii, Cp850, Iso8859_15 };

// UTF-8 text to the bytes of an encoding, with its byte-order mark when asked
// (only UTF-8 and UTF-16 have one). ASCII turns non-ASCII into '?'.
std::string EncoderTexte(std::string_view Utf8, TEncodage Encodage, bool AvecBOM = false);
// Bytes to UTF-8 text; a byte-order mark of the same encoding is skipped.
std::string DecoderTexte(std::string_view Octets, TEncodage Encodage);
// Well-formed UTF-8 (what DecoderTexte keeps as it is when reading UTF-8).
bool EstUtf8Valide(std::string_view Octets);
// The encoding announced by a byte-order mark at the start of Octets (UTF-8,
// UTF-16 LE or BE) and its length; false when there is none.
bool DetecterBOM(std::string_view Octets, TEncodage& Encodage, std::size_t& Longueur);
std::string_view BOM(TEncodage Encodage);

// Shorthands for Windows-1252.
inline std::string VersAnsi(std::string_view Utf8) { return EncoderTexte(Utf8, TEncodage::Ansi); }
inline std::string DepuisAnsi(std::string_view Octets) { return DecoderTexte(Octets, TEncodage::Ansi); }

}  // namespace grd

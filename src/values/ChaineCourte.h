// Fixed-capacity strings: the text fields of every stored, sent and compared
// record, one value type per capacity.
//
// TypeChaineCourte<N> is a plain block of 2 + 2N bytes: a length word L in
// UTF-16 units (0 <= L <= N), then N UTF-16 units of which units L+1..N are
// zero. There is no terminator. Equality of two values compares the whole
// block, so every write keeps the zero tail; a value read from a damaged
// record may break the invariants, and reading its text then raises rather
// than reading past the capacity.
//
// TypeChaineCourteAnsi<N> (TypeChaineCourte<N>Ansi) is the layout of records
// written before the UTF-16 one: a length byte, then N bytes of Windows-1252
// text, zero after L. It is kept only to read such records.
//
// In memory the records hold native words; EcrireOctets/LireOctets give and
// take their stored little-endian bytes, so that no struct is ever copied
// whole to a file or the wire.
//
// Texts are UTF-8 std::string outside the records. Capacities and lengths
// count UTF-16 units; a text longer than the capacity is cut silently, never
// between the two halves of a surrogate pair (a lone half would read back as
// U+FFFD).
#pragma once

#include <concepts>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

template <int N>
struct TypeChaineCourteAnsi;

// ---- Shared routines (every capacity calls them with its own) -------------

// The text of a record laid out in memory as a length word followed by
// Capacite UTF-16 units. Raises "Une chaîne courte de taille %0:d ne peut être
// traitée en tant que TypeChaineCourte%1:d" when the length exceeds Capacite;
// the record is left unchanged.
std::string ChaineCourteVersChaine(const void* Valeur, Integer Capacite);
// Stores Texte (UTF-8) cut to Capacite units; the rest of the units are zeroed.
void ChaineVersChaineCourte(void* Valeur, std::string_view Texte, Integer Capacite);
// The same from Windows-1252 bytes (an older one-byte-length string's text).
void ChaineAnsiVersChaineCourte(void* Valeur, std::string_view OctetsAnsi, Integer Capacite);
// The read for code that knows only the field's byte size: TailleOctets must
// be even and within 4..512 ("Taille incorrecte pour une chaîne courte (%d)").
std::string ChaineCourteTailleVersChaine(const void* Valeur, Integer TailleOctets);

// The ANSI twins: a length byte then Capacite bytes of Windows-1252 text.
// Reading raises "Une chaîne courte ANSI de taille %0:d ne peut être traitée en
// tant que TypeChaineCourte%1:dAnsi" when the length exceeds Capacite.
std::string ChaineCourteAnsiVersChaine(const void* Valeur, Integer Capacite);
// Converts Texte to Windows-1252 ('?' for what it cannot hold), cuts and
// zero-fills.
void ChaineVersChaineCourteAnsi(void* Valeur, std::string_view Texte, Integer Capacite);
// TailleOctets within 2..256 ("Taille incorrecte pour une chaîne courte ANSI (%d)").
std::string ChaineCourteAnsiTailleVersChaine(const void* Valeur, Integer TailleOctets);

namespace chaine_courte_detail {
// Little-endian stored form of a UTF-16 record of the given capacity (raw:
// the length is not checked, as a stored record is taken byte for byte).
void EcrireOctets(const void* Valeur, Integer Capacite, Byte* Destination);
void LireOctets(void* Valeur, Integer Capacite, const Byte* Source);
}  // namespace chaine_courte_detail

// ---- The UTF-16 fixed-capacity string ---------------------------------------

template <int N>
struct TypeChaineCourte {
  static_assert(N >= 1 && N <= 255, "capacities run from 1 to 255 units");
  static constexpr Integer Capacite = N;
  static constexpr Integer TailleOctets = 2 + 2 * N;

  Word Longueur = 0;
  char16_t Unites[N] = {};

  TypeChaineCourte() = default;
  // ImplicitDepuisString: longer texts are cut to N units without error.
  TypeChaineCourte(const char* Texte) { SetValeur(Texte ? std::string_view(Texte) : std::string_view()); }
  TypeChaineCourte(const std::string& Texte) { SetValeur(Texte); }
  TypeChaineCourte(std::string_view Texte) { SetValeur(Texte); }
  // ImplicitDepuisAnsi: the twin's text, stored anew.
  TypeChaineCourte(const TypeChaineCourteAnsi<N>& Ansi);

  std::string GetValeur() const { return ChaineCourteVersChaine(this, N); }
  void SetValeur(std::string_view Texte) { ChaineVersChaineCourte(this, Texte, N); }
  // ImplicitVersString.
  operator std::string() const { return GetValeur(); }

  // ImplicitDepuisShortString: the text of an older one-byte-length string,
  // given as its Windows-1252 bytes (at most 255 are taken).
  static TypeChaineCourte DepuisShortString(std::string_view OctetsAnsi) {
    TypeChaineCourte R;
    ChaineAnsiVersChaineCourte(&R, OctetsAnsi.substr(0, 255), N);
    return R;
  }

  // The UTF-16 unit at the 1-based position Rang; positions past the length,
  // and positions outside 1..N, read as zero.
  char16_t GetCaractere(Integer Rang) const {
    return Rang >= 1 && Rang <= N && Rang <= Longueur ? Unites[Rang - 1] : char16_t(0);
  }

  void EcrireOctets(Byte* Destination) const { chaine_courte_detail::EcrireOctets(this, N, Destination); }
  static TypeChaineCourte LireOctets(const Byte* Source) {
    TypeChaineCourte R;
    chaine_courte_detail::LireOctets(&R, N, Source);
    return R;
  }

  // Egal / Different: the whole block, exact and case-sensitive.
  friend bool operator==(const TypeChaineCourte& a, const TypeChaineCourte& b) {
    return std::memcmp(&a, &b, sizeof(TypeChaineCourte)) == 0;
  }
  // EgalString / DifferentString: the text compared exactly with a string.
  template <class S>
    requires(std::convertible_to<const S&, std::string_view> && !std::same_as<S, TypeChaineCourte>)
  friend bool operator==(const TypeChaineCourte& a, const S& b) {
    return a.GetValeur() == std::string_view(b);
  }
  // AddChaineApres / AddChaineAvant.
  friend std::string operator+(const TypeChaineCourte& a, std::string_view b) {
    std::string R = a.GetValeur();
    R += b;
    return R;
  }
  friend std::string operator+(std::string_view a, const TypeChaineCourte& b) {
    std::string R(a);
    R += b.GetValeur();
    return R;
  }
};

// ---- The ANSI twin -----------------------------------------------------------

template <int N>
struct TypeChaineCourteAnsi {
  static_assert(N >= 1 && N <= 255, "the length is one byte");
  static constexpr Integer Capacite = N;
  static constexpr Integer TailleOctets = 1 + N;

  Byte Longueur = 0;
  Byte Octets[N] = {};

  TypeChaineCourteAnsi() = default;
  TypeChaineCourteAnsi(const char* Texte) { SetValeur(Texte ? std::string_view(Texte) : std::string_view()); }
  TypeChaineCourteAnsi(const std::string& Texte) { SetValeur(Texte); }
  TypeChaineCourteAnsi(std::string_view Texte) { SetValeur(Texte); }

  std::string GetValeur() const { return ChaineCourteAnsiVersChaine(this, N); }
  void SetValeur(std::string_view Texte) { ChaineVersChaineCourteAnsi(this, Texte, N); }
  operator std::string() const { return GetValeur(); }

  // The stored form: the length byte, then the N bytes as they are.
  void EcrireOctets(Byte* Destination) const {
    Destination[0] = Longueur;
    std::memcpy(Destination + 1, Octets, N);
  }
  static TypeChaineCourteAnsi LireOctets(const Byte* Source) {
    TypeChaineCourteAnsi R;
    R.Longueur = Source[0];
    std::memcpy(R.Octets, Source + 1, N);
    return R;
  }

  friend bool operator==(const TypeChaineCourteAnsi& a, const TypeChaineCourteAnsi& b) {
    return std::memcmp(&a, &b, sizeof(TypeChaineCourteAnsi)) == 0;
  }
  template <class S>
    requires(std::convertible_to<const S&, std::string_view> && !std::same_as<S, TypeChaineCourteAnsi>)
  friend bool operator==(const TypeChaineCourteAnsi& a, const S& b) {
    return a.GetValeur() == std::string_view(b);
  }
  friend std::string operator+(const TypeChaineCourteAnsi& a, std::string_view b) {
    std::string R = a.GetValeur();
    R += b;
    return R;
  }
  friend std::string operator+(std::string_view a, const TypeChaineCourteAnsi& b) {
    std::string R(a);
    R += b.GetValeur();
    return R;
  }
};

template <int N>
TypeChaineCourte<N>::TypeChaineCourte(const TypeChaineCourteAnsi<N>& Ansi) {
  SetValeur(Ansi.GetValeur());
}

// ---- The capacities in use ---------------------------------------------------

#define GRD_CHAINE_COURTE(N)                                     \
  using TypeChaineCourte##N = TypeChaineCourte<N>;               \
  static_assert(sizeof(TypeChaineCourte##N) == 2 + 2 * (N));
#define GRD_CHAINE_COURTE_ANSI(N)                                \
  using TypeChaineCourte##N##Ansi = TypeChaineCourteAnsi<N>;     \
  static_assert(sizeof(TypeChaineCourte##N##Ansi) == 1 + (N));

GRD_CHAINE_COURTE(1)
GRD_CHAINE_COURTE(2)
GRD_CHAINE_COURTE(3)
GRD_CHAINE_COURTE(4)
GRD_CHAINE_COURTE(5)
GRD_CHAINE_COURTE(6)
GRD_CHAINE_COURTE(8)
GRD_CHAINE_COURTE(9)
GRD_CHAINE_COURTE(10)
GRD_CHAINE_COURTE(11)
GRD_CHAINE_COURTE(12)
GRD_CHAINE_COURTE(13)
GRD_CHAINE_COURTE(15)
GRD_CHAINE_COURTE(16)
GRD_CHAINE_COURTE(20)
GRD_CHAINE_COURTE(24)
GRD_CHAINE_COURTE(25)
GRD_CHAINE_COURTE(28)
GRD_CHAINE_COURTE(30)
GRD_CHAINE_COURTE(31)
GRD_CHAINE_COURTE(32)
GRD_CHAINE_COURTE(35)
GRD_CHAINE_COURTE(40)
GRD_CHAINE_COURTE(45)
GRD_CHAINE_COURTE(46)
GRD_CHAINE_COURTE(48)
GRD_CHAINE_COURTE(50)
GRD_CHAINE_COURTE(60)
GRD_CHAINE_COURTE(65)
GRD_CHAINE_COURTE(80)
GRD_CHAINE_COURTE(100)
GRD_CHAINE_COURTE(127)
GRD_CHAINE_COURTE(128)
GRD_CHAINE_COURTE(150)
GRD_CHAINE_COURTE(160)
GRD_CHAINE_COURTE(200)
GRD_CHAINE_COURTE(254)
GRD_CHAINE_COURTE(255)

GRD_CHAINE_COURTE_ANSI(5)
GRD_CHAINE_COURTE_ANSI(8)
GRD_CHAINE_COURTE_ANSI(10)
GRD_CHAINE_COURTE_ANSI(12)
GRD_CHAINE_COURTE_ANSI(20)
GRD_CHAINE_COURTE_ANSI(24)
GRD_CHAINE_COURTE_ANSI(25)
GRD_CHAINE_COURTE_ANSI(30)
GRD_CHAINE_COURTE_ANSI(31)
GRD_CHAINE_COURTE_ANSI(40)
GRD_CHAINE_COURTE_ANSI(50)
GRD_CHAINE_COURTE_ANSI(80)
GRD_CHAINE_COURTE_ANSI(100)
GRD_CHAINE_COURTE_ANSI(200)
GRD_CHAINE_COURTE_ANSI(255)

#undef GRD_CHAINE_COURTE
#undef GRD_CHAINE_COURTE_ANSI

// TypeChaineCourte1 is four bytes, passed by value as one 32-bit word.
std::string ChaineCourte1VersChaine(TypeChaineCourte1 Valeur);
// The first character of Texte, or the empty value for an empty text (a
// character outside the BMP does not fit in one unit and gives the empty value).
TypeChaineCourte1 ChaineVersChaineCourte1(std::string_view Texte);

}  // namespace grd

// Stored logins and passwords: fixed-size scrambled fields (a 4-byte random
// salt, then the text's UTF-16LE units, zero-padded and scrambled), so that a
// record never holds them in the clear and two fields of the same text differ
// in their bytes. Scrambling only hides them from a glance: descrambled
// values must never be traced or logged.
//
// A login holds at most 32 units and is kept trimmed and in upper case, so
// that a user types it in any case; a password holds at most 12 units and is
// upper-cased unless stored with SetValeurSensibleCasse. Equality and order
// descramble and compare ignoring case, since the bytes of two fields of one
// text differ.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/Association.h"
#include "platform/Types.h"

namespace grd {

struct TypeLoginCrypte {
  static constexpr std::size_t TailleOctets = 68;
  static constexpr Integer NombreCaracteres = 32;
  Byte Octets[TailleOctets] = {};

  // The descrambled text, cut at the first zero unit.
  std::string GetValeur() const;
  // Texte trimmed of its surrounding blanks and upper-cased, then scrambled.
  void SetValeur(std::string_view Texte);

  static int Comparer(const TypeLoginCrypte& A, const TypeLoginCrypte& B);
  friend bool operator==(const TypeLoginCrypte& A, const TypeLoginCrypte& B) { return Comparer(A, B) == 0; }

  // The 68 stored bytes as 136 upper-case hexadecimal digits, and back;
  // DepuisHexa raises EConvertError "Valeur héxadécimale incorrecte" (the
  // value unchanged) unless given exactly 136 digits of "0123456789ABCDEF".
  std::string VersHexa() const;
  void DepuisHexa(std::string_view Texte);

  // Logins written by older versions: a scrambled Windows-1252 text, held in
  // a string (DepuisAncienFormat) or in a fixed-size buffer
  // (DepuisAncienTampon); odd sizes are admitted.
  void DepuisAncienFormat(std::string_view OctetsBrouilles);
  void DepuisAncienTampon(const void* Tampon, std::size_t Taille);
};
static_assert(sizeof(TypeLoginCrypte) == 68);

struct TypeMotDePasseCrypte {
  static constexpr std::size_t TailleOctets = 28;
  static constexpr Integer NombreCaracteres = 12;
  Byte Octets[TailleOctets] = {};

  std::string GetValeur() const;
  // Texte upper-cased (blanks kept), then scrambled.
  void SetValeur(std::string_view Texte);
  // Texte scrambled as typed.
  void SetValeurSensibleCasse(std::string_view Texte);

  static int Comparer(const TypeMotDePasseCrypte& A, const TypeMotDePasseCrypte& B);
  friend bool operator==(const TypeMotDePasseCrypte& A, const TypeMotDePasseCrypte& B) {
    return Comparer(A, B) == 0;
  }

  // 56 upper-case hexadecimal digits.
  std::string VersHexa() const;
  void DepuisHexa(std::string_view Texte);

  // A password written by an older version: a fixed-size scrambled buffer of
  // Windows-1252 text (odd sizes admitted), stored again with
  // SetValeurSensibleCasse or SetValeur. The older versions' "no password"
  // sentinel becomes the empty text.
  void DepuisAncienFormat(const void* Tampon, std::size_t Taille, bool SensibleCasse);
};
static_assert(sizeof(TypeMotDePasseCrypte) == 28);

// ---- Association keyed by logins in hexadecimal form ---------------------------

// Keys are the hexadecimal text of stored logins; two keys are the same when
// the logins compare equal (TypeLoginCrypte::Comparer), whatever their salts.
// A key that is not valid hexadecimal of a login raises EConvertError.
struct AssocTraitsLoginHexa {
  using T = std::string;
  static int Comparer(const T& a, const T& b);
  static void Liberer(T&) {}
};

using TTemplateAssocLoginHexaObjet = TTemplateAssoc<AssocTraitsLoginHexa, AssocTraitsObject>;
extern template class TTemplateAssoc<AssocTraitsLoginHexa, AssocTraitsObject>;

// Unique keys, object values (default nil), owned when LibererValeurs.
class TAssociationLoginHexaObjet : public TTemplateAssocLoginHexaObjet {
  GRD_CLASSE(TAssociationLoginHexaObjet, TTemplateAssocLoginHexaObjet)
 public:
  TAssociationLoginHexaObjet(bool LibererValeurs, bool AvecIndexValeurs);
};

}  // namespace grd

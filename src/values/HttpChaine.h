// The plain texts of web parameters: values are cut one by one from a
// parameter string at a separator, and written back as the same texts.
#pragma once

#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "values/UtilitairesCouleur.h"

namespace grd {

// A set of elements 1 to 87 in 11 bytes: element i is bit i mod 8 of byte
// i div 8 (bit 0 of byte 0 is never used).
struct TypeEnsembleHttp {
  static constexpr Integer ElementMaximal = 87;
  Byte Octets[11] = {};

  // Elements outside 1..87 are never present and are not added.
  bool Contient(Integer Element) const;
  void Inclure(Integer Element);
  friend bool operator==(const TypeEnsembleHttp&, const TypeEnsembleHttp&) = default;
};
static_assert(sizeof(TypeEnsembleHttp) == 11);

// Text alignment of a control (the values are those the screens store).
enum TAlignment : Byte { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Font styles as a bit set: fsBold 1, fsItalic 2, fsUnderline 4, fsStrikeOut 8.
enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Byte;

class _THttpChaine : public TClasseNonInstanciable {};

class THttpChaine : public _THttpChaine {
 public:
  // Avant := the text before the first Separateur, Texte := the text after
  // it; without one, Avant := all of Texte and Texte := empty.
  static void Couper(std::string& Texte, std::string_view Separateur, std::string& Avant);
  // Each cuts the next part and reads it; false (Valeur unchanged) when the
  // part is not a value of the type. The part is consumed either way.
  static bool LireChaine(std::string& Texte, std::string_view Separateur, std::string& Valeur);
  static bool LireEntier(std::string& Texte, std::string_view Separateur, Integer& Valeur);
  // Also false for a negative number.
  static bool LireCardinal(std::string& Texte, std::string_view Separateur, Cardinal& Valeur);
  // "1" or "true", "0" or "false", in any case.
  static bool LireBooleen(std::string& Texte, std::string_view Separateur, bool& Valeur);

  // "1" or "TRUE" in any case.
  static bool ChaineVersBooleen(std::string_view S);
  static std::string BooleenVersChaine(bool B) { return B ? "true" : "false"; }

  // One character per element 1 to Nombre (at most 87): "1" when present.
  static std::string EnsembleVersChaine(const TypeEnsembleHttp& Ensemble, Integer Nombre);
  // The positions 1 to min(Nombre, 87, length) whose character is "1".
  static void ChaineVersEnsemble(std::string_view Texte, Integer Nombre, TypeEnsembleHttp& Ensemble);

  // "#RRGGBB" to a colour value; raises EConvertError when the digits are
  // not hexadecimal.
  static TColor CouleurHtmlVersCouleur(std::string_view S);
  // "#RRGGBB" in upper-case hexadecimal.
  static std::string CouleurVersCouleurHtml(TColor Couleur);

  // S read as a 64-bit integer and kept to its low 32 bits; 0 when not a
  // number.
  static Integer ChaineVersEntier(std::string_view S);
  // N as an unsigned decimal, left-padded with "0" to Largeur characters.
  static std::string EntierVersChaineZeros(Integer N, Integer Largeur);

  static TAlignment ChaineVersAlignement(std::string_view S);
  static std::string AlignementVersChaine(TAlignment A);
  // The styles whose names S contains.
  static TFontStyles ChaineVersStyles(std::string_view S);
  // The names of the styles present, in bit order, without separator.
  static std::string StylesVersChaine(TFontStyles Styles);
};

}  // namespace grd

// The text formatters: every value becomes a token, converted by fixed rules
// (decimal integers, floats with "." and 15 significant digits, "true" and
// "false", ISO dates without fraction or zone, GUIDs between braces,
// enumeration names) and encoded in the formatter's encoding.
//
// TCustomFormateurTexte implements the value operations on top of two
// virtual token operations, EcrireJeton and LireJeton; its block operations
// are left to its descendants. TFormateurTexte writes each token on its own
// indented line (CR LF) and shows blocks by indentation: the line-per-value
// export files and the text of the event journal. It is a writer: its
// LireJeton delivers nothing. The XML formatter (FormateurXml.h) reads.
//
// Failures: a short write raises EWriteError "Erreur d'écriture dans le
// flux" when strict and answers -1 otherwise. A token that does not fit the
// type read raises EConvertError ("Débordement d'entier", "Débordement en
// virgule flottante", "'%s' n'est pas une valeur booléenne" ...); the stream
// is then already past the token.
//
// Threads: a formatter and its stream belong to one thread at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/Formateur.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

// The float token: general format, 15 significant digits, "." as decimal
// separator, exponent without "+" nor leading zeros ("1E308", "1.5E-7").
std::string JetonReel(double Valeur);

// The names of the values of an enumeration type, in ordinal order from the
// type's minimum, as declared. Boolean is known from the start ("False",
// "True"). Declared once, at start-up, by the unit that owns the type; Noms
// must have static storage.
void DeclarerNomsEnumeration(const TInfoType& Type, std::span<const std::string_view> Noms);
// The names declared for Type; empty when none were.
std::span<const std::string_view> NomsEnumeration(const TInfoType& Type);

class TCustomFormateurTexte : public TCustomFormatter {
  GRD_CLASSE(TCustomFormateurTexte, TCustomFormatter)
 public:
  // Prefixe is written in front of the first token of an empty stream.
  TCustomFormateurTexte(TEncodage Encodage, bool Strict, TStream* Flux, bool PossedeFlux, std::string Prefixe,
                        IInterface* Conteneur = nullptr);

  // Writes Texte encoded (no byte-order mark), preceded by Prefixe when the
  // stream is at position 0. An empty text writes nothing and answers 0.
  // Answers the bytes written, or -1 (not strict) after a short write.
  virtual Integer EcrireJeton(std::string_view Texte);
  // Here: delivers an empty text and answers 0.
  virtual Integer LireJeton(std::string& Texte);

  Integer EcrireBoolean(bool Valeur) override;
  Integer LireBoolean(bool& Valeur) override;
  Integer EcrireChar(char16_t Valeur) override;
  Integer LireChar(char16_t& Valeur) override;
  // Narrow integers go through EcrireInt64 / LireInt64 (sign- or
  // zero-extended); reading a value outside the type raises "Débordement
  // d'entier" and leaves the variable unchanged.
  Integer EcrireShortInt(ShortInt Valeur) override;
  Integer LireShortInt(ShortInt& Valeur) override;
  Integer EcrireSmallInt(SmallInt Valeur) override;
  Integer LireSmallInt(SmallInt& Valeur) override;
  Integer EcrireInteger(Integer Valeur) override;
  Integer LireInteger(Integer& Valeur) override;
  Integer EcrireInt64(Int64 Valeur) override;
  Integer LireInt64(Int64& Valeur) override;
  Integer EcrireByte(Byte Valeur) override;
  Integer LireByte(Byte& Valeur) override;
  Integer EcrireWord(Word Valeur) override;
  Integer LireWord(Word& Valeur) override;
  Integer EcrireCardinal(Cardinal Valeur) override;
  Integer LireCardinal(Cardinal& Valeur) override;
  Integer EcrireDouble(double Valeur) override;
  Integer LireDouble(double& Valeur) override;
  Integer EcrireExtended(double Valeur) override;
  Integer LireExtended(double& Valeur) override;
  // "yyyy-mm-ddThh:nn:ss".
  Integer EcrireDateTime(TDateTime Valeur) override;
  // Dates are not read back: answers 0, reads nothing, Valeur unchanged.
  Integer LireDateTime(TDateTime& Valeur) override;
  // The text itself, unescaped.
  Integer EcrireString(std::string_view Valeur) override;
  Integer LireString(std::string& Valeur) override;
  Integer EcrireGUID(const TGUID& Valeur) override;
  Integer LireGUID(TGUID& Valeur) override;

  // Enumerations by the name of their value (ERangeError "Erreur
  // d'écriture dans le flux" for an ordinal outside the type, strict or
  // not). On reading, a token is looked up in any case when the token
  // reader reports a length above 0; an unknown name raises ERangeError
  // "Erreur de lecture du flux". Other kinds as TCustomFormatter.
  Integer EcrireValeurTypee(const void* Valeur, const TInfoType& Type) override;
  Integer LireValeurTypee(void* Valeur, const TInfoType& Type) override;

  const std::string& GetPrefixe() const { return Prefixe; }
  const TParametresRegionaux& GetReglages() const { return Reglages; }

 protected:
  // Reads a token and converts it to a 64-bit integer; Minimum and Maximum
  // bound the type read into.
  Integer LireEntier(Int64& Valeur, Int64 Minimum, Int64 Maximum);

  TParametresRegionaux Reglages;  // only the decimal separator is set: "."
  std::string Prefixe;
};

class TFormateurTexte : public TCustomFormateurTexte {
  GRD_CLASSE(TFormateurTexte, TCustomFormateurTexte)
 public:
  TFormateurTexte(TEncodage Encodage, bool Strict, TStream* Flux, bool PossedeFlux, std::string Prefixe,
                  std::string UniteIndentation);

  // One line: the current indentation, the text, CR LF; so an empty value
  // still gives an indented empty line.
  Integer EcrireJeton(std::string_view Texte) override;

  // Writes the line Nom, then indents one level more; answers the line's
  // result.
  Integer DebutEcritureBloc(std::string_view Nom) override;
  // One level more; reads nothing; 0.
  Integer DebutLectureBloc(std::string_view Nom) override;
  // One level less (nothing left when fewer remain); 0.
  Integer FinEcritureBloc() override;
  Integer FinLectureBloc() override;

  const std::string& GetIndentationCourante() const { return IndentationCourante; }

 protected:
  void Desindenter();

  std::string UniteIndentation;
  std::string IndentationCourante;
};

}  // namespace grd

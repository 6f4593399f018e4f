#include "values/FormateurTexte.h"

#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Encodage.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomFormateurTexte)
GRD_DEFINIR_CLASSE(TFormateurTexte)

namespace {

constexpr const char* MessageEcritureTexte = "Erreur d'écriture dans le flux";
constexpr const char* MessageLectureTexte = "Erreur de lecture du flux";
constexpr const char* MessageDebordementEntier = "Débordement d'entier";
constexpr const char* MessageDebordementReel = "Débordement en virgule flottante";
constexpr const char* MotifDate = "yyyy'-'mm'-'dd'T'hh':'nn':'ss";

[[noreturn]] void ErreurConversion(std::string_view Motif, std::string_view Texte) {
  throw EConvertError(grd::Format(Motif, {std::string(Texte)}));
}

// ---- Names of enumeration values

constexpr std::string_view NomsBoolean[] = {"False", "True"};

struct TRegistreNoms {
  std::mutex Verrou;
  std::map<const TInfoType*, std::span<const std::string_view>> Noms;
};

TRegistreNoms& RegistreNoms() {
  static auto* Registre = new TRegistreNoms;  // lives to the very end: formatters may run late
  return *Registre;
}

// ---- Float tokens

// Reads a float written with "." (optional sign, digits with at most one
// point, optional exponent). False on any other text; Debordement is set
// when the text is a number too large for a double.
bool LireTexteReel(std::string_view Texte, double& Valeur, bool& Debordement) {
  Debordement = false;
  std::size_t i = 0;
  const std::size_t n = Texte.size();
  if (i < n && (Texte[i] == '+' || Texte[i] == '-')) ++i;
  const std::size_t DebutMantisse = i;
  std::size_t Point = std::string_view::npos;
  bool Chiffre = false;
  for (; i < n; ++i) {
    if (Texte[i] >= '0' && Texte[i] <= '9')
      Chiffre = true;
    else if (Texte[i] == '.' && Point == std::string_view::npos)
      Point = i;
    else
      break;
  }
  if (!Chiffre) return false;
  const std::size_t FinMantisse = i;
  long long Exposant = 0;
  if (i < n && (Texte[i] == 'e' || Texte[i] == 'E')) {
    ++i;
    bool Negatif = false;
    if (i < n && (Texte[i] == '+' || Texte[i] == '-')) Negatif = Texte[i++] == '-';
    if (i == n) return false;
    for (; i < n && Texte[i] >= '0' && Texte[i] <= '9'; ++i)
      if (Exposant < 100000) Exposant = Exposant * 10 + (Texte[i] - '0');
    if (Negatif) Exposant = -Exposant;
  }
  if (i != n) return false;
  // from_chars does not take a leading "+".
  std::string_view Nombre = Texte;
  if (!Nombre.empty() && Nombre.front() == '+') Nombre.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(Nombre.data(), Nombre.data() + Nombre.size(), v);
  if (ec == std::errc()) {
    Valeur = v;
    return p == Nombre.data() + Nombre.size();
  }
  if (ec != std::errc::result_out_of_range) return false;
  // Out of range: too large, or so small that it rounds to zero. The
  // decimal magnitude of the first significant digit tells which.
  long long Magnitude = 0;
  bool Trouve = false;
  long long Rang = 0;  // power of ten of the digit under scan
  const std::size_t FinEntiers = Point == std::string_view::npos ? FinMantisse : Point;
  Rang = static_cast<long long>(FinEntiers - DebutMantisse) - 1;
  for (std::size_t k = DebutMantisse; k < FinMantisse && !Trouve; ++k) {
    if (k == Point) continue;
    if (Texte[k] != '0') {
      Magnitude = Rang;
      Trouve = true;
    }
    --Rang;
  }
  const bool Negatif = Texte.front() == '-';
  if (Trouve && Magnitude + Exposant > 0) {
    Debordement = true;
    return true;
  }
  Valeur = Negatif ? -0.0 : 0.0;
  return true;
}

}  // namespace

std::string JetonReel(double Valeur) { return FloatToStrPoint(Valeur); }

void DeclarerNomsEnumeration(const TInfoType& Type, std::span<const std::string_view> Noms) {
  auto& Registre = RegistreNoms();
  std::lock_guard Garde(Registre.Verrou);
  Registre.Noms[&Type] = Noms;
}

std::span<const std::string_view> NomsEnumeration(const TInfoType& Type) {
  if (&Type == &InfoTypeBoolean) return NomsBoolean;
  auto& Registre = RegistreNoms();
  std::lock_guard Garde(Registre.Verrou);
  auto i = Registre.Noms.find(&Type);
  return i == Registre.Noms.end() ? std::span<const std::string_view>() : i->second;
}

// ---- TCustomFormateurTexte: tokens

TCustomFormateurTexte::TCustomFormateurTexte(TEncodage LEncodage, bool EstStrict, TStream* LeFlux, bool Possede,
                                             std::string LePrefixe, IInterface* Conteneur)
    : TCustomFormatter(LEncodage, EstStrict, LeFlux, Possede, Conteneur), Prefixe(std::move(LePrefixe)) {
  Reglages.SeparateurDecimal = '.';
}

Integer TCustomFormateurTexte::EcrireJeton(std::string_view Texte) {
  if (Texte.empty()) return 0;
  TStream* Courant = Flux();
  std::string Octets;
  if (Courant->GetPosition() == 0 && !Prefixe.empty()) {
    std::string Complet = Prefixe;
    Complet += Texte;
    Octets = EncoderTexte(Complet, Encodage, false);
  } else {
    Octets = EncoderTexte(Texte, Encodage, false);
  }
  const auto Taille = static_cast<Int64>(Octets.size());
  Int64 Ecrits = 0;
  while (Ecrits < Taille) {
    Int64 n = Courant->Write(Octets.data() + Ecrits, Taille - Ecrits);
    if (n <= 0) break;
    Ecrits += n;
  }
  if (Ecrits < Taille) {
    if (Strict) throw EWriteError(MessageEcritureTexte);
    return -1;
  }
  return static_cast<Integer>(Taille);
}

Integer TCustomFormateurTexte::LireJeton(std::string& Texte) {
  Texte.clear();
  return 0;
}

// ---- TCustomFormateurTexte: values

Integer TCustomFormateurTexte::EcrireBoolean(bool Valeur) { return EcrireJeton(Valeur ? "true" : "false"); }

Integer TCustomFormateurTexte::LireBoolean(bool& Valeur) {
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  if (Texte == "true")
    Valeur = true;
  else if (Texte == "false")
    Valeur = false;
  else
    ErreurConversion("'%s' n'est pas une valeur booléenne", Texte);
  return Resultat;
}

Integer TCustomFormateurTexte::EcrireChar(char16_t Valeur) {
  return EcrireJeton(DepuisUtf16(std::u16string_view(&Valeur, 1)));
}

Integer TCustomFormateurTexte::LireChar(char16_t& Valeur) {
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  const std::u16string Unites = VersUtf16(Texte);
  if (Unites.size() != 1) ErreurConversion("L'expression \"%s\" n'a pas le nombre de caractères attendu.", Texte);
  Valeur = Unites[0];
  return Resultat;
}

Integer TCustomFormateurTexte::LireEntier(Int64& Valeur, Int64 Minimum, Int64 Maximum) {
  Int64 Lu = 0;
  Integer Resultat = LireInt64(Lu);
  if (Lu < Minimum || Lu > Maximum) throw EConvertError(MessageDebordementEntier);
  Valeur = Lu;
  return Resultat;
}

Integer TCustomFormateurTexte::EcrireShortInt(ShortInt Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireSmallInt(SmallInt Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireInteger(Integer Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireByte(Byte Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireWord(Word Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireCardinal(Cardinal Valeur) { return EcrireInt64(Valeur); }
Integer TCustomFormateurTexte::EcrireInt64(Int64 Valeur) { return EcrireJeton(IntToStr(Valeur)); }

Integer TCustomFormateurTexte::LireShortInt(ShortInt& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, INT8_MIN, INT8_MAX);
  Valeur = static_cast<ShortInt>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireSmallInt(SmallInt& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, INT16_MIN, INT16_MAX);
  Valeur = static_cast<SmallInt>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireInteger(Integer& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, INT32_MIN, INT32_MAX);
  Valeur = static_cast<Integer>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireByte(Byte& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, 0, UINT8_MAX);
  Valeur = static_cast<Byte>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireWord(Word& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, 0, UINT16_MAX);
  Valeur = static_cast<Word>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireCardinal(Cardinal& Valeur) {
  Int64 v = 0;
  Integer Resultat = LireEntier(v, 0, UINT32_MAX);
  Valeur = static_cast<Cardinal>(v);
  return Resultat;
}

Integer TCustomFormateurTexte::LireInt64(Int64& Valeur) {
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  if (!TryStrToInt64(Texte, Valeur)) ErreurConversion("'%s' n'est pas une valeur entière correcte", Texte);
  return Resultat;
}

Integer TCustomFormateurTexte::EcrireDouble(double Valeur) { return EcrireExtended(Valeur); }

Integer TCustomFormateurTexte::EcrireExtended(double Valeur) { return EcrireJeton(JetonReel(Valeur)); }

// Extended values are held as doubles in memory, so a value beyond the range
// of a double cannot be read as an Extended either: both raise the overflow.
Integer TCustomFormateurTexte::LireExtended(double& Valeur) {
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  double v = 0;
  bool Debordement = false;
  if (!LireTexteReel(Texte, v, Debordement))
    ErreurConversion("'%s' n'est pas une valeur en virgule flottante correcte", Texte);
  if (Debordement) throw EConvertError(MessageDebordementReel);
  Valeur = v;
  return Resultat;
}

Integer TCustomFormateurTexte::LireDouble(double& Valeur) { return LireExtended(Valeur); }

Integer TCustomFormateurTexte::EcrireDateTime(TDateTime Valeur) {
  return EcrireJeton(FormaterDateHeure(MotifDate, Valeur));
}

Integer TCustomFormateurTexte::LireDateTime(TDateTime& /*Valeur*/) { return 0; }

Integer TCustomFormateurTexte::EcrireString(std::string_view Valeur) { return EcrireJeton(Valeur); }

Integer TCustomFormateurTexte::LireString(std::string& Valeur) {
  Valeur.clear();
  return LireJeton(Valeur);
}

Integer TCustomFormateurTexte::EcrireGUID(const TGUID& Valeur) { return EcrireJeton(Valeur.VersTexte()); }

Integer TCustomFormateurTexte::LireGUID(TGUID& Valeur) {
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  TGUID Lu;
  // The full form only: 38 characters, braces and hyphens.
  if (Texte.size() != 38 || Texte.front() != '{' || !TGUID::DepuisTexte(Texte, Lu))
    ErreurConversion("'%s' n'est pas une valeur GUID correcte", Texte);
  Valeur = Lu;
  return Resultat;
}

// ---- TCustomFormateurTexte: typed values

Integer TCustomFormateurTexte::EcrireValeurTypee(const void* Valeur, const TInfoType& Type) {
  if (Type.Kind != tkEnumeration) return TCustomFormatter::EcrireValeurTypee(Valeur, Type);
  const std::span<const std::string_view> Noms = NomsEnumeration(Type);
  if (Noms.empty()) ErreurEcritureType(Type);
  const Int64 Ordinal = LireOrdinal(Valeur, Type.TypeOrdinal);
  const Int64 Rang = Ordinal - Type.Minimum;
  if (Ordinal < Type.Minimum || Ordinal > Type.Maximum || Rang >= static_cast<Int64>(Noms.size()))
    throw ERangeError(MessageEcritureTexte);
  return EcrireJeton(Noms[static_cast<std::size_t>(Rang)]);
}

Integer TCustomFormateurTexte::LireValeurTypee(void* Valeur, const TInfoType& Type) {
  if (Type.Kind != tkEnumeration) return TCustomFormatter::LireValeurTypee(Valeur, Type);
  const std::span<const std::string_view> Noms = NomsEnumeration(Type);
  if (Noms.empty()) ErreurLectureType(Type);
  std::string Texte;
  Integer Resultat = LireJeton(Texte);
  if (Resultat <= 0) return Resultat;
  for (std::size_t i = 0; i < Noms.size(); ++i) {
    if (EgalSansCasseAscii(Noms[i], Texte)) {
      const Int64 Ordinal = Type.Minimum + static_cast<Int64>(i);
      if (Ordinal > Type.Maximum) break;
      EcrireOrdinal(Valeur, Type.TypeOrdinal, Ordinal);
      return Resultat;
    }
  }
  throw ERangeError(MessageLectureTexte);
}

// ---- TFormateurTexte

TFormateurTexte::TFormateurTexte(TEncodage LEncodage, bool EstStrict, TStream* LeFlux, bool Possede,
                                 std::string LePrefixe, std::string Unite)
    : TCustomFormateurTexte(LEncodage, EstStrict, LeFlux, Possede, std::move(LePrefixe)),
      UniteIndentation(std::move(Unite)) {}

Integer TFormateurTexte::EcrireJeton(std::string_view Texte) {
  std::string Ligne = IndentationCourante;
  Ligne += Texte;
  Ligne += "\r\n";
  return TCustomFormateurTexte::EcrireJeton(Ligne);
}

Integer TFormateurTexte::DebutEcritureBloc(std::string_view Nom) {
  Integer Resultat = EcrireJeton(Nom);
  IndentationCourante += UniteIndentation;
  return Resultat;
}

Integer TFormateurTexte::DebutLectureBloc(std::string_view /*Nom*/) {
  IndentationCourante += UniteIndentation;
  return 0;
}

void TFormateurTexte::Desindenter() {
  const std::size_t n = std::min(UniteIndentation.size(), IndentationCourante.size());
  IndentationCourante.erase(IndentationCourante.size() - n);
}

Integer TFormateurTexte::FinEcritureBloc() {
  Desindenter();
  return 0;
}

Integer TFormateurTexte::FinLectureBloc() {
  Desindenter();
  return 0;
}

}  // namespace grd

#include "platform/Format.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/ParametresRegionaux.h"

namespace grd {

namespace {

[[noreturn]] void FormatIncorrect(std::string_view Motif) {
  throw EConvertError("Le format '" + std::string(Motif) + "' est incorrect ou incompatible avec l'argument");
}

// The unsigned reading of an integer argument for %u and %x. A negative value
// that fits 32 bits reads as a 32-bit Cardinal, as an Integer argument did;
// wider ones as 64 bits.
UInt64 NonSigne(Int64 v) {
  if (v < 0 && v >= INT32_MIN) return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
  return static_cast<UInt64>(v);
}

std::string Hexa(UInt64 v) {
  char b[24];
  std::snprintf(b, sizeof b, "%llX", static_cast<unsigned long long>(v));
  return b;
}

// Left-pads a digit string with zeros to Precision digits, the sign kept first.
std::string CompleterChiffres(std::string Chiffres, int Precision) {
  bool Moins = !Chiffres.empty() && Chiffres[0] == '-';
  std::size_t n = Chiffres.size() - (Moins ? 1 : 0);
  if (Precision > 0 && static_cast<std::size_t>(Precision) > n)
    Chiffres.insert(Moins ? 1 : 0, static_cast<std::size_t>(Precision) - n, '0');
  return Chiffres;
}

void EcrireCaractere(std::string& r, char32_t c) {
  std::u16string u;
  if (c >= 0x10000) {
    c -= 0x10000;
    u += static_cast<char16_t>(0xD800 + (c >> 10));
    u += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    u += static_cast<char16_t>(c);
  }
  r += DepuisUtf16(u);
}

// True when Texte holds exactly one character (one code point).
bool UnCaractere(std::string_view Texte) {
  std::u16string u = VersUtf16(Texte);
  if (u.size() == 1) return true;
  return u.size() == 2 && u[0] >= 0xD800 && u[0] <= 0xDBFF && u[1] >= 0xDC00 && u[1] <= 0xDFFF;
}

}  // namespace

std::string Format(std::string_view Motif, std::initializer_list<TVarRec> Arguments) {
  return Format(Motif, Arguments.begin(), Arguments.size());
}

std::string Format(std::string_view Motif, const TVarRec* Arguments, std::size_t Nombre) {
  std::string r;
  r.reserve(Motif.size() + 16 * Nombre);
  std::size_t Suivant = 0;  // next argument when no index is given
  const std::size_t n = Motif.size();
  std::size_t i = 0;

  auto Argument = [&](std::size_t k) -> const TVarRec::TValeur& {
    if (k >= Nombre) FormatIncorrect(Motif);
    return Arguments[k].Valeur();
  };
  // A number of the directive: digits, or '*' for the next argument.
  auto LireNombre = [&]() -> std::optional<Int64> {
    if (i < n && Motif[i] == '*') {
      ++i;
      const auto& v = Argument(Suivant++);
      if (const Int64* e = std::get_if<Int64>(&v)) {
        if (*e < INT32_MIN || *e > INT32_MAX) FormatIncorrect(Motif);
        return *e;
      }
      if (const UInt64* u = std::get_if<UInt64>(&v)) {
        if (*u > INT32_MAX) FormatIncorrect(Motif);
        return static_cast<Int64>(*u);
      }
      FormatIncorrect(Motif);
    }
    if (i >= n || Motif[i] < '0' || Motif[i] > '9') return std::nullopt;
    Int64 v = 0;
    while (i < n && Motif[i] >= '0' && Motif[i] <= '9') {
      v = v * 10 + (Motif[i++] - '0');
      if (v > INT32_MAX) FormatIncorrect(Motif);
    }
    return v;
  };

  while (i < n) {
    std::size_t p = Motif.find('%', i);
    if (p == std::string_view::npos) {
      r.append(Motif.substr(i));
      break;
    }
    r.append(Motif.substr(i, p - i));
    i = p + 1;
    if (i < n && Motif[i] == '%') {
      r += '%';
      ++i;
      continue;
    }
    // %[index:][-][width][.precision]type
    std::optional<Int64> NombreLu = LireNombre();
    if (NombreLu && i < n && Motif[i] == ':') {
      if (*NombreLu < 0) FormatIncorrect(Motif);
      Suivant = static_cast<std::size_t>(*NombreLu);
      ++i;
      NombreLu.reset();
    }
    bool AGauche = false;
    if (!NombreLu && i < n && Motif[i] == '-') {
      AGauche = true;
      ++i;
    }
    if (!NombreLu) NombreLu = LireNombre();
    Int64 Largeur = NombreLu.value_or(0);
    if (Largeur < 0) {  // a negative '*' width justifies left
      AGauche = true;
      Largeur = -Largeur;
    }
    Int64 Precision = -1;
    if (i < n && Motif[i] == '.') {
      ++i;
      Precision = std::max<Int64>(LireNombre().value_or(0), 0);
    }
    if (i >= n) FormatIncorrect(Motif);
    char Type = Motif[i++];
    if (Type >= 'A' && Type <= 'Z') Type = static_cast<char>(Type - 'A' + 'a');
    const TVarRec::TValeur& v = Argument(Suivant++);
    const Int64* Entier = std::get_if<Int64>(&v);
    const UInt64* Naturel = std::get_if<UInt64>(&v);
    const double* Reel = std::get_if<double>(&v);
    std::string Texte;
    switch (Type) {
      case 'd':
        if (Entier)
          Texte = std::to_string(*Entier);
        else if (Naturel)
          Texte = std::to_string(*Naturel);
        else
          FormatIncorrect(Motif);
        Texte = CompleterChiffres(std::move(Texte), static_cast<int>(Precision));
        break;
      case 'u':
      case 'x':
        if (!Entier && !Naturel) FormatIncorrect(Motif);
        {
          UInt64 u = Entier ? NonSigne(*Entier) : *Naturel;
          Texte = Type == 'u' ? std::to_string(u) : Hexa(u);
        }
        Texte = CompleterChiffres(std::move(Texte), static_cast<int>(Precision));
        break;
      case 'e':
      case 'f':
      case 'g':
      case 'n':
      case 'm': {
        if (!Reel) FormatIncorrect(Motif);
        int Prec = static_cast<int>(Precision);
        switch (Type) {
          case 'e':
            Texte = FloatToStrF(*Reel, TFloatFormat::ffExponent, Prec < 0 ? 15 : Prec, 3, '.');
            break;
          case 'g':
            Texte = FloatToStrF(*Reel, TFloatFormat::ffGeneral, Prec < 0 ? 15 : Prec, 3, '.');
            break;
          case 'f':
            Texte = FloatToStrF(*Reel, TFloatFormat::ffFixed, 18, Prec < 0 ? 2 : Prec, '.');
            break;
          case 'n':
            Texte = FloatToStrF(*Reel, TFloatFormat::ffNumber, 18, Prec < 0 ? 2 : Prec);
            break;
          default:
            Texte = FloatToStrF(*Reel, TFloatFormat::ffCurrency, 18, Prec < 0 ? 2 : Prec);
            break;
        }
        break;
      }
      case 's':
        if (const std::string* s = std::get_if<std::string>(&v))
          Texte = *s;
        else if (const char16_t* c = std::get_if<char16_t>(&v))
          Texte = DepuisUtf16(std::u16string_view(c, 1));
        else
          FormatIncorrect(Motif);
        if (Precision >= 0) Texte = CouperCaracteres(Texte, static_cast<Integer>(Precision));
        break;
      case 'c':
        if (const char16_t* c = std::get_if<char16_t>(&v)) {
          Texte = DepuisUtf16(std::u16string_view(c, 1));
        } else if (const std::string* s = std::get_if<std::string>(&v); s && UnCaractere(*s)) {
          Texte = *s;
        } else if (Entier && *Entier >= 0 && *Entier <= 0x10FFFF) {
          EcrireCaractere(Texte, static_cast<char32_t>(*Entier));
        } else if (Naturel && *Naturel <= 0x10FFFF) {
          EcrireCaractere(Texte, static_cast<char32_t>(*Naturel));
        } else {
          FormatIncorrect(Motif);
        }
        break;
      case 'p':
        if (const void* const* q = std::get_if<const void*>(&v)) {
          char b[24];
          std::snprintf(b, sizeof b, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(*q)));
          Texte = b;
        } else {
          FormatIncorrect(Motif);
        }
        break;
      default:
        FormatIncorrect(Motif);
    }
    // Width counts characters (UTF-16 units), as the texts are measured.
    Int64 Manque = Largeur - LongueurCaracteres(Texte);
    if (Manque > 0) {
      if (AGauche)
        Texte.append(static_cast<std::size_t>(Manque), ' ');
      else
        Texte.insert(0, static_cast<std::size_t>(Manque), ' ');
    }
    r += Texte;
  }
  return r;
}

}  // namespace grd

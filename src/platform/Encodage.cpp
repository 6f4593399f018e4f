#include "platform/Encodage.h"

#include <unicode/ucnv.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Chaines.h"

namespace grd {

namespace {

// The ICU converter of a single-byte code page. Opened per call: ICU keeps the
// tables shared, and these conversions only run at the edges.
const char* NomIcu(TEncodage e) {
  switch (e) {
    case TEncodage::Ansi:
      return "windows-1252";
    case TEncodage::Cp850:
      return "ibm-850";
    case TEncodage::Iso8859_15:
      return "ISO-8859-15";
    default:
      return nullptr;
  }
}

struct FermerConvertisseur {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Convertisseur = std::unique_ptr<UConverter, FermerConvertisseur>;

Convertisseur Ouvrir(TEncodage e) {
  UErrorCode Statut = U_ZERO_ERROR;
  Convertisseur c(ucnv_open(NomIcu(e), &Statut));
  if (U_FAILURE(Statut)) return nullptr;
  Statut = U_ZERO_ERROR;
  ucnv_setSubstChars(c.get(), "?", 1, &Statut);
  return c;
}

// Every character the code page cannot hold becomes '?'. Should ICU be
// unavailable, every non-ASCII character does.
std::string VersPageDeCode(std::string_view Utf8, TEncodage e) {
  std::u16string u = VersUtf16(Utf8);
  Convertisseur c = Ouvrir(e);
  if (c) {
    std::string r(u.size() + 1, '\0');
    UErrorCode Statut = U_ZERO_ERROR;
    auto Convertir = [&] {
      return ucnv_fromUChars(c.get(), r.data(), static_cast<int32_t>(r.size()),
                             reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()),
                             &Statut);
    };
    int32_t n = Convertir();
    if (Statut == U_BUFFER_OVERFLOW_ERROR) {
      Statut = U_ZERO_ERROR;
      r.assign(static_cast<std::size_t>(n) + 1, '\0');
      n = Convertir();
    }
    if (U_SUCCESS(Statut)) {
      r.resize(static_cast<std::size_t>(n));
      return r;
    }
  }
  std::string r;
  for (std::size_t i = 0; i < u.size(); ++i) {
    r += u[i] < 0x80 ? static_cast<char>(u[i]) : '?';
    if (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) ++i;
  }
  return r;
}

std::string DepuisPageDeCode(std::string_view Octets, TEncodage e) {
  Convertisseur c = Ouvrir(e);
  if (c) {
    std::u16string u(Octets.size() + 1, u'\0');
    UErrorCode Statut = U_ZERO_ERROR;
    auto Convertir = [&] {
      return ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(u.data()), static_cast<int32_t>(u.size()),
                           Octets.data(), static_cast<int32_t>(Octets.size()), &Statut);
    };
    int32_t n = Convertir();
    if (Statut == U_BUFFER_OVERFLOW_ERROR) {
      Statut = U_ZERO_ERROR;
      u.assign(static_cast<std::size_t>(n) + 1, u'\0');
      n = Convertir();
    }
    if (U_SUCCESS(Statut)) {
      u.resize(static_cast<std::size_t>(n));
      return DepuisUtf16(u);
    }
  }
  std::u16string u;
  for (char o : Octets) u += static_cast<unsigned char>(o) < 0x80 ? static_cast<char16_t>(o) : u'\uFFFD';
  return DepuisUtf16(u);
}

std::string VersUtf16BE(std::string_view Utf8) {
  std::u16string u = VersUtf16(Utf8);
  std::string r;
  r.reserve(u.size() * 2);
  for (char16_t c : u) {
    r += static_cast<char>(c >> 8);
    r += static_cast<char>(c & 0xFF);
  }
  return r;
}

// UTF-16 bytes to UTF-8; an odd last byte becomes U+FFFD.
std::string DepuisUtf16Octets(std::string_view o, bool BigEndian) {
  std::u16string u;
  u.reserve(o.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < o.size(); i += 2) {
    unsigned a = static_cast<unsigned char>(o[i]), b = static_cast<unsigned char>(o[i + 1]);
    u += static_cast<char16_t>(BigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  if (o.size() % 2) u += u'\uFFFD';
  return DepuisUtf16(u);
}

// Well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF (exactly the text that comes
// back unchanged through UTF-16), checked without converting anything.
bool Utf8Valide(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    // Runs of ASCII eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t Mot;
      std::memcpy(&Mot, p + i, 8);
      if (Mot & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    const unsigned c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t Suite;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
      Suite = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      Suite = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      Suite = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (n - i <= Suite) return false;
    for (std::size_t k = 1; k <= Suite; ++k) {
      const unsigned d = p[i + k];
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t Minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < Minimum[Suite] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += Suite + 1;
  }
  return true;
}

}  // namespace

bool EstUtf8Valide(std::string_view Octets) { return Utf8Valide(Octets); }

std::string_view BOM(TEncodage e) {
  switch (e) {
    case TEncodage::Utf8:
      return "\xEF\xBB\xBF";
    case TEncodage::Utf16LE:
      return "\xFF\xFE";
    case TEncodage::Utf16BE:
      return "\xFE\xFF";
    default:
      return {};
  }
}

bool DetecterBOM(std::string_view Octets, TEncodage& Encodage, std::size_t& Longueur) {
  for (TEncodage e : {TEncodage::Utf8, TEncodage::Utf16LE, TEncodage::Utf16BE}) {
    if (Octets.substr(0, BOM(e).size()) == BOM(e)) {
      Encodage = e;
      Longueur = BOM(e).size();
      return true;
    }
  }
  return false;
}

std::string EncoderTexte(std::string_view Utf8, TEncodage Encodage, bool AvecBOM) {
  std::string r(AvecBOM ? BOM(Encodage) : std::string_view());
  switch (Encodage) {
    case TEncodage::Utf8:
      r += Utf8;
      break;
    case TEncodage::Utf16LE:
      r += OctetsUtf16LE(Utf8);
      break;
    case TEncodage::Utf16BE:
      r += VersUtf16BE(Utf8);
      break;
    case TEncodage::Ascii: {
      // One '?' per character outside ASCII.
      std::u16string u = VersUtf16(Utf8);
      for (std::size_t i = 0; i < u.size(); ++i) {
        r += u[i] < 0x80 ? static_cast<char>(u[i]) : '?';
        if (u[i] >= 0xD800 && u[i] <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF)
          ++i;
      }
      break;
    }
    case TEncodage::Ansi:
    case TEncodage::Cp850:
    case TEncodage::Iso8859_15:
      r += VersPageDeCode(Utf8, Encodage);
      break;
  }
  return r;
}

std::string DecoderTexte(std::string_view Octets, TEncodage Encodage) {
  std::string_view b = BOM(Encodage);
  if (!b.empty() && Octets.substr(0, b.size()) == b) Octets.remove_prefix(b.size());
  switch (Encodage) {
    case TEncodage::Utf8:
      // Text in memory is always valid UTF-8: bad sequences become U+FFFD.
      return Utf8Valide(Octets) ? std::string(Octets) : DepuisUtf16(VersUtf16(Octets));
    case TEncodage::Utf16LE:
      return DepuisUtf16Octets(Octets, false);
    case TEncodage::Utf16BE:
      return DepuisUtf16Octets(Octets, true);
    case TEncodage::Ascii: {
      std::string r;
      r.reserve(Octets.size());
      for (char o : Octets) {
        if (static_cast<unsigned char>(o) < 0x80)
          r += o;
        else
          r += "\xEF\xBF\xBD";
      }
      return r;
    }
    case TEncodage::Ansi:
    case TEncodage::Cp850:
    case TEncodage::Iso8859_15:
      return DepuisPageDeCode(Octets, Encodage);
  }
  return {};
}

}  // namespace grd

#include "platform/Chaines.h"

#include <charconv>

namespace grd {

namespace {
constexpr char32_t Remplacement = 0xFFFD;

// Decodes one code point at s[i]; advances i. Overlong forms, surrogates and
// values above U+10FFFF give U+FFFD and consume one byte.
char32_t LireUtf8(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int n = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return Remplacement;
  }
  for (int k = 1; k <= n; ++k) {
    if (i + static_cast<std::size_t>(k) >= s.size()) {
      ++i;
      return Remplacement;
    }
    unsigned char d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return Remplacement;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  static constexpr char32_t Minimum[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < Minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return Remplacement;
  }
  i += static_cast<std::size_t>(n) + 1;
  return cp;
}

void EcrireUtf8(std::string& r, char32_t cp) {
  if (cp < 0x80) {
    r += static_cast<char>(cp);
  } else if (cp < 0x800) {
    r += static_cast<char>(0xC0 | (cp >> 6));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    r += static_cast<char>(0xE0 | (cp >> 12));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    r += static_cast<char>(0xF0 | (cp >> 18));
    r += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool EstAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
}  // namespace

std::u16string VersUtf16(std::string_view s) {
  std::u16string r;
  r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = LireUtf8(s, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      r += static_cast<char16_t>(0xD800 + (cp >> 10));
      r += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      r += static_cast<char16_t>(cp);
    }
  }
  return r;
}

std::string DepuisUtf16(std::u16string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = Remplacement;
    }
    EcrireUtf8(r, u);
  }
  return r;
}

std::string OctetsUtf16LE(std::string_view Utf8) {
  std::u16string u = VersUtf16(Utf8);
  std::string r;
  r.reserve(u.size() * 2);
  for (char16_t c : u) {
    r += static_cast<char>(c & 0xFF);
    r += static_cast<char>(c >> 8);
  }
  return r;
}

std::string DepuisOctetsUtf16LE(std::string_view o) {
  std::u16string u;
  u.reserve(o.size() / 2);
  for (std::size_t i = 0; i + 1 < o.size(); i += 2)
    u += static_cast<char16_t>(static_cast<unsigned char>(o[i]) | static_cast<unsigned char>(o[i + 1]) << 8);
  return DepuisUtf16(u);
}

Integer LongueurCaracteres(std::string_view s) {
  if (EstAscii(s)) return static_cast<Integer>(s.size());
  Integer n = 0;
  std::size_t i = 0;
  while (i < s.size()) n += LireUtf8(s, i) >= 0x10000 ? 2 : 1;
  return n;
}

std::string CopierCaracteres(std::string_view s, Integer Debut, Integer Nombre) {
  if (Debut < 1) Debut = 1;
  if (Nombre <= 0) return {};
  if (EstAscii(s)) {
    std::size_t d = static_cast<std::size_t>(Debut - 1);
    if (d >= s.size()) return {};
    return std::string(s.substr(d, static_cast<std::size_t>(Nombre)));
  }
  // Units are counted 1-based; a pair occupies two units and is taken only
  // when both lie inside [Debut, Debut + Nombre).
  const Int64 Fin = static_cast<Int64>(Debut) + Nombre;  // exclusive
  std::string r;
  Int64 Position = 1;
  std::size_t i = 0;
  while (i < s.size() && Position < Fin) {
    std::size_t avant = i;
    char32_t cp = LireUtf8(s, i);
    int Unites = cp >= 0x10000 ? 2 : 1;
    if (Position >= Debut && Position + Unites <= Fin) r.append(s.substr(avant, i - avant));
    Position += Unites;
  }
  return r;
}

std::string CouperCaracteres(std::string_view s, Integer Maximum) { return CopierCaracteres(s, 1, Maximum); }

int ComparerOrdinalUtf16(std::string_view a, std::string_view b) {
  // UTF-8 byte order equals code point order; UTF-16 order differs only where
  // a supplementary character (surrogates D800-DFFF) meets U+E000-U+FFFF.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {
      if (ca != cb) return ca < cb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    char32_t x = LireUtf8(a, i), y = LireUtf8(b, j);
    if (x == y) continue;
    auto Cle = [](char32_t c) -> char32_t {
      // First UTF-16 unit decides: surrogates (D800-DFFF) sort before E000-FFFF.
      if (c >= 0x10000) return 0xD800 + ((c - 0x10000) >> 10);
      return c;
    };
    char32_t kx = Cle(x), ky = Cle(y);
    if (kx != ky) return kx < ky ? -1 : 1;
    return x < y ? -1 : 1;  // same high surrogate: code point order agrees
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::string MajusculesAscii(std::string_view t) {
  std::string r(t);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string MinusculesAscii(std::string_view t) {
  std::string r(t);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool EgalSansCasseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string TrimLeft(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && static_cast<unsigned char>(t[i]) <= ' ') ++i;
  return std::string(t.substr(i));
}

std::string TrimRight(std::string_view t) {
  std::size_t n = t.size();
  while (n > 0 && static_cast<unsigned char>(t[n - 1]) <= ' ') --n;
  return std::string(t.substr(0, n));
}

std::string Trim(std::string_view t) { return TrimLeft(TrimRight(t)); }

bool CommencePar(std::string_view t, std::string_view d) { return t.substr(0, d.size()) == d; }
bool FinitPar(std::string_view t, std::string_view f) {
  return t.size() >= f.size() && t.substr(t.size() - f.size()) == f;
}

std::string RemplacerTout(std::string_view t, std::string_view a, std::string_view n) {
  if (a.empty()) return std::string(t);
  std::string r;
  std::size_t i = 0;
  for (;;) {
    std::size_t p = t.find(a, i);
    if (p == std::string_view::npos) break;
    r.append(t.substr(i, p - i));
    r.append(n);
    i = p + a.size();
  }
  r.append(t.substr(i));
  return r;
}

std::string IntToStr(Int64 v) { return std::to_string(v); }

bool TryStrToInt64(std::string_view t, Int64& v) {
  t = std::string_view(t);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  bool Negatif = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    Negatif = t.front() == '-';
    t.remove_prefix(1);
  }
  int Base = 10;
  if (!t.empty() && t.front() == '$') {
    Base = 16;
    t.remove_prefix(1);
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    Base = 16;
    t.remove_prefix(2);
  }
  if (t.empty()) return false;
  UInt64 u = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), u, Base);
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  if (Base == 16) {
    v = static_cast<Int64>(u);
    if (Negatif) v = static_cast<Int64>(0 - u);
    return true;
  }
  if (Negatif) {
    if (u > static_cast<UInt64>(INT64_MAX) + 1) return false;
    v = static_cast<Int64>(0 - u);
  } else {
    if (u > static_cast<UInt64>(INT64_MAX)) return false;
    v = static_cast<Int64>(u);
  }
  return true;
}

bool TryStrToInt(std::string_view t, Integer& v) {
  Int64 w = 0;
  if (!TryStrToInt64(t, w)) return false;
  bool Hexa = t.find('$') != std::string_view::npos || t.find("0x") != std::string_view::npos ||
              t.find("0X") != std::string_view::npos;
  if (Hexa) {
    if (w < INT32_MIN || w > static_cast<Int64>(UINT32_MAX)) return false;
    v = static_cast<Integer>(static_cast<std::uint32_t>(w));
    return true;
  }
  if (w < INT32_MIN || w > INT32_MAX) return false;
  v = static_cast<Integer>(w);
  return true;
}

}  // namespace grd

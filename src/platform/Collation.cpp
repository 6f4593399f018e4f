#include "platform/Collation.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <memory>

#include "platform/Chaines.h"

namespace grd {

namespace {

// The collators of one thread, one per set of attributes. A collator is not
// safe across threads; each thread clones the shared French one.
enum TReglage { MotsCasse, MotsCasseDepartage, CasseAccents, Sensible, NombreReglages };

const UCollator* CollateurFrancais() {
  // Immortal: opened once, cloned per thread.
  static const UCollator* Base = [] {
    UErrorCode Statut = U_ZERO_ERROR;
    UCollator* c = ucol_open("fr_FR", &Statut);
    if (U_FAILURE(Statut)) {
      if (c) ucol_close(c);
      return static_cast<UCollator*>(nullptr);
    }
    // Canonically equivalent texts (precomposed or not) compare equal.
    ucol_setAttribute(c, UCOL_NORMALIZATION_MODE, UCOL_ON, &Statut);
    return c;
  }();
  return Base;
}

struct FermerCollateur {
  void operator()(UCollator* c) const { ucol_close(c); }
};

UCollator* Collateur(TReglage Reglage) {
  thread_local std::unique_ptr<UCollator, FermerCollateur> Collateurs[NombreReglages];
  auto& c = Collateurs[Reglage];
  if (!c) {
    const UCollator* Base = CollateurFrancais();
    if (!Base) return nullptr;
    UErrorCode Statut = U_ZERO_ERROR;
    c.reset(ucol_clone(Base, &Statut));
    if (U_FAILURE(Statut)) {
      c.reset();
      return nullptr;
    }
    UColAttributeValue Force = UCOL_TERTIARY, Variables = UCOL_NON_IGNORABLE;
    switch (Reglage) {
      case MotsCasse:
        // Word sort: case ignored, punctuation (hyphen, apostrophe) ignored.
        Force = UCOL_SECONDARY;
        Variables = UCOL_SHIFTED;
        break;
      case MotsCasseDepartage:
        Force = UCOL_SECONDARY;
        break;
      case CasseAccents:
        Force = UCOL_PRIMARY;
        break;
      default:
        break;
    }
    ucol_setAttribute(c.get(), UCOL_STRENGTH, Force, &Statut);
    ucol_setAttribute(c.get(), UCOL_ALTERNATE_HANDLING, Variables, &Statut);
    if (U_FAILURE(Statut)) {
      c.reset();
      return nullptr;
    }
  }
  return c.get();
}

int Comparer(TReglage Reglage, std::string_view a, std::string_view b) {
  UCollator* c = Collateur(Reglage);
  if (!c) return -2;
  UErrorCode Statut = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(c, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                        static_cast<int32_t>(b.size()), &Statut);
  if (U_FAILURE(Statut)) return -2;
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// The ICU sort key, with its terminating zero byte: no other byte of a key is
// zero, so keys joined one after the other still compare level by level.
bool AjouterCle(TReglage Reglage, const std::u16string& u, std::string& Cle) {
  UCollator* c = Collateur(Reglage);
  if (!c) return false;
  const UChar* s = reinterpret_cast<const UChar*>(u.data());
  const int32_t n = static_cast<int32_t>(u.size());
  std::size_t Debut = Cle.size();
  Cle.resize(Debut + 64 + 4 * u.size());
  int32_t Taille = ucol_getSortKey(c, s, n, reinterpret_cast<uint8_t*>(Cle.data() + Debut),
                                   static_cast<int32_t>(Cle.size() - Debut));
  if (Taille <= 0) {
    Cle.resize(Debut);
    return false;
  }
  if (static_cast<std::size_t>(Taille) > Cle.size() - Debut) {
    Cle.resize(Debut + static_cast<std::size_t>(Taille));
    Taille = ucol_getSortKey(c, s, n, reinterpret_cast<uint8_t*>(Cle.data() + Debut), Taille);
  }
  Cle.resize(Debut + static_cast<std::size_t>(Taille));
  return true;
}

std::string ChangerCasse(std::string_view Texte, bool Majuscules) {
  std::u16string u = VersUtf16(Texte);
  if (u.empty()) return {};
  std::u16string r(u.size() + 8, u'\0');
  auto Convertir = [&](UErrorCode& Statut) {
    auto f = Majuscules ? u_strToUpper : u_strToLower;
    return f(reinterpret_cast<UChar*>(r.data()), static_cast<int32_t>(r.size()),
             reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()), "fr", &Statut);
  };
  UErrorCode Statut = U_ZERO_ERROR;
  int32_t n = Convertir(Statut);
  if (Statut == U_BUFFER_OVERFLOW_ERROR) {
    Statut = U_ZERO_ERROR;
    r.assign(static_cast<std::size_t>(n) + 1, u'\0');
    n = Convertir(Statut);
  }
  if (U_FAILURE(Statut)) return Majuscules ? MajusculesAscii(Texte) : MinusculesAscii(Texte);
  r.resize(static_cast<std::size_t>(n));
  return DepuisUtf16(r);
}

std::u16string Normaliser(const UNormalizer2* Forme, const std::u16string& u) {
  std::u16string r(u.size() * 2 + 8, u'\0');
  auto Convertir = [&](UErrorCode& Statut) {
    return unorm2_normalize(Forme, reinterpret_cast<const UChar*>(u.data()), static_cast<int32_t>(u.size()),
                            reinterpret_cast<UChar*>(r.data()), static_cast<int32_t>(r.size()), &Statut);
  };
  UErrorCode Statut = U_ZERO_ERROR;
  int32_t n = Convertir(Statut);
  if (Statut == U_BUFFER_OVERFLOW_ERROR) {
    Statut = U_ZERO_ERROR;
    r.assign(static_cast<std::size_t>(n) + 1, u'\0');
    n = Convertir(Statut);
  }
  if (U_FAILURE(Statut)) return u;
  r.resize(static_cast<std::size_t>(n));
  return r;
}

}  // namespace

int ComparerTextes(std::string_view a, std::string_view b, TModeCollation Mode) {
  switch (Mode) {
    case TModeCollation::Ordinal:
      return ComparerOrdinalUtf16(a, b);
    case TModeCollation::SensibleCasse:
      return Comparer(Sensible, a, b);
    case TModeCollation::IgnorerCasseEtAccents:
      return Comparer(CasseAccents, a, b);
    case TModeCollation::IgnorerCasse: {
      // Punctuation ignored first, so that "co-op" sorts beside "coop"; then
      // counted, so that the two stay different.
      int r = Comparer(MotsCasse, a, b);
      return r == 0 ? Comparer(MotsCasseDepartage, a, b) : r;
    }
  }
  return -2;
}

std::string CleDeTri(std::string_view Texte, TModeCollation Mode) {
  std::u16string u = VersUtf16(Texte);
  std::string Cle;
  switch (Mode) {
    case TModeCollation::Ordinal:
      // UTF-16 big-endian bytes: byte order is code-unit order.
      for (char16_t c : u) {
        Cle += static_cast<char>(c >> 8);
        Cle += static_cast<char>(c & 0xFF);
      }
      break;
    case TModeCollation::SensibleCasse:
      AjouterCle(Sensible, u, Cle);
      break;
    case TModeCollation::IgnorerCasseEtAccents:
      AjouterCle(CasseAccents, u, Cle);
      break;
    case TModeCollation::IgnorerCasse:
      if (AjouterCle(MotsCasse, u, Cle)) AjouterCle(MotsCasseDepartage, u, Cle);
      break;
  }
  return Cle;
}

std::string MajusculesFrancais(std::string_view Texte) { return ChangerCasse(Texte, true); }

std::string MinusculesFrancais(std::string_view Texte) { return ChangerCasse(Texte, false); }

std::string SansAccents(std::string_view Texte) {
  UErrorCode Statut = U_ZERO_ERROR;
  const UNormalizer2* Nfd = unorm2_getNFDInstance(&Statut);
  const UNormalizer2* Nfc = unorm2_getNFCInstance(&Statut);
  if (U_FAILURE(Statut)) return std::string(Texte);
  // Decompose, drop the combining marks, recompose what remains.
  std::u16string d = Normaliser(Nfd, VersUtf16(Texte));
  std::u16string Base;
  Base.reserve(d.size());
  for (std::size_t i = 0; i < d.size(); ++i) {
    UChar32 c = d[i];
    std::size_t Unites = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < d.size() && d[i + 1] >= 0xDC00 && d[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (d[i + 1] - 0xDC00);
      Unites = 2;
    }
    if (u_charType(c) != U_NON_SPACING_MARK) Base.append(d, i, Unites);
    i += Unites - 1;
  }
  return DepuisUtf16(Normaliser(Nfc, Base));
}

std::u16string PliageCasseSimple(std::string_view Texte) {
  std::u16string u = VersUtf16(Texte);
  std::u16string R;
  R.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    UChar32 c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    const UChar32 p = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    if (p >= 0x10000) {
      R.push_back(static_cast<char16_t>(0xD800 + ((p - 0x10000) >> 10)));
      R.push_back(static_cast<char16_t>(0xDC00 + ((p - 0x10000) & 0x3FF)));
    } else {
      R.push_back(static_cast<char16_t>(p));
    }
  }
  return R;
}

int ComparerTextesCleUnique(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  const std::u16string pa = PliageCasseSimple(a);
  const std::u16string pb = PliageCasseSimple(b);
  if (pa == pb) return 0;
  const int c = ComparerTextes(a, b, TModeCollation::IgnorerCasse);
  if (c == -1 || c == 1) return c;
  return pa < pb ? -1 : 1;
}

}  // namespace grd

#include "platform/ParametresRegionaux.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace grd {

const TParametresRegionaux& ParametresFrancais() {
  // Immortal: formatting may run from other objects' destruction at exit.
  static const auto* Parametres = new TParametresRegionaux();
  return *Parametres;
}

namespace {

// The French currency: "1 234,56 €", "-1 234,56 €", two decimals.
constexpr const char* SymboleMonetaire = "\xE2\x82\xAC";
constexpr const char* EspaceInsecable = "\xC2\xA0";

// A decimal reading of a double (Delphi's TFloatRec): the value is
// 0.Chiffres x 10^Exposant; Chiffres has no trailing zero and is empty for 0.
struct TDecimal {
  bool Negatif = false;
  int Exposant = 0;
  std::string Chiffres;
};

// Delphi's FloatToDecimal: the first 18 significant digits of the exact binary
// value, then rounded half away from zero to min(Precision, Exposant +
// Decimales) digits. Rounding the 18-digit reading (not the shortest one)
// keeps the old results: 2.675 is 2.67499999999999982 and gives "2,67".
TDecimal VersDecimal(double Valeur, int Precision, int Decimales) {
  TDecimal d;
  d.Negatif = std::signbit(Valeur);
  if (Valeur == 0) {
    d.Negatif = false;
    return d;
  }
  char b[40];
  std::snprintf(b, sizeof b, "%.17e", std::fabs(Valeur));
  // "d.ddddddddddddddddde+XX"
  std::string Chiffres;
  const char* p = b;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') Chiffres += *p;
  int Exposant10 = 0;
  if (*p == 'e')
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), b + std::char_traits<char>::length(b), Exposant10);
  d.Exposant = Exposant10 + 1;
  long long Garder = std::min<long long>(Precision, static_cast<long long>(d.Exposant) + Decimales);
  if (Garder < 0) {
    d.Negatif = false;
    d.Exposant = 0;
    return d;
  }
  std::size_t n = static_cast<std::size_t>(Garder);
  if (n < Chiffres.size()) {
    bool Arrondir = Chiffres[n] >= '5';
    Chiffres.resize(n);
    if (Arrondir) {
      std::size_t i = n;
      while (i > 0 && Chiffres[i - 1] == '9') Chiffres[--i] = '0';
      if (i == 0) {
        Chiffres.insert(Chiffres.begin(), '1');
        ++d.Exposant;
      } else {
        ++Chiffres[i - 1];
      }
    }
  }
  while (!Chiffres.empty() && Chiffres.back() == '0') Chiffres.pop_back();
  if (Chiffres.empty()) {
    // Rounded to zero: no "-0".
    d.Negatif = false;
    d.Exposant = 0;
  }
  d.Chiffres = std::move(Chiffres);
  return d;
}

std::string Speciale(double Valeur) {
  if (std::isnan(Valeur)) return "NAN";
  return Valeur < 0 ? "-INF" : "INF";
}

// "E" then the exponent with at least Minimum digits; "+" only when asked.
std::string PartieExposant(int Exposant, int Minimum, bool AvecPlus) {
  std::string r = "E";
  if (Exposant < 0)
    r += '-';
  else if (AvecPlus)
    r += '+';
  std::string n = std::to_string(Exposant < 0 ? -Exposant : Exposant);
  if (static_cast<int>(n.size()) < Minimum) r.append(static_cast<std::size_t>(Minimum) - n.size(), '0');
  return r + n;
}

// The integer digits of a decimal reading ("0" when below 1).
std::string ChiffresEntiers(const TDecimal& d) {
  if (d.Exposant <= 0 || d.Chiffres.empty()) return "0";
  std::string r =
      d.Chiffres.substr(0, std::min<std::size_t>(d.Chiffres.size(), static_cast<std::size_t>(d.Exposant)));
  r.append(static_cast<std::size_t>(d.Exposant) - r.size(), '0');
  return r;
}

// Exactly Nombre fraction digits of a decimal reading.
std::string ChiffresFraction(const TDecimal& d, int Nombre) {
  std::string r;
  for (int i = 0; i < Nombre; ++i) {
    long long k = static_cast<long long>(d.Exposant) + i;  // index in Chiffres
    r += (k >= 0 && k < static_cast<long long>(d.Chiffres.size())) ? d.Chiffres[static_cast<std::size_t>(k)]
                                                                   : '0';
  }
  return r;
}

std::string Grouper(const std::string& Entiers) {
  std::string r;
  for (std::size_t i = 0; i < Entiers.size(); ++i) {
    if (i > 0 && (Entiers.size() - i) % 3 == 0) r += ParametresFrancais().SeparateurMilliers;
    r += Entiers[i];
  }
  return r;
}

std::string FormatGeneral(double Valeur, int Precision, int Chiffres, char Separateur) {
  TDecimal d = VersDecimal(Valeur, Precision, 9999);
  if (d.Chiffres.empty()) return "0";
  std::string r = d.Negatif ? "-" : "";
  // Scientific form beyond Precision integer digits or below 0.00001.
  if (d.Exposant > Precision || d.Exposant < -4) {
    r += d.Chiffres[0];
    if (d.Chiffres.size() > 1) {
      r += Separateur;
      r.append(d.Chiffres, 1);
    }
    return r + PartieExposant(d.Exposant - 1, Chiffres, false);
  }
  if (d.Exposant <= 0) {
    r += '0';
    r += Separateur;
    r.append(static_cast<std::size_t>(-d.Exposant), '0');
    return r + d.Chiffres;
  }
  r += ChiffresEntiers(d);
  if (d.Chiffres.size() > static_cast<std::size_t>(d.Exposant)) {
    r += Separateur;
    r.append(d.Chiffres, static_cast<std::size_t>(d.Exposant));
  }
  return r;
}

}  // namespace

std::string FloatToStrF(double Valeur, TFloatFormat Format, int Precision, int Chiffres, char Separateur) {
  if (!std::isfinite(Valeur)) return Speciale(Valeur);
  Precision = std::clamp(Precision, 1, 18);
  switch (Format) {
    case TFloatFormat::ffGeneral:
      return FormatGeneral(Valeur, Precision, std::clamp(Chiffres, 0, 4), Separateur);
    case TFloatFormat::ffExponent: {
      TDecimal d = VersDecimal(Valeur, Precision, 9999);
      std::string m = d.Chiffres.empty() ? std::string("0") : d.Chiffres;
      m.append(static_cast<std::size_t>(Precision) -
                   std::min<std::size_t>(m.size(), static_cast<std::size_t>(Precision)),
               '0');
      std::string r = d.Negatif ? "-" : "";
      r += m[0];
      if (Precision > 1) {
        r += Separateur;
        r.append(m, 1);
      }
      return r + PartieExposant(d.Chiffres.empty() ? 0 : d.Exposant - 1, std::clamp(Chiffres, 0, 4), true);
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      Chiffres = std::clamp(Chiffres, 0, 18);
      TDecimal d = VersDecimal(Valeur, Precision, Chiffres);
      // More integer digits than Precision: the general (scientific) form.
      if (d.Exposant > Precision)
        return FormatGeneral(Valeur, Precision, Chiffres > 4 ? 4 : Chiffres, Separateur);
      std::string Entiers = ChiffresEntiers(d);
      std::string r = Format == TFloatFormat::ffFixed ? Entiers : Grouper(Entiers);
      if (Chiffres > 0) {
        r += Separateur;
        r += ChiffresFraction(d, Chiffres);
      }
      if (Format == TFloatFormat::ffCurrency) {
        r += EspaceInsecable;
        r += SymboleMonetaire;
      }
      return d.Negatif ? "-" + r : r;
    }
  }
  return {};
}

std::string FloatToStr(double Valeur) { return FloatToStrF(Valeur, TFloatFormat::ffGeneral, 15, 0, ','); }

std::string FloatToStrPoint(double Valeur) {
  return FloatToStrF(Valeur, TFloatFormat::ffGeneral, 15, 0, '.');
}

namespace {

// One section of a FormatFloat pattern, read once before formatting.
struct TSection {
  std::string_view Texte;
  int Entiers = 0;           // digit placeholders before the decimal point
  int Decimales = 0;         // digit placeholders after it
  int EntiersMinimum = 0;    // from the first '0' to the decimal point
  int DecimalesMinimum = 0;  // up to the last '0' after the decimal point
  bool Milliers = false;
};

TSection LireSection(std::string_view s) {
  TSection Section;
  Section.Texte = s;
  bool Point = false;
  int PremierZero = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\'') {
      std::size_t f = s.find(c, i + 1);
      i = f == std::string_view::npos ? s.size() : f;
    } else if (c == '0' || c == '#') {
      if (Point) {
        ++Section.Decimales;
        if (c == '0') Section.DecimalesMinimum = Section.Decimales;
      } else {
        if (c == '0' && PremierZero < 0) PremierZero = Section.Entiers;
        ++Section.Entiers;
      }
    } else if (c == '.') {
      Point = true;
    } else if (c == ',') {
      Section.Milliers = true;
    }
  }
  Section.EntiersMinimum = PremierZero < 0 ? 0 : Section.Entiers - PremierZero;
  return Section;
}

std::vector<std::string_view> DecouperSections(std::string_view Motif) {
  std::vector<std::string_view> r;
  std::size_t Debut = 0;
  for (std::size_t i = 0; i < Motif.size(); ++i) {
    char c = Motif[i];
    if (c == '"' || c == '\'') {
      std::size_t f = Motif.find(c, i + 1);
      i = f == std::string_view::npos ? Motif.size() - 1 : f;
    } else if (c == ';') {
      r.push_back(Motif.substr(Debut, i - Debut));
      Debut = i + 1;
    }
  }
  r.push_back(Motif.substr(Debut));
  return r;
}

std::string AppliquerSection(const TSection& S, double Valeur, bool AvecMoins) {
  const TParametresRegionaux& P = ParametresFrancais();
  TDecimal d = VersDecimal(std::fabs(Valeur), 18, S.Decimales);
  std::string Entiers = d.Exposant > 0 ? ChiffresEntiers(d) : std::string();
  if (static_cast<int>(Entiers.size()) < S.EntiersMinimum)
    Entiers.insert(0, static_cast<std::size_t>(S.EntiersMinimum) - Entiers.size(), '0');
  std::string Fraction = ChiffresFraction(d, S.Decimales);
  while (static_cast<int>(Fraction.size()) > S.DecimalesMinimum && Fraction.back() == '0')
    Fraction.pop_back();

  std::string r = AvecMoins && !d.Chiffres.empty() ? "-" : "";
  const int Longueur = static_cast<int>(Entiers.size());
  // Emits the integer digit of rank q (1 = units) and the group separator after it.
  auto Chiffre = [&](int q) {
    r += Entiers[static_cast<std::size_t>(Longueur - q)];
    if (S.Milliers && q > 1 && (q - 1) % 3 == 0) r += P.SeparateurMilliers;
  };
  auto EmettreSurplus = [&](int Rang) {  // every digit of rank >= Rang
    for (int q = Longueur; q >= Rang; --q) Chiffre(q);
  };
  std::string_view s = S.Texte;
  bool Point = false;
  int Entier = 0, Decimale = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"' || c == '\'') {
      std::size_t f = s.find(c, i + 1);
      if (f == std::string_view::npos) f = s.size();
      r.append(s.substr(i + 1, f - i - 1));
      i = f;
    } else if ((c == '0' || c == '#') && !Point) {
      int Rang = S.Entiers - Entier;  // rank of this placeholder, 1 = units
      if (Entier == 0)
        EmettreSurplus(Rang);
      else if (Rang <= Longueur)
        Chiffre(Rang);
      ++Entier;
    } else if (c == '0' || c == '#') {
      if (Decimale < static_cast<int>(Fraction.size())) r += Fraction[static_cast<std::size_t>(Decimale)];
      ++Decimale;
    } else if (c == '.' && !Point) {
      Point = true;
      if (S.Entiers == 0) EmettreSurplus(1);
      if (!Fraction.empty()) r += P.SeparateurDecimal;
    } else if (c == ',' || c == '.') {
      // ',' only switches grouping on; a second '.' is ignored.
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

std::string FormatFloat(std::string_view Motif, double Valeur) {
  if (!std::isfinite(Valeur)) return Speciale(Valeur);
  if (Motif.empty()) return FloatToStr(Valeur);
  std::vector<std::string_view> Sections = DecouperSections(Motif);
  // Sections: positive; negative (written without its sign); zero. An absent
  // or empty section falls back on the first one.
  std::size_t n = 0;
  if (Valeur < 0 && Sections.size() > 1 && !Sections[1].empty())
    n = 1;
  else if (Valeur == 0 && Sections.size() > 2 && !Sections[2].empty())
    n = 2;
  return AppliquerSection(LireSection(Sections[n]), Valeur, Valeur < 0 && n == 0);
}

namespace {
// Spaces around, a sign, digits with at most one decimal separator (any of
// Separateurs), an exponent; read with from_chars, never the process locale.
bool LireReelSepare(std::string_view Texte, std::string_view Separateurs, double& Valeur) {
  std::size_t i = 0, n = Texte.size();
  while (i < n && Texte[i] == ' ') ++i;
  while (n > i && Texte[n - 1] == ' ') --n;
  std::string Tampon;
  if (i < n && (Texte[i] == '+' || Texte[i] == '-')) {
    if (Texte[i] == '-') Tampon += '-';
    ++i;
  }
  bool Chiffre = false, Point = false;
  for (; i < n; ++i) {
    char c = Texte[i];
    if (c >= '0' && c <= '9') {
      Chiffre = true;
      Tampon += c;
    } else if (Separateurs.find(c) != std::string_view::npos && !Point) {
      Point = true;
      Tampon += '.';
    } else {
      break;
    }
  }
  if (!Chiffre) return false;
  if (i < n && (Texte[i] == 'e' || Texte[i] == 'E')) {
    Tampon += 'e';
    ++i;
    if (i < n && (Texte[i] == '+' || Texte[i] == '-')) Tampon += Texte[i++];
    bool ChiffreExposant = false;
    for (; i < n && Texte[i] >= '0' && Texte[i] <= '9'; ++i) {
      ChiffreExposant = true;
      Tampon += Texte[i];
    }
    if (!ChiffreExposant) return false;
  }
  if (i != n) return false;
  double v = 0;
  auto [p, ec] = std::from_chars(Tampon.data(), Tampon.data() + Tampon.size(), v);
  if (ec != std::errc() || p != Tampon.data() + Tampon.size()) return false;
  Valeur = v;
  return true;
}
}  // namespace

bool TryStrToFloat(std::string_view Texte, double& Valeur) { return LireReelSepare(Texte, ".,", Valeur); }

bool TryStrToFloat(std::string_view Texte, double& Valeur, char Separateur) {
  return LireReelSepare(Texte, std::string_view(&Separateur, 1), Valeur);
}

}  // namespace grd

#include "values/HttpChaine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/Chaines.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace grd {

bool TypeEnsembleHttp::Contient(Integer Element) const {
  return Element >= 1 && Element <= ElementMaximal && (Octets[Element / 8] >> (Element % 8) & 1) != 0;
}

void TypeEnsembleHttp::Inclure(Integer Element) {
  if (Element >= 1 && Element <= ElementMaximal) Octets[Element / 8] |= static_cast<Byte>(1 << (Element % 8));
}

void THttpChaine::Couper(std::string& Texte, std::string_view Separateur, std::string& Avant) {
  const std::size_t p = Separateur.empty() ? std::string::npos : Texte.find(Separateur);
  if (p == std::string::npos) {
    Avant = std::move(Texte);
    Texte.clear();
  } else {
    Avant = Texte.substr(0, p);
    Texte.erase(0, p + Separateur.size());
  }
}

bool THttpChaine::LireChaine(std::string& Texte, std::string_view Separateur, std::string& Valeur) {
  Couper(Texte, Separateur, Valeur);
  return true;
}

bool THttpChaine::LireEntier(std::string& Texte, std::string_view Separateur, Integer& Valeur) {
  std::string Partie;
  Couper(Texte, Separateur, Partie);
  return TryStrToInt(Partie, Valeur);
}

bool THttpChaine::LireCardinal(std::string& Texte, std::string_view Separateur, Cardinal& Valeur) {
  std::string Partie;
  Couper(Texte, Separateur, Partie);
  Int64 v = 0;
  if (!TryStrToInt64(Partie, v) || v < 0 || v > 0xFFFFFFFFll) return false;
  Valeur = static_cast<Cardinal>(v);
  return true;
}

bool THttpChaine::LireBooleen(std::string& Texte, std::string_view Separateur, bool& Valeur) {
  std::string Partie;
  Couper(Texte, Separateur, Partie);
  if (Partie == "1" || EgalSansCasseAscii(Partie, "true")) {
    Valeur = true;
    return true;
  }
  if (Partie == "0" || EgalSansCasseAscii(Partie, "false")) {
    Valeur = false;
    return true;
  }
  return false;
}

bool THttpChaine::ChaineVersBooleen(std::string_view S) { return S == "1" || EgalSansCasseAscii(S, "TRUE"); }

std::string THttpChaine::EnsembleVersChaine(const TypeEnsembleHttp& Ensemble, Integer Nombre) {
  std::string R;
  for (Integer i = 1; i <= Nombre && i <= TypeEnsembleHttp::ElementMaximal; ++i) R += Ensemble.Contient(i) ? '1' : '0';
  return R;
}

void THttpChaine::ChaineVersEnsemble(std::string_view Texte, Integer Nombre, TypeEnsembleHttp& Ensemble) {
  Ensemble = TypeEnsembleHttp{};
  // Positions count characters, not bytes.
  const std::u16string T = VersUtf16(Texte);
  for (Integer i = 1; i <= Nombre && i <= static_cast<Integer>(T.size()); ++i)
    if (T[i - 1] == u'1') Ensemble.Inclure(i);
}

TColor THttpChaine::CouleurHtmlVersCouleur(std::string_view S) {
  std::string Texte(S);
  if (const auto p = Texte.find('#'); p != std::string::npos) Texte.erase(p, 1);
  Integer Octets[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::string Chiffres = Texte.substr(std::min<std::size_t>(Texte.size(), 2 * i), 2);
    bool Correct = Chiffres.size() == 2;
    for (char c : Chiffres) Correct = Correct && std::isxdigit(static_cast<unsigned char>(c));
    if (!Correct) throw EConvertError(Format("'%s' n'est pas une valeur entière correcte", {"$" + Chiffres}));
    Octets[i] = static_cast<Integer>(std::stoi(Chiffres, nullptr, 16));
  }
  return TUtilitairesCouleur::RVB(static_cast<Byte>(Octets[0]), static_cast<Byte>(Octets[1]),
                                  static_cast<Byte>(Octets[2]));
}

std::string THttpChaine::CouleurVersCouleurHtml(TColor Couleur) {
  char Tampon[8];
  std::snprintf(Tampon, sizeof Tampon, "#%02X%02X%02X", Couleur & 0xFF, (Couleur >> 8) & 0xFF, (Couleur >> 16) & 0xFF);
  return Tampon;
}

Integer THttpChaine::ChaineVersEntier(std::string_view S) {
  Int64 v = 0;
  if (!TryStrToInt64(S, v)) return 0;
  return static_cast<Integer>(static_cast<Cardinal>(static_cast<UInt64>(v)));
}

std::string THttpChaine::EntierVersChaineZeros(Integer N, Integer Largeur) {
  std::string R = std::to_string(static_cast<Cardinal>(N));
  if (static_cast<Integer>(R.size()) < Largeur) R.insert(0, static_cast<std::size_t>(Largeur) - R.size(), '0');
  return R;
}

TAlignment THttpChaine::ChaineVersAlignement(std::string_view S) {
  if (S == "taCenter") return taCenter;
  if (S == "taRightJustify") return taRightJustify;
  return taLeftJustify;
}

std::string THttpChaine::AlignementVersChaine(TAlignment A) {
  switch (A) {
    case taCenter:
      return "taCenter";
    case taRightJustify:
      return "taRightJustify";
    default:
      return "taLeftJustify";
  }
}

namespace {
constexpr std::string_view NomsStyles[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
}

TFontStyles THttpChaine::ChaineVersStyles(std::string_view S) {
  TFontStyles R = 0;
  for (int i = 0; i < 4; ++i)
    if (S.find(NomsStyles[i]) != std::string_view::npos) R |= static_cast<TFontStyles>(1 << i);
  return R;
}

std::string THttpChaine::StylesVersChaine(TFontStyles Styles) {
  std::string R;
  for (int i = 0; i < 4; ++i)
    if (Styles & (1 << i)) R += NomsStyles[i];
  return R;
}

}  // namespace grd

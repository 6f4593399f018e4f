#include "values/EntitesXml.h"

#include <iterator>
#include <mutex>
#include <set>
#include <utility>

#include "platform/Chaines.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TEntitesSgml)
GRD_DEFINIR_CLASSE(TEntitesXml)
GRD_DEFINIR_CLASSE(TEntitesHtml)

namespace {

struct TEntite {
  Cardinal Code;
  const char* Nom;
};

// The HTML 4.01 character entity references beyond the four common ones.
constexpr TEntite EntitesHtml401[] = {
    {160, "&nbsp;"}, {161, "&iexcl;"}, {162, "&cent;"}, {163, "&pound;"}, {164, "&curren;"},
    {165, "&yen;"}, {166, "&brvbar;"}, {167, "&sect;"}, {168, "&uml;"}, {169, "&copy;"},
    {170, "&ordf;"}, {171, "&laquo;"}, {172, "&not;"}, {173, "&shy;"}, {174, "&reg;"},
    {175, "&macr;"}, {176, "&deg;"}, {177, "&plusmn;"}, {178, "&sup2;"}, {179, "&sup3;"},
    {180, "&acute;"}, {181, "&micro;"}, {182, "&para;"}, {183, "&middot;"}, {184, "&cedil;"},
    {185, "&sup1;"}, {186, "&ordm;"}, {187, "&raquo;"}, {188, "&frac14;"}, {189, "&frac12;"},
    {190, "&frac34;"}, {191, "&iquest;"}, {192, "&Agrave;"}, {193, "&Aacute;"}, {194, "&Acirc;"},
    {195, "&Atilde;"}, {196, "&Auml;"}, {197, "&Aring;"}, {198, "&AElig;"}, {199, "&Ccedil;"},
    {200, "&Egrave;"}, {201, "&Eacute;"}, {202, "&Ecirc;"}, {203, "&Euml;"}, {204, "&Igrave;"},
    {205, "&Iacute;"}, {206, "&Icirc;"}, {207, "&Iuml;"}, {208, "&ETH;"}, {209, "&Ntilde;"},
    {210, "&Ograve;"}, {211, "&Oacute;"}, {212, "&Ocirc;"}, {213, "&Otilde;"}, {214, "&Ouml;"},
    {215, "&times;"}, {216, "&Oslash;"}, {217, "&Ugrave;"}, {218, "&Uacute;"}, {219, "&Ucirc;"},
    {220, "&Uuml;"}, {221, "&Yacute;"}, {222, "&THORN;"}, {223, "&szlig;"}, {224, "&agrave;"},
    {225, "&aacute;"}, {226, "&acirc;"}, {227, "&atilde;"}, {228, "&auml;"}, {229, "&aring;"},
    {230, "&aelig;"}, {231, "&ccedil;"}, {232, "&egrave;"}, {233, "&eacute;"}, {234, "&ecirc;"},
    {235, "&euml;"}, {236, "&igrave;"}, {237, "&iacute;"}, {238, "&icirc;"}, {239, "&iuml;"},
    {240, "&eth;"}, {241, "&ntilde;"}, {242, "&ograve;"}, {243, "&oacute;"}, {244, "&ocirc;"},
    {245, "&otilde;"}, {246, "&ouml;"}, {247, "&divide;"}, {248, "&oslash;"}, {249, "&ugrave;"},
    {250, "&uacute;"}, {251, "&ucirc;"}, {252, "&uuml;"}, {253, "&yacute;"}, {254, "&thorn;"},
    {255, "&yuml;"}, {338, "&OElig;"}, {339, "&oelig;"}, {352, "&Scaron;"}, {353, "&scaron;"},
    {376, "&Yuml;"}, {402, "&fnof;"}, {710, "&circ;"}, {732, "&tilde;"}, {913, "&Alpha;"},
    {914, "&Beta;"}, {915, "&Gamma;"}, {916, "&Delta;"}, {917, "&Epsilon;"}, {918, "&Zeta;"},
    {919, "&Eta;"}, {920, "&Theta;"}, {921, "&Iota;"}, {922, "&Kappa;"}, {923, "&Lambda;"},
    {924, "&Mu;"}, {925, "&Nu;"}, {926, "&Xi;"}, {927, "&Omicron;"}, {928, "&Pi;"}, {929, "&Rho;"},
    {931, "&Sigma;"}, {932, "&Tau;"}, {933, "&Upsilon;"}, {934, "&Phi;"}, {935, "&Chi;"},
    {936, "&Psi;"}, {937, "&Omega;"}, {945, "&alpha;"}, {946, "&beta;"}, {947, "&gamma;"},
    {948, "&delta;"}, {949, "&epsilon;"}, {950, "&zeta;"}, {951, "&eta;"}, {952, "&theta;"},
    {953, "&iota;"}, {954, "&kappa;"}, {955, "&lambda;"}, {956, "&mu;"}, {957, "&nu;"},
    {958, "&xi;"}, {959, "&omicron;"}, {960, "&pi;"}, {961, "&rho;"}, {962, "&sigmaf;"},
    {963, "&sigma;"}, {964, "&tau;"}, {965, "&upsilon;"}, {966, "&phi;"}, {967, "&chi;"},
    {968, "&psi;"}, {969, "&omega;"}, {977, "&thetasym;"}, {978, "&upsih;"}, {982, "&piv;"},
    {8194, "&ensp;"}, {8195, "&emsp;"}, {8201, "&thinsp;"}, {8204, "&zwnj;"}, {8205, "&zwj;"},
    {8206, "&lrm;"}, {8207, "&rlm;"}, {8211, "&ndash;"}, {8212, "&mdash;"}, {8216, "&lsquo;"},
    {8217, "&rsquo;"}, {8218, "&sbquo;"}, {8220, "&ldquo;"}, {8221, "&rdquo;"}, {8222, "&bdquo;"},
    {8224, "&dagger;"}, {8225, "&Dagger;"}, {8226, "&bull;"}, {8230, "&hellip;"},
    {8240, "&permil;"}, {8242, "&prime;"}, {8243, "&Prime;"}, {8249, "&lsaquo;"},
    {8250, "&rsaquo;"}, {8254, "&oline;"}, {8260, "&frasl;"}, {8364, "&euro;"}, {8465, "&image;"},
    {8472, "&weierp;"}, {8476, "&real;"}, {8482, "&trade;"}, {8501, "&alefsym;"}, {8592, "&larr;"},
    {8593, "&uarr;"}, {8594, "&rarr;"}, {8595, "&darr;"}, {8596, "&harr;"}, {8629, "&crarr;"},
    {8656, "&lArr;"}, {8657, "&uArr;"}, {8658, "&rArr;"}, {8659, "&dArr;"}, {8660, "&hArr;"},
    {8704, "&forall;"}, {8706, "&part;"}, {8707, "&exist;"}, {8709, "&empty;"}, {8711, "&nabla;"},
    {8712, "&isin;"}, {8713, "&notin;"}, {8715, "&ni;"}, {8719, "&prod;"}, {8721, "&sum;"},
    {8722, "&minus;"}, {8727, "&lowast;"}, {8730, "&radic;"}, {8733, "&prop;"}, {8734, "&infin;"},
    {8736, "&ang;"}, {8743, "&and;"}, {8744, "&or;"}, {8745, "&cap;"}, {8746, "&cup;"},
    {8747, "&int;"}, {8756, "&there4;"}, {8764, "&sim;"}, {8773, "&cong;"}, {8776, "&asymp;"},
    {8800, "&ne;"}, {8801, "&equiv;"}, {8804, "&le;"}, {8805, "&ge;"}, {8834, "&sub;"},
    {8835, "&sup;"}, {8836, "&nsub;"}, {8838, "&sube;"}, {8839, "&supe;"}, {8853, "&oplus;"},
    {8855, "&otimes;"}, {8869, "&perp;"}, {8901, "&sdot;"}, {8968, "&lceil;"}, {8969, "&rceil;"},
    {8970, "&lfloor;"}, {8971, "&rfloor;"}, {9001, "&lang;"}, {9002, "&rang;"}, {9674, "&loz;"},
    {9824, "&spades;"}, {9827, "&clubs;"}, {9829, "&hearts;"}, {9830, "&diams;"},
};
static_assert(std::size(EntitesHtml401) == 248);

constexpr std::u16string_view Blanc = u" ";

[[noreturn]] void LeverNonTerminee(std::string_view Texte, std::size_t Position) {
  throw EConvertError(Format("Une entité n'est pas terminée dans la chaîne '%0:s' à la position %1:d",
                             {Texte, static_cast<Int64>(Position) + 1}));
}
[[noreturn]] void LeverInvalide(std::u16string_view Chiffres, std::string_view Texte, std::size_t Position) {
  throw EConvertError(Format("L'entité '&#%0:s;' est invalide, chaîne '%1:s', position %2:d",
                             {DepuisUtf16(Chiffres), Texte, static_cast<Int64>(Position) + 1}));
}

int ValeurChiffre(char16_t c, bool Hexa) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (Hexa && c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (Hexa && c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The code of a numeric entity from what lies between "&#" and ";": decimal
// digits, or hexadecimal ones after "x", "X" or "$"; false unless it is a
// code from 0 to 65535.
bool LireCode(std::u16string_view Chiffres, Cardinal& Code) {
  bool Hexa = !Chiffres.empty() && (Chiffres[0] == u'x' || Chiffres[0] == u'X' || Chiffres[0] == u'$');
  if (Hexa) Chiffres.remove_prefix(1);
  if (Chiffres.empty()) return false;
  Cardinal v = 0;
  for (char16_t c : Chiffres) {
    int d = ValeurChiffre(c, Hexa);
    if (d < 0) return false;
    v = v * (Hexa ? 16 : 10) + static_cast<Cardinal>(d);
    if (v > 0xFFFF) return false;
  }
  Code = v;
  return true;
}

std::u16string EntiteNumerique(Cardinal Code) { return u"&#" + VersUtf16(IntToStr(Code)) + u";"; }

// The numeric entity at Debut ("&#...;", Fin on the ";"), checked.
Cardinal CodeEntiteNumerique(std::u16string_view T, std::size_t Debut, std::size_t Fin, std::string_view Texte) {
  std::u16string_view Chiffres = T.substr(Debut + 2, Fin - Debut - 2);
  Cardinal Code = 0;
  if (!LireCode(Chiffres, Code)) LeverInvalide(Chiffres, Texte, Debut);
  return Code;
}

// Texte is the caller's text, quoted in the messages.
std::u16string NommeesVersNumeriques16(const TEntitesSgml& Table, std::u16string_view T, std::string_view Texte) {
  std::u16string R;
  R.reserve(T.size());
  std::size_t i = 0;
  for (;;) {
    std::size_t a = T.find(u'&', i);
    if (a == T.npos) break;
    R.append(T.substr(i, a - i));
    std::size_t f = T.find(u';', a + 1);
    if (f == T.npos) LeverNonTerminee(Texte, a);
    if (a + 1 < f && T[a + 1] == u'#') {
      CodeEntiteNumerique(T, a, f, Texte);
      R.append(T.substr(a, f - a + 1));
    } else {
      std::string Entite = DepuisUtf16(T.substr(a, f - a + 1));
      Cardinal Code = 0;
      if (!Table.CodeDEntite(Entite, Code)) throw EConvertError(Format("L'entité '%s' est inconnue", {Entite}));
      R += EntiteNumerique(Code);
    }
    i = f + 1;
  }
  R.append(T.substr(i));
  return R;
}

std::u16string NumeriquesVersNommees16(const TEntitesSgml& Table, std::u16string_view T, std::string_view Texte) {
  std::u16string R;
  R.reserve(T.size());
  std::size_t i = 0;
  for (;;) {
    std::size_t a = T.find(u"&#", i);
    if (a == T.npos) break;
    R.append(T.substr(i, a - i));
    std::size_t f = T.find(u';', a + 2);
    if (f == T.npos) LeverNonTerminee(Texte, a);
    Cardinal Code = CodeEntiteNumerique(T, a, f, Texte);
    std::string Nom = Table.Valeur(Code);
    if (Nom.empty())
      R.append(T.substr(a, f - a + 1));
    else
      R += VersUtf16(Nom);
    i = f + 1;
  }
  R.append(T.substr(i));
  return R;
}

std::mutex& VerrouEntitesHtml() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
TEntitesHtml* EntitesHtmlParDefaut = nullptr;

}  // namespace

// ---- Tables

TEntitesSgml::TEntitesSgml() : TAssociationCardinalString(std::string(), true) {
  AjouterEntite(34, "&quot;");
  AjouterEntite(38, "&amp;");
  AjouterEntite(60, "&lt;");
  AjouterEntite(62, "&gt;");
}

std::string TEntitesSgml::EntiteDeCaractere(Word Code) const {
  std::string Entite = Valeur(Code);
  return Entite.empty() ? "&#" + IntToStr(Code) + ";" : Entite;
}

std::string TEntitesSgml::NommeesVersNumeriques(std::string_view Texte) const {
  return DepuisUtf16(NommeesVersNumeriques16(*this, VersUtf16(Texte), Texte));
}

std::string TEntitesSgml::NumeriquesVersNommees(std::string_view Texte) const {
  return DepuisUtf16(NumeriquesVersNommees16(*this, VersUtf16(Texte), Texte));
}

TEntitesXml::TEntitesXml() { AjouterEntite(39, "&apos;"); }

TEntitesHtml::TEntitesHtml() {
  for (const TEntite& e : EntitesHtml401) AjouterEntite(e.Code, e.Nom);
}

TClass TEntitesHtmlParDefaut::ClasseStatique() {
  static const auto* Descripteur =
      new TClasse(std::type_identity<TEntitesHtmlParDefaut>{}, "TEntitesHtmlParDefaut", nullptr);
  return Descripteur;
}

TEntitesHtml* TEntitesHtmlParDefaut::Entites() {
  std::lock_guard<std::mutex> Garde(VerrouEntitesHtml());
  if (!EntitesHtmlParDefaut) {
    EntitesHtmlParDefaut = Creer<TEntitesHtml>();
    InscrireFinalisation<TEntitesHtmlParDefaut>();
  }
  return EntitesHtmlParDefaut;
}

void TEntitesHtmlParDefaut::Finaliser() {
  TEntitesHtml* Ancien = nullptr;
  {
    std::lock_guard<std::mutex> Garde(VerrouEntitesHtml());
    Ancien = std::exchange(EntitesHtmlParDefaut, nullptr);
  }
  Liberer(Ancien);
}

// ---- Conversions

std::string DecoderEntites(std::string_view Texte, const TEntitesSgml& Table, bool GarderAscii) {
  const std::u16string T = NommeesVersNumeriques16(Table, VersUtf16(Texte), Texte);
  // From here on every "&" opens a checked numeric entity.
  std::u16string R;
  R.reserve(T.size());
  bool Garde = false;
  std::size_t i = 0;
  for (;;) {
    std::size_t a = T.find(u'&', i);
    if (a == T.npos) break;
    R.append(T, i, a - i);
    std::size_t f = T.find(u';', a + 1);
    Cardinal Code = CodeEntiteNumerique(T, a, f, Texte);
    if (GarderAscii && Code < 128) {
      R.append(T, a, f - a + 1);
      Garde = true;
    } else {
      R += static_cast<char16_t>(Code);
    }
    i = f + 1;
  }
  R.append(T, i);
  // The entities kept take back their named form.
  if (Garde) R = NumeriquesVersNommees16(Table, R, Texte);
  return DepuisUtf16(R);
}

std::string EchapperCaracteres(std::string_view Texte, TEncodage Encodage, const TEntitesSgml& Table) {
  return EchapperCaracteres(
      Texte, [Encodage](std::string_view s) { return DecoderTexte(EncoderTexte(s, Encodage), Encodage); },
      Table);
}

std::string EchapperCaracteres(std::string_view Texte, const TConversionEncodage& ConvertirSelonEncodage,
                               const TEntitesSgml& Table) {
  // Invalid UTF-8 is replaced first, so that every character compared below
  // can be found again in the text.
  std::string S = DepuisUtf16(VersUtf16(Texte));
  std::set<char32_t> Echappes;
  for (;;) {
    const std::string Converti = ConvertirSelonEncodage(S);
    if (Converti == S) break;
    const std::u16string a = VersUtf16(S), b = VersUtf16(Converti);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i >= a.size()) break;
    char32_t Caractere = a[i];
    std::size_t Longueur = 1;
    if (a[i] >= 0xD800 && a[i] <= 0xDBFF && i + 1 < a.size() && a[i + 1] >= 0xDC00 && a[i + 1] <= 0xDFFF) {
      Caractere = 0x10000 + ((static_cast<char32_t>(a[i]) - 0xD800) << 10) + (a[i + 1] - 0xDC00);
      Longueur = 2;
    }
    // An encoding that loses a character we already replaced (the entity's
    // own ASCII) could never be satisfied: stop rather than loop.
    if (!Echappes.insert(Caractere).second) break;
    std::string Entite = Caractere <= 0xFFFF ? Table.EntiteDeCaractere(static_cast<Word>(Caractere))
                                             : "&#" + IntToStr(Caractere) + ";";
    S = RemplacerTout(S, DepuisUtf16(a.substr(i, Longueur)), Entite);
  }
  return S;
}

std::string EchapperXml(std::string_view Texte, bool AvecGuillemets) {
  std::string R = RemplacerTout(Texte, "&", "&amp;");
  R = RemplacerTout(R, "<", "&lt;");
  R = RemplacerTout(R, ">", "&gt;");
  if (AvecGuillemets) R = RemplacerTout(R, "\"", "&quot;");
  return R;
}

// ---- Line breaks

std::string FinDeLigne(Byte Genre) {
  switch (Genre) {
    case FinDeLigneLF:
      return "\n";
    case FinDeLigneCR:
      return "\r";
    default:
      return "\r\n";
  }
}

std::string NormaliserFinsDeLigne(std::string_view Texte, Byte Genre) {
  if (Genre == FinDeLigneCR) return RemplacerTout(RemplacerTout(Texte, "\r\n", "\r"), "\n", "\r");
  std::string R = RemplacerTout(RemplacerTout(Texte, "\r\n", "\n"), "\r", "\n");
  return Genre == FinDeLigneLF ? R : RemplacerTout(R, "\n", "\r\n");
}

std::string FinsDeLigneEnBr(std::string_view Texte) { return RemplacerTout(Texte, "\r\n", "<br>\r\n"); }

std::string CouperLignes(std::string_view Texte, std::string_view Separateur, Integer Largeur) {
  if (Largeur < 1) return std::string(Texte);
  const std::u16string T = VersUtf16(Texte);
  const std::size_t L = static_cast<std::size_t>(Largeur);
  if (T.size() <= L) return std::string(Texte);
  const std::u16string Sep = VersUtf16(Separateur);
  std::u16string R;
  R.reserve(T.size() + T.size() / L * (Sep.size() + 1));
  // Each part between the text's own separators is wrapped on its own; an
  // empty separator splits nothing.
  std::size_t Debut = 0;
  for (;;) {
    std::size_t Fin = Sep.empty() ? T.npos : T.find(Sep, Debut);
    std::u16string_view Partie =
        std::u16string_view(T).substr(Debut, Fin == T.npos ? T.npos : Fin - Debut);
    while (Partie.size() > L) {
      std::size_t Coupe = Partie.substr(0, L).rfind(Blanc);
      Coupe = Coupe == Partie.npos ? L : Coupe + 1;
      // Never between the halves of a surrogate pair.
      if (Partie[Coupe - 1] >= 0xD800 && Partie[Coupe - 1] <= 0xDBFF) Coupe = Coupe > 1 ? Coupe - 1 : Coupe + 1;
      if (Coupe >= Partie.size()) break;
      R.append(Partie.substr(0, Coupe));
      R += Sep;
      Partie.remove_prefix(Coupe);
    }
    R.append(Partie);
    if (Fin == T.npos) break;
    R += Sep;
    Debut = Fin + Sep.size();
  }
  return DepuisUtf16(R);
}

std::string CouperLignesFin(std::string_view Texte, Integer Largeur, Byte Genre) {
  return CouperLignes(Texte, FinDeLigne(Genre), Largeur);
}

}  // namespace grd

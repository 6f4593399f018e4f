#include "messaging/ObjetMime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "framework/MethodesChaine.h"
#include "messaging/ClientSmtp.h"
#include "platform/Chaines.h"
#include "platform/DateHeure.h"
#include "platform/Flux.h"
#include "values/EntitesXml.h"

namespace grd {
namespace {
namespace objetmime_detail {

constexpr const char* CRLF = "\r\n";

bool EstBlanc(char c) { return c == ' ' || c == '\t'; }

bool OctetLibre(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '*' ||
         c == '+' || c == '-' || c == '/';
}

std::string EncoderMot(std::string_view Mot) {
  static const char Hexa[] = "0123456789ABCDEF";
  std::string R;
  R.reserve(Mot.size() * 3);
  for (unsigned char c : Mot) {
    if (OctetLibre(c)) {
      R += static_cast<char>(c);
    } else {
      R += '=';
      R += Hexa[c >> 4];
      R += Hexa[c & 15];
    }
  }
  return R;
}

bool ContientNonAsciiOctets(std::string_view Texte) {
  return std::any_of(Texte.begin(), Texte.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// A header line may never pass 998 octets; one that holds an encoded word
// keeps to 76 (RFC 2047).
constexpr std::size_t LimiteLigneEntete = 998;
constexpr std::size_t LimiteLigneEncodee = 76;
// An encoded word, "=?utf-8?Q?" and "?=" included, keeps to 75 characters.
constexpr std::size_t LimiteMotEncode = 75;
constexpr std::string_view DebutMot = "=?utf-8?Q?";
constexpr std::string_view FinMot = "?=";
// A plain word this long cannot fit a line once folded: it is encoded, so
// that it can be split.
constexpr std::size_t LimiteMotSimple = 900;

// The number of bytes of the UTF-8 character that starts at Texte[i] (1 for
// a byte that starts none).
std::size_t LongueurCaractere(std::string_view Texte, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(Texte[i]);
  const std::size_t n = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? (c < 0xF0 ? 3 : 1) : c >= 0xC0 ? 2 : 1;
  if (i + n > Texte.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(Texte[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Octets as "Q" encoded words of at most 75 characters, separated by one
// blank (which a reader drops between two encoded words); a character is
// never cut between two words. The first word is written at Colonne: it is
// made short enough to end within 76 characters when that leaves it room.
std::string MotsEncodes(std::string_view Octets, std::size_t Colonne) {
  const std::size_t Cadre = DebutMot.size() + FinMot.size();
  const std::size_t ChargePleine = LimiteMotEncode - Cadre;
  const std::size_t ChargePremier =
      Colonne + Cadre + 9 <= LimiteLigneEncodee ? LimiteLigneEncodee - Colonne - Cadre : ChargePleine;
  std::string R, Mot;
  auto Fermer = [&] {
    if (!R.empty()) R += ' ';
    R += DebutMot;
    R += Mot;
    R += FinMot;
    Mot.clear();
  };
  for (std::size_t i = 0; i < Octets.size();) {
    const std::size_t n = LongueurCaractere(Octets, i);
    const std::string e = EncoderMot(Octets.substr(i, n));
    if (!Mot.empty() && Mot.size() + e.size() > (R.empty() ? ChargePremier : ChargePleine)) Fermer();
    Mot += e;
    i += n;
  }
  if (!Mot.empty() || R.empty()) Fermer();
  return R;
}

// Folds one header line: a line break goes in before a blank that already
// stands there (so the unfolded text is the same), where the line would
// pass Limite. Never before the value's first word (a reader would take
// the fold for a leading blank), nor before a blank with nothing after it.
std::string Plier(std::string_view Ligne, std::size_t Limite) {
  std::string R;
  R.reserve(Ligne.size() + 8);
  std::size_t Colonne = 0;
  // The index of the first segment a fold may precede: the header's name
  // and its first word stay together.
  const std::size_t PremierPliable = !Ligne.empty() && EstBlanc(Ligne[0]) ? 1 : 2;
  std::size_t Segment = 0;
  for (std::size_t i = 0; i < Ligne.size(); ++Segment) {
    std::size_t j = i;
    while (j < Ligne.size() && EstBlanc(Ligne[j])) ++j;
    const bool AvecTexte = j < Ligne.size();
    while (j < Ligne.size() && !EstBlanc(Ligne[j])) ++j;
    const std::size_t Longueur = j - i;
    if (Colonne > 0 && Segment >= PremierPliable && Colonne + Longueur > Limite && EstBlanc(Ligne[i]) && AvecTexte) {
      R += CRLF;
      Colonne = 0;
    }
    R.append(Ligne.substr(i, Longueur));
    Colonne += Longueur;
    i = j;
  }
  return R;
}

// Cuts Texte at each Separateur that stands outside a quoted string (and,
// with Chevrons, outside angle brackets).
std::vector<std::string_view> Decouper(std::string_view Texte, char Separateur, bool Chevrons) {
  std::vector<std::string_view> R;
  bool Guillemets = false;
  int Profondeur = 0;
  std::size_t Debut = 0;
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    const char c = Texte[i];
    if (Guillemets) {
      if (c == '\\') ++i;
      else if (c == '"') Guillemets = false;
    } else if (c == '"') {
      Guillemets = true;
    } else if (Chevrons && c == '<') {
      ++Profondeur;
    } else if (Chevrons && c == '>' && Profondeur > 0) {
      --Profondeur;
    } else if (c == Separateur && Profondeur == 0) {
      R.push_back(Texte.substr(Debut, i - Debut));
      Debut = i + 1;
    }
  }
  R.push_back(Texte.substr(Debut));
  return R;
}

// ---- The three grammars of the headers written here.

// Address lists (From, To, Cc, Reply-To): each entry "name <address>", its
// name quoted when it is ASCII and written as encoded words otherwise (an
// encoded word inside quotes is not decoded); entries one per line after
// the first, as the recipient lists are written.
std::string EcrireAdresses(std::string_view Nom, std::string_view Valeur) {
  const std::vector<std::string_view> Entrees = Decouper(Valeur, ',', true);
  std::string R;
  for (std::size_t k = 0; k < Entrees.size(); ++k) {
    const std::string Entree = Trim(Entrees[k]);
    std::string NomAffiche;
    std::string Adresse = Entree;
    if (!Entree.empty() && Entree[0] == '"') {
      std::size_t i = 1;
      for (; i < Entree.size() && Entree[i] != '"'; ++i) {
        if (Entree[i] == '\\' && i + 1 < Entree.size()) ++i;
        NomAffiche += Entree[i];
      }
      Adresse = Trim(std::string_view(Entree).substr(std::min(i + 1, Entree.size())));
    } else if (const std::size_t Chevron = Entree.find('<'); Chevron != std::string_view::npos && Chevron > 0) {
      NomAffiche = Trim(std::string_view(Entree).substr(0, Chevron));
      Adresse = Entree.substr(Chevron);
    }
    const bool Encode = ContientNonAsciiOctets(NomAffiche);
    std::string Ligne = k == 0 ? std::string(Nom) + ": " : std::string("\t");
    if (!NomAffiche.empty()) {
      Ligne += Encode ? MotsEncodes(NomAffiche, Ligne.size()) : NomCite(NomAffiche);
      Ligne += ' ';
    }
    Ligne += Adresse;
    if (k + 1 < Entrees.size()) Ligne += ',';
    if (k > 0) R += CRLF;
    R += Plier(Ligne, Encode ? LimiteLigneEncodee : LimiteLigneEntete);
  }
  return R;
}

// RFC 2231: a parameter value too long for one line, or not ASCII, as
// numbered pieces in UTF-8 with percent escapes, one per line.
std::string ParametreEtendu(std::string_view Attribut, std::string_view Valeur) {
  static const char Hexa[] = "0123456789ABCDEF";
  constexpr std::size_t TaillePiece = 60;
  std::string R, Piece;
  int Numero = 0;
  auto Fermer = [&] {
    if (Numero > 0) R += ";\r\n\t";
    R += Attribut;
    R += '*';
    R += std::to_string(Numero);
    R += "*=";
    if (Numero == 0) R += "utf-8''";
    R += Piece;
    Piece.clear();
    ++Numero;
  };
  for (std::size_t i = 0; i < Valeur.size();) {
    const std::size_t n = LongueurCaractere(Valeur, i);
    std::string e;
    for (std::size_t k = i; k < i + n; ++k) {
      const unsigned char c = static_cast<unsigned char>(Valeur[k]);
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
          std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos) {
        e += static_cast<char>(c);
      } else {
        e += '%';
        e += Hexa[c >> 4];
        e += Hexa[c & 15];
      }
    }
    if (!Piece.empty() && Piece.size() + e.size() > TaillePiece) Fermer();
    Piece += e;
    i += n;
  }
  if (!Piece.empty() || Numero == 0) Fermer();
  return R;
}

// Parameter headers (Content-Type, Content-Disposition): each parameter
// written as "; " goes on a line of its own, the value "; " of a quoted
// string excepted; one written with a blank before its semicolon stays on
// the line. A value that is not ASCII or would pass the line limit is
// written in RFC 2231 pieces.
std::string EcrireParametres(std::string_view Ligne) {
  const std::vector<std::string_view> Morceaux = Decouper(Ligne, ';', false);
  std::string R(Morceaux[0]);
  for (std::size_t k = 1; k < Morceaux.size(); ++k) {
    std::string_view M = Morceaux[k];
    const bool Replie = !Morceaux[k - 1].empty() && !EstBlanc(Morceaux[k - 1].back()) && !M.empty() && M[0] == ' ';
    if (Replie) M.remove_prefix(1);
    std::string Texte(M);
    const std::size_t Egal = M.find('=');
    if (Egal != std::string_view::npos && M.find('*') == std::string_view::npos) {
      const std::string Attribut = Trim(M.substr(0, Egal));
      const std::string Brut = Trim(M.substr(Egal + 1));
      std::string Valeur;
      if (Brut.size() >= 2 && Brut.front() == '"' && Brut.back() == '"') {
        for (std::size_t i = 1; i + 1 < Brut.size(); ++i) {
          if (Brut[i] == '\\' && i + 2 < Brut.size()) ++i;
          Valeur += Brut[i];
        }
      } else {
        Valeur = std::string(Brut);
      }
      if (ContientNonAsciiOctets(Valeur) || Texte.size() + 2 > LimiteLigneEntete) {
        R += ";\r\n\t";
        R += ParametreEtendu(Attribut, Valeur);
        continue;
      }
    }
    R += Replie ? ";\r\n\t" : ";";
    R += Texte;
  }
  return R;
}

// Any other header: unstructured text, its non-ASCII runs as encoded words
// (EncoderLigneEntete), folded at its blanks.
std::string EcrireTexte(std::string_view Ligne) {
  const std::string Encodee = EncoderLigneEntete(Ligne);
  const bool AvecMots = Encodee.find(DebutMot) != std::string::npos;
  return Plier(Encodee, AvecMots ? LimiteLigneEncodee : LimiteLigneEntete);
}

// One logical header (continuation lines joined) as written.
std::string EcrireEntete(std::string_view Ligne) {
  const std::size_t DeuxPoints = Ligne.find(':');
  const std::string_view Nom = Ligne.substr(0, DeuxPoints == std::string_view::npos ? 0 : DeuxPoints);
  for (std::string_view Adresses : {"From", "To", "Cc", "Bcc", "Reply-To", "Sender"})
    if (EgalSansCasseAscii(Nom, Adresses)) return EcrireAdresses(Nom, Ligne.substr(DeuxPoints + 1));
  if (EgalSansCasseAscii(Nom, "Content-Type") || EgalSansCasseAscii(Nom, "Content-Disposition"))
    return EcrireParametres(Ligne);
  return EcrireTexte(Ligne);
}

// A 7bit body may not carry lines over 998 octets (servers refuse or cut
// them mid-tag): a longer line is broken at its last blank before the limit,
// which HTML reads as the same blank. A line without such a blank stays.
std::string CouperLignesLongues(std::string_view Texte) {
  constexpr std::size_t Limite = 998;
  std::string R;
  R.reserve(Texte.size() + Texte.size() / Limite * 2 + 2);
  std::size_t Debut = 0;
  while (Debut < Texte.size()) {
    std::size_t Fin = Texte.find('\n', Debut);
    const std::size_t FinLigne = Fin == std::string_view::npos ? Texte.size() : Fin;
    std::size_t Contenu = FinLigne;
    if (Contenu > Debut && Texte[Contenu - 1] == '\r') --Contenu;
    std::size_t Pos = Debut;
    while (Contenu - Pos > Limite) {
      std::size_t Coupe = Texte.find_last_of(' ', Pos + Limite);
      if (Coupe == std::string_view::npos || Coupe <= Pos) break;
      R.append(Texte.substr(Pos, Coupe - Pos));
      R += CRLF;
      Pos = Coupe + 1;
    }
    R.append(Texte.substr(Pos, FinLigne - Pos));
    if (Fin == std::string_view::npos) break;
    R += '\n';
    Debut = Fin + 1;
  }
  return R;
}

struct TExtensionType {
  const char* Extension;
  const char* Type;
};

constexpr TExtensionType TableTypes[] = {
    {"txt", "text/plain"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"css", "text/css"},
    {"png", "image/png"},
    {"gif", "image/gif"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"bmp", "image/bmp"},
    {"tif", "image/tiff"},
    {"bz2", "application/x-bzip"},
    {"gz", "application/x-gzip"},
    {"tar", "application/x-tar"},
    {"zip", "application/zip"},
    {"aif", "audio/aiff"},
    {"aiff", "audio/aiff"},
    {"mid", "audio/mid"},
    {"midi", "audio/mid"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},
    {"wma", "audio/x-ms-wma"},
    {"asf", "video/x-ms-asf"},
    {"asx", "video/x-ms-asf"},
    {"avi", "video/avi"},
    {"mpg", "video/mpeg"},
    {"mpeg", "video/mpeg"},
    {"wmv", "video/x-ms-wmv"},
    {"wmx", "video/x-ms-wmx"},
    {"xml", "text/xml"},
    {"xsl", "text/xsl"},
    {"doc", "application/msword"},
    {"rtf", "application/msword"},
    {"xls", "application/excel"},
    {"pps", "application/vnd.ms-powerpoint"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"pdf", "application/pdf"},
    {"ai", "application/postscript"},
    {"eps", "application/postscript"},
    {"psd", "image/psd"},
    {"swf", "application/x-shockwave-flash"},
    {"ra", "audio/vnd.rn-realaudio"},
    {"ram", "audio/x-pn-realaudio"},
    {"rm", "application/vnd.rn-realmedia"},
    {"rv", "video/vnd.rn-realvideo"},
    {"exe", "application/x-msdownload"},
};

int ComparerSansCasseAscii(std::string_view A, std::string_view B) {
  const std::size_t N = std::min(A.size(), B.size());
  for (std::size_t i = 0; i < N; ++i) {
    unsigned char a = static_cast<unsigned char>(A[i]), b = static_cast<unsigned char>(B[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return a < b ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

}  // namespace objetmime_detail
}  // namespace

// ---- Free functions

std::string ValeurEnteteSure(std::string_view Valeur) {
  std::string R;
  R.reserve(Valeur.size());
  for (char c : Valeur)
    if (c != '\r' && c != '\n' && c != '\0') R += c;
  return R;
}

std::string AdresseDeEntree(std::string_view Entree) {
  // "\"Name\" <address>" or "<address>": the brackets after the quoted name,
  // nothing but blanks after them. Anything else is taken whole, and then
  // fails the validation.
  std::size_t Debut = 0;
  if (!Entree.empty() && Entree[0] == '"') {
    std::size_t i = 1;
    while (i < Entree.size() && Entree[i] != '"') i += Entree[i] == '\\' ? 2 : 1;
    Debut = i + 1;
  }
  const std::size_t Ouvrant = Entree.find('<', Debut);
  if (Ouvrant != std::string_view::npos) {
    const std::size_t Fermant = Entree.find('>', Ouvrant);
    if (Fermant != std::string_view::npos &&
        Entree.find_first_not_of(" \t", Fermant + 1) == std::string_view::npos &&
        Entree.substr(Debut, Ouvrant - Debut).find_first_not_of(" \t") == std::string_view::npos)
      return std::string(Entree.substr(Ouvrant + 1, Fermant - Ouvrant - 1));
  }
  return Trim(Entree);
}

bool AdresseValide(std::string_view Adresse) {
  const std::size_t Arobase = Adresse.find('@');
  if (Arobase == std::string_view::npos || Arobase == 0 || Arobase + 1 >= Adresse.size()) return false;
  if (Adresse.find('@', Arobase + 1) != std::string_view::npos) return false;
  for (char c : Adresse) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 127 || c == '<' || c == '>' || c == ',') return false;
  }
  return true;
}

std::string NomCite(std::string_view Nom) {
  std::string Cite = "\"";
  for (char c : ValeurEnteteSure(Nom)) {
    if (c == '"' || c == '\\') Cite += '\\';
    Cite += c;
  }
  return Cite + "\"";
}

std::string FormaterAdresse(std::string_view Nom, std::string_view Prenom, std::string_view Adresse) {
  std::string Affiche;
  if (!Nom.empty() && !Prenom.empty())
    Affiche = std::string(Nom) + " " + std::string(Prenom);
  else
    Affiche = std::string(Nom.empty() ? Prenom : Nom);
  Affiche = ValeurEnteteSure(Affiche);
  const std::string Adr = "<" + ValeurEnteteSure(Adresse) + ">";
  if (Affiche.empty()) return Adr;
  return NomCite(Affiche) + " " + Adr;
}

std::string EnteteHtml(std::string_view Titre) {
  const std::string T = EchapperXml(Titre, false);
  return std::string("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n") + "<html>\r\n" +
         "  <head>\r\n" + "    <meta http-equiv=\"Content-Type\"\r\n" +
         "          content=\"text/html; charset=us-ascii\">\r\n" + "    <title>" + T + "</title>\r\n" +
         "  </head>\r\n" + "  <body>\r\n";
}

std::string PiedHtml() { return "  </body>\r\n</html>"; }

std::string ExtensionFichier(std::string_view Nom) {
  // The last dot: "Bilan 1er trim. Dupont.pdf" is a PDF.
  const std::size_t Point = Nom.rfind('.');
  return Point == std::string_view::npos ? std::string() : std::string(Nom.substr(Point + 1));
}

std::string TypeMimeExtension(std::string_view Extension) {
  for (const auto& e : objetmime_detail::TableTypes)
    if (Extension == e.Extension) return e.Type;
  return "application/octet-stream";
}

// RFC 2047 "Q" words, UTF-8:
// 1. the line is cut into alternating runs of blanks and of other characters;
// 2. a run needs encoding when it holds a non-ASCII character; when one that
//    does holds a double quote, every run with a double quote needs it too,
//    so that a quoted display name is encoded whole;
// 3. the runs between two that need encoding join them when the encoding
//    makes them, all together, less than 12 characters longer;
// 4. bytes other than letters, digits and "!*+-/" become "=XX";
// 5. each stretch of runs needing encoding is written as "=?utf-8?Q?...?="
//    words of at most 75 characters, separated by a blank (which readers
//    drop between encoded words), never cutting a character; the first
//    one is shortened to end within 76 columns when that leaves it room.
// A plain word too long to fit a line (over 900 characters) is encoded as
// well, so that it can be cut.
std::string EncoderLigneEntete(std::string_view Ligne) {
  using namespace objetmime_detail;
  std::vector<std::string_view> Jetons;
  for (std::size_t i = 0; i < Ligne.size();) {
    const bool Blanc = EstBlanc(Ligne[i]);
    std::size_t j = i;
    while (j < Ligne.size() && EstBlanc(Ligne[j]) == Blanc) ++j;
    Jetons.push_back(Ligne.substr(i, j - i));
    i = j;
  }
  const std::size_t N = Jetons.size();
  std::vector<bool> AEncoder(N);
  bool GuillemetEncode = false, UnAEncoder = false;
  for (std::size_t k = 0; k < N; ++k) {
    AEncoder[k] = ContientNonAsciiOctets(Jetons[k]) || Jetons[k].size() > LimiteMotSimple;
    if (AEncoder[k] && Jetons[k].find('"') != std::string_view::npos) GuillemetEncode = true;
    UnAEncoder = UnAEncoder || AEncoder[k];
  }
  if (!UnAEncoder) return std::string(Ligne);
  if (GuillemetEncode)
    for (std::size_t k = 0; k < N; ++k)
      if (Jetons[k].find('"') != std::string_view::npos) AEncoder[k] = true;
  std::vector<std::size_t> Encodes;
  for (std::size_t k = 0; k < N; ++k)
    if (AEncoder[k]) Encodes.push_back(k);
  for (std::size_t e = 0; e + 1 < Encodes.size(); ++e) {
    const std::size_t De = Encodes[e], A = Encodes[e + 1];
    if (A == De + 1) continue;
    std::size_t Surcout = 0;
    for (std::size_t k = De + 1; k < A; ++k) Surcout += EncoderMot(Jetons[k]).size() - Jetons[k].size();
    if (Surcout < 12)
      for (std::size_t k = De + 1; k < A; ++k) AEncoder[k] = true;
  }
  std::string R;
  R.reserve(Ligne.size() * 2);
  for (std::size_t k = 0; k < N;) {
    if (!AEncoder[k]) {
      R += Jetons[k];
      ++k;
      continue;
    }
    std::string Octets;
    while (k < N && AEncoder[k]) Octets += Jetons[k++];
    R += MotsEncodes(Octets, R.size());
  }
  return R;
}

std::string HtmlAscii(std::string_view Html) {
  return EchapperCaracteres(Html, TEncodage::Ascii, *EntitesHtml());
}

std::string DateRfc5322(TDateTime Date) {
  static const char* const Jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const Mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int A = 0, M = 0, J = 0, h = 0, n = 0, s = 0, ms = 0;
  DecoderDate(Date, A, M, J);
  DecoderHeure(Date, h, n, s, ms);
  if (M < 1 || M > 12) M = 1;
  // The offset of that local time from UTC, as the system's time zone tells
  // it; "-0000" (offset unknown) when it cannot.
  std::string Decalage = "-0000";
  std::tm Tm{};
  Tm.tm_year = A - 1900;
  Tm.tm_mon = M - 1;
  Tm.tm_mday = J;
  Tm.tm_hour = h;
  Tm.tm_min = n;
  Tm.tm_sec = s;
  Tm.tm_isdst = -1;
  const std::time_t T = std::mktime(&Tm);
  std::tm Local{};
  if (T != static_cast<std::time_t>(-1) && localtime_r(&T, &Local)) {
    const long Secondes = Local.tm_gmtoff;
    const long Minutes = (Secondes < 0 ? -Secondes : Secondes) / 60;
    char Tampon[32];
    std::snprintf(Tampon, sizeof Tampon, "%c%02ld%02ld", Secondes < 0 ? '-' : '+', Minutes / 60, Minutes % 60);
    Decalage = Tampon;
  }
  char Texte[64];
  std::snprintf(Texte, sizeof Texte, "%s, %d %s %04d %02d:%02d:%02d ", Jours[(JourDeLaSemaine(Date) + 6) % 7], J,
                Mois[M - 1], A, h, n, s);
  return Texte + Decalage;
}

// ---- TObjetMime

TObjetMime::TObjetMime(std::string_view TypeContenu, std::string_view Encodage) {
  Entetes.push_back("Content-Type: " + std::string(TypeContenu));
  if (!Encodage.empty()) Entetes.push_back("Content-Transfer-Encoding: " + std::string(Encodage));
}

TObjetMime::~TObjetMime() = default;

TObjetMime* TObjetMime::AjouterPartie(std::string_view TypeContenu, std::string_view Encodage) {
  Parties.push_back(std::make_unique<TObjetMime>(TypeContenu, Encodage));
  return Parties.back().get();
}

std::size_t TObjetMime::TailleEstimee() const {
  std::size_t Taille = Corps.size() + 256;
  for (const std::string& e : Entetes) Taille += e.size() * 3 + 4;
  for (const auto& Enfant : Parties) Taille += Enfant->TailleEstimee() + Frontiere.size() + 8;
  return Taille;
}

std::string TObjetMime::Serialiser(const std::vector<std::string>* EntetesSupplementaires,
                                   bool NiveauSuperieur) const {
  // One buffer for the whole text: messages with attachments are large, and
  // every temporary copy of them costs.
  std::string R;
  std::size_t Taille = TailleEstimee();
  if (EntetesSupplementaires)
    for (const std::string& e : *EntetesSupplementaires) Taille += e.size() * 3 + 4;
  R.reserve(Taille);
  SerialiserDans(R, EntetesSupplementaires, NiveauSuperieur);
  return R;
}

void TObjetMime::SerialiserDans(std::string& R, const std::vector<std::string>* EntetesSupplementaires,
                                bool NiveauSuperieur) const {
  using namespace objetmime_detail;
  if (Parties.size() == 1 && Simplifier) return Parties[0]->SerialiserDans(R, EntetesSupplementaires, NiveauSuperieur);

  // The logical headers: a line that begins with a blank continues the one
  // before. No value brings a line break of its own.
  std::vector<std::string> Logiques;
  auto Ajouter = [&Logiques](std::string_view Ligne) {
    std::string Sure = ValeurEnteteSure(Ligne);
    if (!Logiques.empty() && !Sure.empty() && EstBlanc(Sure[0]))
      Logiques.back() += Sure;
    else
      Logiques.push_back(std::move(Sure));
  };
  if (NiveauSuperieur) Ajouter("MIME-Version: 1.0");
  for (const std::string& e : Entetes) Ajouter(e);
  if (EntetesSupplementaires)
    for (const std::string& e : *EntetesSupplementaires) Ajouter(e);
  for (const std::string& Ligne : Logiques) {
    R += EcrireEntete(Ligne);
    R += CRLF;
  }
  if (!Parties.empty()) {
    if (NiveauSuperieur) {
      R += CRLF;
      R += "This is a multi-part message in MIME format.";
      R += CRLF;
    }
    for (const auto& Enfant : Parties) {
      R += CRLF;
      R += "--";
      R += Frontiere;
      R += CRLF;
      Enfant->SerialiserDans(R, nullptr, false);
    }
    R += CRLF;
    R += "--";
    R += Frontiere;
    R += "--";
    R += CRLF;
  } else {
    // The body without its leading and trailing blanks and control
    // characters.
    std::string_view C(Corps);
    while (!C.empty() && static_cast<unsigned char>(C.front()) <= ' ') C.remove_prefix(1);
    while (!C.empty() && static_cast<unsigned char>(C.back()) <= ' ') C.remove_suffix(1);
    R += CRLF;
    R += C;
    R += CRLF;
  }
}

std::string TObjetMime::EncoderFluxBase64(std::string_view Octets) {
  static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string R;
  const std::size_t Longueur = (Octets.size() + 2) / 3 * 4;
  R.reserve(Longueur + (Longueur / 72 + 1) * 2);
  std::size_t Colonne = 0;
  auto Ecrire = [&](char c) {
    R += c;
    if (++Colonne == 72) {
      R += "\r\n";
      Colonne = 0;
    }
  };
  std::size_t i = 0;
  for (; i + 3 <= Octets.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(Octets[i]) << 16 | static_cast<unsigned char>(Octets[i + 1]) << 8 |
                       static_cast<unsigned char>(Octets[i + 2]);
    Ecrire(Alphabet[v >> 18]);
    Ecrire(Alphabet[(v >> 12) & 63]);
    Ecrire(Alphabet[(v >> 6) & 63]);
    Ecrire(Alphabet[v & 63]);
  }
  const std::size_t Reste = Octets.size() - i;
  if (Reste > 0) {
    unsigned v = static_cast<unsigned char>(Octets[i]) << 16;
    if (Reste == 2) v |= static_cast<unsigned char>(Octets[i + 1]) << 8;
    Ecrire(Alphabet[v >> 18]);
    Ecrire(Alphabet[(v >> 12) & 63]);
    Ecrire(Reste == 2 ? Alphabet[(v >> 6) & 63] : '=');
    Ecrire('=');
  }
  if (Colonne > 0) R += "\r\n";
  return R;
}

std::string TObjetMime::EncoderFluxBase64(TStream& Flux) {
  Flux.SetPosition(0);
  std::string Octets(static_cast<std::size_t>(Flux.GetSize()), '\0');
  const Int64 Lus = Octets.empty() ? 0 : Flux.Read(Octets.data(), static_cast<Int64>(Octets.size()));
  Octets.resize(static_cast<std::size_t>(std::max<Int64>(Lus, 0)));
  return EncoderFluxBase64(std::string_view(Octets));
}

// ---- TDocumentMhtml

TDocumentMhtml::TDocumentMhtml(std::string_view FrontiereDocument)
    : TObjetMime("multipart/related; type=\"text/html\"; boundary=\"" + std::string(FrontiereDocument) + "\"", "") {
  Frontiere = std::string(FrontiereDocument);
  AjouterPartie("text/html; charset=\"us-ascii\"", "7bit");
}

void TDocumentMhtml::DefinirHtml(std::string_view Html) {
  Partie(0)->Corps = objetmime_detail::CouperLignesLongues(HtmlAscii(Html));
}

// ---- TCourrierHtml

TCourrierHtml::TCourrierHtml(std::string_view FrontiereCourrier)
    : TObjetMime("multipart/mixed; boundary=\"" + std::string(FrontiereCourrier) + "\"", "") {
  Frontiere = std::string(FrontiereCourrier);
  Simplifier = true;
  TObjetMime* Corps_ = AjouterPartie(
      "multipart/related; type=\"text/html\"; boundary=\"" + std::string(FrontiereCourrier) + "_Corps\"", "");
  Corps_->Frontiere = std::string(FrontiereCourrier) + "_Corps";
  Corps_->Simplifier = true;
  Corps_->AjouterPartie("text/html; charset=\"us-ascii\"", "7bit");
}

void TCourrierHtml::DefinirHtml(std::string_view Html) {
  PartieHtml()->Corps = objetmime_detail::CouperLignesLongues(HtmlAscii(Html));
}

TObjetMime* TCourrierHtml::AjouterPieceJointe(TStream* Flux, std::string_view NomFichier) {
  const std::string Type = TypeMimeExtension(ExtensionFichier(NomFichier));
  std::string Nom;
  NomFichierValide(NomFichier, Nom);
  TObjetMime* Piece = AjouterPartie(Type + "; name=\"" + Nom + "\"", "base64");
  Piece->Entetes.push_back("Content-Description: " + Nom);
  Piece->Entetes.push_back("Content-Disposition: attachment; filename=\"" + Nom + "\"");
  if (Flux) Piece->Corps = EncoderFluxBase64(*Flux);
  return Piece;
}

TObjetMime* TCourrierHtml::AjouterPieceJointe(std::string_view Octets, std::string_view NomFichier) {
  TObjetMime* Piece = AjouterPieceJointe(nullptr, NomFichier);
  Piece->Corps = EncoderFluxBase64(Octets);
  return Piece;
}

std::vector<std::string> TCourrierHtml::EntetesCourrier(std::string_view Expediteur,
                                                        std::string_view AdresseReponse) const {
  std::vector<std::string> L;
  L.push_back("From: " + ValeurEnteteSure(Expediteur));
  if (!AdresseReponse.empty()) L.push_back("Reply-To: " + ValeurEnteteSure(AdresseReponse));
  auto Liste = [&L](const char* Nom, const std::vector<std::string>& Adresses) {
    if (Adresses.empty()) return;
    if (Adresses.size() == 1) {
      L.push_back(std::string(Nom) + ": " + ValeurEnteteSure(Adresses[0]));
      return;
    }
    L.push_back(std::string(Nom) + ": " + ValeurEnteteSure(Adresses[0]) + ",");
    for (std::size_t i = 1; i + 1 < Adresses.size(); ++i) L.push_back("\t" + ValeurEnteteSure(Adresses[i]) + ",");
    L.push_back("\t" + ValeurEnteteSure(Adresses.back()));
  };
  Liste("TO", FDestinataires[dcA]);
  Liste("CC", FDestinataires[dcCopie]);
  L.push_back("Subject: " + ValeurEnteteSure(Sujet));
  L.push_back("Date: " + DateRfc5322(DateEnvoi));
  L.push_back("X-Mailer: " + ValeurEnteteSure(XMailer));
  L.push_back("Message-ID: <" + ValeurEnteteSure(IdentifiantMessage) + ">");
  return L;
}

std::vector<std::string> TCourrierHtml::TousLesDestinataires() const {
  std::vector<std::string> Tous;
  for (const auto& Liste : FDestinataires)
    for (const std::string& a : Liste) Tous.push_back(ValeurEnteteSure(a));
  std::stable_sort(Tous.begin(), Tous.end(), [](const std::string& a, const std::string& b) {
    return objetmime_detail::ComparerSansCasseAscii(a, b) < 0;
  });
  Tous.erase(std::unique(Tous.begin(), Tous.end(),
                         [](const std::string& a, const std::string& b) {
                           return objetmime_detail::ComparerSansCasseAscii(a, b) == 0;
                         }),
             Tous.end());
  return Tous;
}

void TCourrierHtml::EcrireEntetes(TClientSmtp& Client) const {
  const std::vector<std::string> Lignes = EntetesCourrier(Client.FromName, Client.HdrReplyTo);
  Client.RcptName = TousLesDestinataires();
  Client.OwnHeaders = true;
  Client.MailMessage = Serialiser(&Lignes, true);
}

}  // namespace grd

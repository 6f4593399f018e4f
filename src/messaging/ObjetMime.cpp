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

void RemplacerTout(std::string& Texte, std::string_view De, std::string_view Vers) {
  std::string Resultat;
  Resultat.reserve(Texte.size());
  std::size_t Debut = 0;
  for (;;) {
    const std::size_t Pos = Texte.find(De, Debut);
    if (Pos == std::string::npos) break;
    Resultat.append(Texte, Debut, Pos - Debut);
    Resultat += Vers;
    Debut = Pos + De.size();
  }
  Resultat.append(Texte, Debut, std::string::npos);
  Texte = std::move(Resultat);
}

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

std::vector<std::string> DecouperLignes(const std::string& Texte) {
  std::vector<std::string> Lignes;
  std::size_t Debut = 0;
  for (;;) {
    const std::size_t Pos = Texte.find(CRLF, Debut);
    if (Pos == std::string::npos) {
      Lignes.emplace_back(Texte, Debut, std::string::npos);
      return Lignes;
    }
    Lignes.emplace_back(Texte, Debut, Pos - Debut);
    Debut = Pos + 2;
  }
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
// 5. each stretch of runs needing encoding is one "=?utf-8?Q?...?=" word,
//    never split.
std::string EncoderLigneEntete(std::string_view Ligne) {
  using namespace objetmime_detail;
  if (!ContientNonAsciiOctets(Ligne)) return std::string(Ligne);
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
  bool GuillemetEncode = false;
  for (std::size_t k = 0; k < N; ++k) {
    AEncoder[k] = ContientNonAsciiOctets(Jetons[k]);
    if (AEncoder[k] && Jetons[k].find('"') != std::string_view::npos) GuillemetEncode = true;
  }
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
    R += "=?utf-8?Q?";
    while (k < N && AEncoder[k]) R += EncoderMot(Jetons[k++]);
    R += "?=";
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

  std::string Bloc;
  auto Ajouter = [&Bloc](std::string_view Ligne) {
    if (!Bloc.empty()) Bloc += CRLF;
    Bloc += Ligne;
  };
  if (NiveauSuperieur) Ajouter("MIME-Version: 1.0");
  for (const std::string& e : Entetes) Ajouter(e);
  if (EntetesSupplementaires)
    for (const std::string& e : *EntetesSupplementaires) Ajouter(e);
  // Folding: a parameter list goes on continuation lines, except where it
  // was written with a blank before its semicolon.
  RemplacerTout(Bloc, "; ", ";\r\n\t");
  RemplacerTout(Bloc, " ;\r\n\t", " ; ");

  for (const std::string& Ligne : DecouperLignes(Bloc)) {
    R += EncoderLigneEntete(Ligne);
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

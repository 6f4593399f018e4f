// The MIME tree every e-mail is built as, and its writer.
//
// A message is a tree of TObjetMime: leaves carry a body, multiparts carry
// children framed by a boundary. The writer produces the whole message in
// one pass (base64 in lines of 72 characters, the preamble line of
// top-level multiparts) and a multipart marked Simplifier that holds a
// single child is written as that child, so a mail without pictures nor
// attachments is a single text/html part.
//
// Headers are written by their grammar: parameter headers (Content-Type,
// Content-Disposition) put each parameter written after "; " on a line of
// its own, a value not ASCII or too long going in RFC 2231 pieces; address
// headers (From, To, Cc, Reply-To) quote an ASCII display name and write
// any other as RFC 2047 "Q" words in UTF-8, one address per line; any
// other header is text, its non-ASCII runs as "Q" words. Encoded words keep
// to 75 characters and their lines to 76; folds go before blanks already
// in the text, so a value reads back as it was; no line passes 998 octets.
//
// Two prepared shapes: TDocumentMhtml, an HTML document with its pictures
// (multipart/related, always written as multipart), and TCourrierHtml, a
// complete mail (multipart/mixed root, multipart/related body, HTML leaf)
// with its recipients and headers, which it writes into the SMTP client.
//
// Texts are UTF-8. Header values coming from outside (subject, names,
// addresses) lose their CR, LF and NUL characters before they are written,
// and display names are quoted with their " and \ escaped: a value can never
// add a header line of its own.
//
// Nothing here reports errors: missing pieces are written empty.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

namespace grd {

class TStream;
class TClientSmtp;

class TObjetMime {
 public:
  // Adds "Content-Type: " + TypeContenu and, when Encodage is not empty,
  // "Content-Transfer-Encoding: " + Encodage.
  TObjetMime(std::string_view TypeContenu, std::string_view Encodage);
  virtual ~TObjetMime();
  TObjetMime(const TObjetMime&) = delete;
  TObjetMime& operator=(const TObjetMime&) = delete;

  // A new child, appended and owned; the caller adds its headers and body.
  TObjetMime* AjouterPartie(std::string_view TypeContenu, std::string_view Encodage);
  Integer NombreParties() const { return static_cast<Integer>(Parties.size()); }
  TObjetMime* Partie(Integer Position) const { return Parties.at(static_cast<std::size_t>(Position)).get(); }

  // The object as text. EntetesSupplementaires (none when null) follow the
  // object's own headers; a top-level object starts with "MIME-Version: 1.0"
  // and a top-level multipart carries the preamble line. Writing does not
  // change the tree.
  virtual std::string Serialiser(const std::vector<std::string>* EntetesSupplementaires, bool NiveauSuperieur) const;

  // Standard base64 of the whole stream, from its first byte, in lines of 72
  // characters each followed by CRLF.
  static std::string EncoderFluxBase64(TStream& Flux);
  static std::string EncoderFluxBase64(std::string_view Octets);

  std::vector<std::string> Entetes;  // complete lines: "Name: value"
  std::string Corps;
  std::vector<std::unique_ptr<TObjetMime>> Parties;
  std::string Frontiere;  // without the leading "--"
  bool Simplifier = false;

 protected:
  // Appends the object's text to R.
  void SerialiserDans(std::string& R, const std::vector<std::string>* EntetesSupplementaires,
                      bool NiveauSuperieur) const;
  // A little more than the written size.
  std::size_t TailleEstimee() const;
};

// An HTML document with inline pictures, written as multipart/related even
// when it holds only its HTML part.
class TDocumentMhtml : public TObjetMime {
 public:
  explicit TDocumentMhtml(std::string_view Frontiere);
  // The HTML part's body: the text made pure US-ASCII with HTML entities.
  void DefinirHtml(std::string_view Html);
};

enum TypeListeDestinataires { dcA = 0, dcCopie = 1, dcCopieCachee = 2 };

// A complete HTML mail: the multipart/mixed root (attachments), its first
// child the multipart/related body (pictures), whose first child is the
// HTML leaf.
class TCourrierHtml : public TObjetMime {
 public:
  explicit TCourrierHtml(std::string_view Frontiere);

  std::vector<std::string>& Destinataires(TypeListeDestinataires Genre) { return FDestinataires[Genre]; }
  const std::vector<std::string>& Destinataires(TypeListeDestinataires Genre) const {
    return FDestinataires[Genre];
  }
  TObjetMime* PartieCorps() const { return Partie(0); }
  TObjetMime* PartieHtml() const { return PartieCorps()->Partie(0); }
  void DefinirHtml(std::string_view Html);

  // An attachment (a child of the root): its media type from the extension
  // of NomFichier, its name made safe for a header; with a stream, its body
  // is the stream in base64, otherwise the caller fills Corps.
  TObjetMime* AjouterPieceJointe(TStream* Flux, std::string_view NomFichier);
  TObjetMime* AjouterPieceJointe(std::string_view Octets, std::string_view NomFichier);

  // Writes the whole message, its recipients and its text into the client.
  virtual void EcrireEntetes(TClientSmtp& Client) const;
  // The header lines EcrireEntetes puts after the object's own ones.
  std::vector<std::string> EntetesCourrier(std::string_view Expediteur, std::string_view AdresseReponse) const;
  // The union of the three lists, sorted, duplicates dropped (compared
  // without regard to case).
  std::vector<std::string> TousLesDestinataires() const;

  std::string Sujet;
  std::string XMailer;
  std::string IdentifiantMessage;  // without angle brackets
  TDateTime DateEnvoi = 0;

 private:
  std::vector<std::string> FDestinataires[3];
};

// "\"Name\" <address>" (the name is the surname and first name when both are
// given), or "<address>" alone without a name. The name's " and \ are
// escaped; CR, LF and NUL are removed from both.
std::string FormaterAdresse(std::string_view Nom, std::string_view Prenom, std::string_view Adresse);
// The name between double quotes, its " and \ escaped, CR, LF and NUL removed.
std::string NomCite(std::string_view Nom);
// The fixed head of an HTML mail, its title escaped.
std::string EnteteHtml(std::string_view Titre);
std::string PiedHtml();
// The text after the last "." of the name; empty without one.
std::string ExtensionFichier(std::string_view Nom);
// The media type of an extension (exact, case-sensitive), else
// "application/octet-stream".
std::string TypeMimeExtension(std::string_view Extension);

// One header line of text in RFC 2047 form (see the .cpp for the rules),
// long encoded runs cut into words of at most 75 characters separated by
// a blank; not folded.
std::string EncoderLigneEntete(std::string_view Ligne);
// Text made US-ASCII with HTML 4.01 entities.
std::string HtmlAscii(std::string_view Html);
// The date as an RFC 5322 header value, with the local offset from UTC.
std::string DateRfc5322(TDateTime Date);
// The value without its CR, LF and NUL characters.
std::string ValeurEnteteSure(std::string_view Valeur);
// The address between the angle brackets of an entry, or the whole entry
// when it has none.
std::string AdresseDeEntree(std::string_view Entree);
// One "@" with text on both sides, no blank, control character, "<", ">" nor
// ",".
bool AdresseValide(std::string_view Adresse);

}  // namespace grd

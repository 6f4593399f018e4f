// Character entities of SGML, XML and HTML, and small routines for line
// breaks and word wrapping.
//
// An entity table maps a character code (0 to 65535) to its named entity,
// stored whole ("&amp;", ampersand and semicolon included), and, through its
// index by value, an entity back to its code (compared exactly,
// case-sensitive). The tables are filled by their constructors and never
// changed afterwards, so one table may be read by several threads.
//
// Numeric entities are read as decimal ("&#233;") or hexadecimal ("&#xE9;",
// "&#$E9;") numbers from 0 to 65535; anything else is an invalid entity.
// Texts are UTF-8; positions in messages and widths count UTF-16 units, 1
// being the first, as every other text count of the system.
//
// Failures: the conversions raise EConvertError with the program's own
// messages and then give no partial result.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/Associations.h"
#include "framework/ObjetInterfacable.h"
#include "platform/Encodage.h"
#include "platform/Exceptions.h"

namespace grd {

// The four entities common to SGML, XML and HTML: &quot; &amp; &lt; &gt;.
class TEntitesSgml : public TAssociationCardinalString {
  GRD_CLASSE(TEntitesSgml, TAssociationCardinalString)
 public:
  TEntitesSgml();

  // The table's entity of a character, or "&#<decimal code>;" when it has none.
  std::string EntiteDeCaractere(Word Code) const;
  // The code of a whole named entity ("&eacute;"); false when the table lacks it.
  bool CodeDEntite(const std::string& Entite, Cardinal& Code) const { return ClefDeValeur(Entite, Code); }

  // Every named entity becomes its numeric form; numeric entities are checked
  // and left as written.
  std::string NommeesVersNumeriques(std::string_view Texte) const;
  // Every numeric entity whose character the table names becomes that name.
  std::string NumeriquesVersNommees(std::string_view Texte) const;

 protected:
  void AjouterEntite(Cardinal Code, const char* Entite) { Associer(Code, Entite); }
};

// The XML set: the four common entities and &apos;.
class TEntitesXml : public TEntitesSgml {
  GRD_CLASSE(TEntitesXml, TEntitesSgml)
 public:
  TEntitesXml();
};

// The 252 character entity references of HTML 4.01 (Latin-1, symbols and
// special characters); &apos; is not among them.
class TEntitesHtml : public TEntitesSgml {
  GRD_CLASSE(TEntitesHtml, TEntitesSgml)
 public:
  TEntitesHtml();
};

// Owns the process-wide HTML table.
class TEntitesHtmlParDefaut : public TClasseFinalisable {
 public:
  static TClass ClasseStatique();
  // Created on first use (which registers the class for finalisation); it
  // belongs to this class: never free it.
  static TEntitesHtml* Entites();
  // Frees the table; a later use makes a new one.
  static void Finaliser();
};

// The process-wide HTML table.
inline TEntitesHtml* EntitesHtml() { return TEntitesHtmlParDefaut::Entites(); }

// Entities to characters. Named entities must be in Table. With GarderAscii,
// the entities of characters below 128 stay entities (in their named form
// when Table names them), so that decoded text cannot open new markup.
std::string DecoderEntites(std::string_view Texte, const TEntitesSgml& Table, bool GarderAscii);

// The characters that an encoding cannot hold become entities of Table
// (numeric when it names them not). A character beyond U+FFFF becomes one
// numeric entity of its full code point, never two of its surrogate halves.
std::string EchapperCaracteres(std::string_view Texte, TEncodage Encodage, const TEntitesSgml& Table);
// The same, with the round trip through the encoding given as a function
// (UTF-8 text to text, losing what the encoding cannot hold), for the
// encodings TEncodage does not list.
using TConversionEncodage = std::function<std::string(std::string_view)>;
std::string EchapperCaracteres(std::string_view Texte, const TConversionEncodage& ConvertirSelonEncodage,
                               const TEntitesSgml& Table);

// & < > (and " when AvecGuillemets) to entities, & first; apostrophes stay.
std::string EchapperXml(std::string_view Texte, bool AvecGuillemets);

// ---- Line breaks. Kinds: 0 is CR LF, 1 is LF, 2 is CR; any other kind acts
// as 0.
inline constexpr Byte FinDeLigneCRLF = 0;
inline constexpr Byte FinDeLigneLF = 1;
inline constexpr Byte FinDeLigneCR = 2;

std::string FinDeLigne(Byte Genre);
// Every kind of break becomes the break of Genre.
std::string NormaliserFinsDeLigne(std::string_view Texte, Byte Genre);
// Every CR LF becomes "<br>" CR LF.
std::string FinsDeLigneEnBr(std::string_view Texte);
// Word wrapping to lines of at most Largeur UTF-16 units, cut after the last
// blank that fits (or at Largeur when none does), lines joined by
// Separateur; the text's own Separateur breaks are kept. A blank at a cut
// stays at the end of its line. Largeur below 1 leaves the text as it is.
std::string CouperLignes(std::string_view Texte, std::string_view Separateur, Integer Largeur);
std::string CouperLignesFin(std::string_view Texte, Integer Largeur, Byte Genre);

}  // namespace grd

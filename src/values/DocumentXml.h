// The one wrapper over libxml2 that every XML reader and writer of the system
// uses: a DOM document (TDocumentXml) and its nodes (TNoeudXml), a SAX2 entry
// point and XPath selection.
//
// XML from outside (options files, saved formats, national imports) may be
// hostile, so every parse here:
//  - never touches the network (XML_PARSE_NONET) and never loads a DTD or an
//    external entity: a refusing external entity loader is installed for the
//    whole process on first use (so libxml2's own xmlReadFile, which goes
//    through that loader, is not to be used: read files with LireFichier);
//  - never substitutes entities, and refuses any entity declaration in the
//    document's DTD, so that neither an external entity (a local file) nor
//    an expansion bomb can be built;
//  - reports its errors as EExceptionXml instead of printing them.
// Texts read from nodes are the concatenation of their text and CDATA
// nodes; entity references are never expanded.
//
// Threads: a document and its nodes belong to one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Exceptions.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlParserCtxt;

namespace grd {

class TStream;

// A document that cannot be read (not well-formed, refused) or written.
class EExceptionXml : public Exception {
  GRD_EXCEPTION(EExceptionXml, Exception)
 public:
  // For a document that could not be read (not well-formed, refused): the
  // line of the fault (0 when unknown), libxml2's error code and the reason
  // without the source name. 0 and empty for the other faults.
  int Ligne = 0;
  int Code = 0;
  std::string Raison;
};

enum class TTypeNoeudXml { Aucun, Element, Texte, CData, Commentaire, Instruction, ReferenceEntite, Autre };

// A node of a document: a light handle, valid while its document lives and
// the node is not removed. A default handle is null.
class TNoeudXml {
 public:
  TNoeudXml() = default;
  explicit TNoeudXml(_xmlNode* Noeud) : FNoeud(Noeud) {}

  explicit operator bool() const { return FNoeud != nullptr; }
  _xmlNode* Natif() const { return FNoeud; }
  TTypeNoeudXml Type() const;
  bool EstElement() const { return Type() == TTypeNoeudXml::Element; }
  // The local name of an element (without its prefix); for other nodes the
  // DOM names "#text", "#cdata-section", "#comment" ...
  std::string Nom() const;
  // The namespace URI of an element; empty when it has none.
  std::string EspaceDeNoms() const;
  // The line of the node in the source text (0 when unknown).
  int Ligne() const;

  TNoeudXml Parent() const;
  TNoeudXml PremierEnfant() const;
  TNoeudXml Suivant() const;
  // Every child, in document order.
  std::vector<TNoeudXml> Enfants() const;
  // The child elements, all or those of a local name.
  std::vector<TNoeudXml> ElementsEnfants(std::string_view Nom = {}) const;
  TNoeudXml PremierElement(std::string_view Nom = {}) const;

  bool AAttribut(std::string_view Nom) const;
  // The attribute's value, or nothing when absent.
  std::optional<std::string> Attribut(std::string_view Nom) const;
  std::string Attribut(std::string_view Nom, std::string_view Defaut) const;
  // Names and values, in document order.
  std::vector<std::pair<std::string, std::string>> Attributs() const;
  void DefinirAttribut(std::string_view Nom, std::string_view Valeur);

  // The text of the node: its own for a text node, that of its descendants
  // for an element.
  std::string Texte() const;
  // Replaces the children of the element with one text node (the text is
  // taken as it is: "&" stays "&").
  void DefinirTexte(std::string_view Texte);
  // Appends a child element and answers it.
  TNoeudXml AjouterElement(std::string_view Nom);
  // Unlinks the node from its document and frees it.
  void Supprimer();

  friend bool operator==(const TNoeudXml& a, const TNoeudXml& b) { return a.FNoeud == b.FNoeud; }

 private:
  _xmlNode* FNoeud = nullptr;
};

// The most attributes one start tag of a document read may carry, and the
// most attribute definitions its document type may declare (the parser adds
// their defaults to the elements): a document with more is refused before
// the parser reads it ("Trop d'attributs dans un élément"), which keeps the
// reading of outside files linear in their size.
inline constexpr int NombreMaxAttributsXml = 1000;

struct TOptionsLectureXml {
  // Drops the blank text nodes between elements (indentation); a text made
  // of blanks only inside an element that holds nothing else is kept.
  bool IgnorerBlancs = true;
  // Names the source in error messages (a file name).
  std::string NomSource;
};

class TDocumentXml {
 public:
  TDocumentXml() = default;
  ~TDocumentXml();
  TDocumentXml(TDocumentXml&& Autre) noexcept;
  TDocumentXml& operator=(TDocumentXml&& Autre) noexcept;
  TDocumentXml(const TDocumentXml&) = delete;
  TDocumentXml& operator=(const TDocumentXml&) = delete;

  // A new document (version 1.0) with a root element.
  static TDocumentXml Nouveau(std::string_view NomRacine);
  // Reads a document from its bytes (the encoding from its declaration or
  // byte-order mark, UTF-8 by default). Raises EExceptionXml.
  static TDocumentXml Analyser(std::string_view Octets, const TOptionsLectureXml& Options = {});
  // Reads a file; a file that cannot be read raises EFOpenError, a bad
  // document EExceptionXml.
  static TDocumentXml LireFichier(const std::string& Chemin, const TOptionsLectureXml& Options = {});

  explicit operator bool() const { return FDocument != nullptr; }
  _xmlDoc* Natif() const { return FDocument; }
  TNoeudXml Racine() const;

  // The document's text with its declaration, in Encodage ("UTF-8",
  // "ISO-8859-1", "windows-1252" ...), nodes indented when asked. Raises
  // EExceptionXml for an unknown encoding.
  std::string VersTexte(bool Indenter = true, std::string_view Encodage = "UTF-8") const;
  // Writes VersTexte to a file: a temporary file beside it, then renamed
  // over it, so that a failure never leaves a half-written file.
  void Enregistrer(const std::string& Chemin, bool Indenter = true, std::string_view Encodage = "UTF-8") const;

  // The nodes an XPath 1.0 expression selects, from Contexte (the document
  // when null); the prefixes used are bound by EspacesDeNoms (prefix, URI).
  // An expression that does not give nodes answers none; a malformed one
  // raises EExceptionXml.
  std::vector<TNoeudXml> Selectionner(std::string_view Expression, TNoeudXml Contexte = {},
                                      const std::vector<std::pair<std::string, std::string>>& EspacesDeNoms = {}) const;

 private:
  explicit TDocumentXml(_xmlDoc* Document) : FDocument(Document) {}
  _xmlDoc* FDocument = nullptr;
};

// ---- SAX2

struct TAttributSax {
  std::string_view Nom;  // local name
  std::string_view Prefixe;
  std::string_view EspaceDeNoms;
  std::string Valeur;
};

// Receives the events of AnalyserSax. An exception raised here stops the
// parsing and goes on from AnalyserSax.
class TGestionnaireSax {
 public:
  virtual ~TGestionnaireSax() = default;
  virtual void DebutElement(std::string_view Nom, std::string_view Prefixe, std::string_view EspaceDeNoms,
                            const std::vector<TAttributSax>& Attributs);
  virtual void FinElement(std::string_view Nom, std::string_view Prefixe, std::string_view EspaceDeNoms);
  // Text and CDATA, possibly in several pieces.
  virtual void Caracteres(std::string_view Texte);

  // Stops the parsing once the current event returns (xmlStopParser).
  void Arreter();
  bool Arrete() const { return FArrete; }
  // Where the parser is during an event, from 1; 0 outside a parse.
  int Ligne() const;
  int Colonne() const;

 private:
  friend struct TEtatAnalyseSax;
  _xmlParserCtxt* FContexte = nullptr;
  bool FArrete = false;
};

// Parses a document, sending its events to Gestionnaire. True when the
// document was read to its end, false when the handler stopped it. A
// malformed or refused document raises EExceptionXml.
bool AnalyserSax(std::string_view Octets, TGestionnaireSax& Gestionnaire, const std::string& NomSource = {});
// The same from a stream's position to its end, read in pieces.
bool AnalyserSax(TStream& Flux, TGestionnaireSax& Gestionnaire, const std::string& NomSource = {});

// Installs the refusing external entity loader and initialises libxml2
// (done on first use by everything above; start-up may call it earlier).
void ProtegerAnalyseurXml();

}  // namespace grd

// SAX reading of the system's large XML files (national exports, transfers,
// saved import formats): the base of every content handler of the system,
// an error handler that keeps the fatal parse error, the registry of named
// SAX readers ("vendors") with the version-independent vendor "MSXML", and
// two small utilities (the root element of a file, the node count).
//
// Every reader rests on the shared libxml2 wrapper (DocumentXml.h), so a
// document never reaches the network, loads no DTD or external entity and
// may declare no entity. libxml2 calls the handlers from C code, which an
// exception must not cross: the wrapper keeps a handler's exception, stops
// the parser and raises it once libxml2 has returned. A handler that wants
// to stop the parse quietly raises the silent exception (Abort()): the
// reader stops libxml2 (xmlStopParser) and returns normally.
//
// Threads: the vendor registration happens once at start (its list is
// locked); readers and handlers are made per parse and used on one thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Exceptions.h"
#include "values/DocumentXml.h"

namespace grd {

class TStream;

// A SAX fault: an unknown vendor, a reader that cannot be built.
class ESAXException : public Exception {
  GRD_EXCEPTION(ESAXException, Exception)
};

// A document that could not be read: not well-formed, refused, unreadable.
class ESAXParseException : public ESAXException {
  GRD_EXCEPTION(ESAXParseException, ESAXException)
 public:
  Integer Ligne = 0;               // 0 when unknown
  std::string IdentifiantSysteme;  // the file read, when known
};

using TAttributsSax = std::vector<TAttributSax>;

// Where the reader is in its document; valid during the events of a parse.
class TLocalisateurSax {
 public:
  // From 1; 0 when unknown.
  virtual Integer Ligne() const = 0;
  virtual Integer Colonne() const = 0;
  // The file read, or the source name given to the parse.
  virtual std::string IdentifiantSysteme() const = 0;

 protected:
  ~TLocalisateurSax() = default;
};

// The SAX2 content-handler events. The reader delivers setDocumentLocator
// and startDocument before the first element, startElement, endElement and
// characters (text and CDATA, possibly in pieces), and endDocument once the
// document has been read to its end (not after a fault or a silent abort).
// Namespace declarations arrive with their elements (uri), white space
// between elements through characters, and entities are refused, so
// startPrefixMapping, endPrefixMapping, ignorableWhitespace,
// processingInstruction and skippedEntity are never called by this reader.
struct IContentHandler : virtual IInterface {
  static constexpr TGUID IID = "{6E2D1B4A-3F55-4C1E-9B0A-7D4E8A2C5F10}"_guid;
  virtual void setDocumentLocator(const TLocalisateurSax& Localisateur) = 0;
  virtual void startDocument() = 0;
  virtual void endDocument() = 0;
  virtual void startPrefixMapping(std::string_view Prefixe, std::string_view Uri) = 0;
  virtual void endPrefixMapping(std::string_view Prefixe) = 0;
  // localName has no prefix; qName is "prefix:localName" or localName.
  virtual void startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                            const TAttributsSax& Attributs) = 0;
  virtual void endElement(std::string_view uri, std::string_view localName, std::string_view qName) = 0;
  virtual void characters(std::string_view Texte) = 0;
  virtual void ignorableWhitespace(std::string_view Texte) = 0;
  virtual void processingInstruction(std::string_view Cible, std::string_view Donnees) = 0;
  virtual void skippedEntity(std::string_view Nom) = 0;
};

struct IErrorHandler : virtual IInterface {
  static constexpr TGUID IID = "{0B7F3C2E-91A4-4D6B-8E25-4A1C9D3E7B21}"_guid;
  virtual void warning(const ESAXParseException& Erreur) = 0;
  virtual void error(const ESAXParseException& Erreur) = 0;
  // The document cannot be read; the reader raises the exception afterwards.
  virtual void fatalError(const ESAXParseException& Erreur) = 0;
};

// A SAX reader. The handlers it is given are counted until replaced.
struct IXMLReader : virtual IInterface {
  static constexpr TGUID IID = "{9C41E6A8-2B7D-4F03-A5C6-1E8B3D7F4A32}"_guid;
  virtual IContentHandler* getContentHandler() = 0;
  virtual void setContentHandler(IContentHandler* Gestionnaire) = 0;
  virtual IErrorHandler* getErrorHandler() = 0;
  virtual void setErrorHandler(IErrorHandler* Gestionnaire) = 0;
  // Reads the file, sending its events to the content handler. True when it
  // was read to its end, false when a handler stopped it with the silent
  // abort. A document that cannot be read (missing file, not well-formed,
  // refused) goes to the error handler's fatalError, then raises
  // ESAXParseException; any other exception of a handler goes on.
  virtual bool parse(const std::string& NomFichier) = 0;
  // The same from the stream's position to its end.
  virtual bool parse(TStream& Flux, const std::string& NomSource) = 0;
};

// The base of every content handler of the system: it follows the depth of
// the element being read. Handlers that override startElement or
// endElement call the inherited one.
class TTraitementSax : public TObjetInterfacable, public virtual IContentHandler {
  GRD_CLASSE(TTraitementSax, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IContentHandler)
 public:
  // Freed by its owner unless DetruireSurDerniereReference.
  explicit TTraitementSax(bool DetruireSurDerniereReference = false)
      : TObjetInterfacable(nullptr, DetruireSurDerniereReference) {}

  void setDocumentLocator(const TLocalisateurSax& Localisateur) override;
  void startDocument() override;
  void endDocument() override;
  void startPrefixMapping(std::string_view Prefixe, std::string_view Uri) override;
  void endPrefixMapping(std::string_view Prefixe) override;
  // Profondeur + 1.
  void startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                    const TAttributsSax& Attributs) override;
  // Profondeur - 1.
  void endElement(std::string_view uri, std::string_view localName, std::string_view qName) override;
  void characters(std::string_view Texte) override;
  void ignorableWhitespace(std::string_view Texte) override;
  void processingInstruction(std::string_view Cible, std::string_view Donnees) override;
  void skippedEntity(std::string_view Nom) override;

  Integer GetProfondeur() const { return Profondeur; }

 protected:
  Integer Profondeur = 0;
};

// Counts the nodes of a document: each element and each of its attributes.
class TCompteurNoeuds : public TTraitementSax {
  GRD_CLASSE(TCompteurNoeuds, TTraitementSax)
 public:
  using TTraitementSax::TTraitementSax;
  void startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                    const TAttributsSax& Attributs) override;
  Integer GetTotal() const { return Total; }

 private:
  Integer Total = 0;
};

// Keeps the local name of the first element, then stops the parse with the
// silent abort: the rest of the file is never read.
class TTrouveNoeudRacine : public TTraitementSax {
  GRD_CLASSE(TTrouveNoeudRacine, TTraitementSax)
 public:
  using TTraitementSax::TTraitementSax;
  void startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                    const TAttributsSax& Attributs) override;
  const std::string& GetNomRacine() const { return NomRacine; }

 private:
  std::string NomRacine;
};

// Keeps a copy of the last fatal parse error, for the owner to report once
// the parse has failed. Warnings and errors are ignored.
class TGestionnaireErreurSax : public TObjetInterfacable, public virtual IErrorHandler {
  GRD_CLASSE(TGestionnaireErreurSax, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IErrorHandler)
 public:
  explicit TGestionnaireErreurSax(bool DetruireSurDerniereReference = false)
      : TObjetInterfacable(nullptr, DetruireSurDerniereReference) {}

  void warning(const ESAXParseException& Erreur) override;
  void error(const ESAXParseException& Erreur) override;
  void fatalError(const ESAXParseException& Erreur) override;

  // The copy of the last fatal error; null until one came. Owned.
  const ESAXParseException* GetErreur() const { return Erreur.get(); }

 private:
  Possede<ESAXParseException> Erreur;
};

// ---- The registry of SAX vendors: named reader factories.

class TSAXVendor : public TObject {
  GRD_CLASSE(TSAXVendor, TObject)
 public:
  // The name the vendor is looked up by.
  virtual std::string Description() const = 0;
  // A new reader, counted by the caller.
  virtual IPtr<IXMLReader> XMLReader() = 0;
};

// Lists a vendor (weak: its owner unregisters it before freeing it).
void RegisterSAXVendor(TSAXVendor* Vendeur);
void UnRegisterSAXVendor(TSAXVendor* Vendeur);
// The first registered vendor of that description (exact comparison);
// raises ESAXException when none is.
TSAXVendor* GetSAXVendor(std::string_view Description);
// The name of the vendor used when a caller names none; empty at first.
std::string GetDefaultSAXVendor();
void SetDefaultSAXVendor(std::string_view Description);

// The readers of the four MSXML versions, in registration order; index 3
// ("MSXML_OTHER") is the version-independent reader.
inline constexpr Integer NombreVersionsMsXml = 4;
struct TVersionMsXml {
  std::string_view Nom;
  TGUID ClasseLecteur;
};
inline constexpr TVersionMsXml VersionsMsXml[NombreVersionsMsXml] = {
    {"MSXML30", "{3124C396-FB13-4836-A6AD-1317F1713688}"_guid},
    {"MSXML40", "{7C6E29BC-8B8B-4C3D-859E-AF6CD158BE0F}"_guid},
    {"MSXML60", "{88D96A0C-F192-11D4-A65F-0040963251E5}"_guid},
    {"MSXML_OTHER", "{079AA557-4A18-424A-8EEE-E39F0A8D41B9}"_guid},
};

// Whether the reader of a version (its index and class identifier) is
// installed. Every version is read by libxml2 here, so by default versions
// 0 to 2 all answer yes; a test sets its own.
using TDetecteurVersionMsXml = std::function<bool(Integer Index, const TGUID& ClasseLecteur)>;
// An empty function puts the default back. Read by each new registration.
void DefinirDetecteurVersionMsXml(TDetecteurVersionMsXml Detecteur);

// The vendor of one MSXML version; its readers are libxml2 readers.
class TSAXMSXMLVendor : public TSAXVendor {
  GRD_CLASSE(TSAXMSXMLVendor, TSAXVendor)
 public:
  explicit TSAXMSXMLVendor(Integer Index) : Index(Index) {}
  std::string Description() const override;
  IPtr<IXMLReader> XMLReader() override;
  Integer GetIndex() const { return Index; }

 private:
  Integer Index = 0;
};

// "MSXML": the highest version installed, whatever it is.
class TVendeurMSXMLGenerique : public TSAXVendor {
  GRD_CLASSE(TVendeurMSXMLGenerique, TSAXVendor)
 public:
  explicit TVendeurMSXMLGenerique(TSAXMSXMLVendor* LeVendeur) : Vendeur(LeVendeur) {}
  // "MSXML".
  std::string Description() const override;
  // Vendeur's reader.
  IPtr<IXMLReader> XMLReader() override;
  TSAXMSXMLVendor* GetVendeur() const { return Vendeur; }

 private:
  TSAXMSXMLVendor* Vendeur = nullptr;  // weak: owned by the registration
};

// Registers a vendor for each installed version (index 3 only when none of
// 0 to 2 is), and the generic vendor standing for the last one registered;
// unregisters and frees them all when freed.
class TEnregistrementVendeursMsXml : public TObject {
  GRD_CLASSE(TEnregistrementVendeursMsXml, TObject)
 public:
  TEnregistrementVendeursMsXml() = default;
  ~TEnregistrementVendeursMsXml() override;
  TEnregistrementVendeursMsXml(const TEnregistrementVendeursMsXml&) = delete;
  TEnregistrementVendeursMsXml& operator=(const TEnregistrementVendeursMsXml&) = delete;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  // The description of the version the generic vendor stands for
  // ("MSXML60"); empty when none is installed.
  std::string NomVendeurParDefaut() const;
  // Null when that version is not registered.
  TSAXMSXMLVendor* GetVendeur(Integer Index) const;
  TVendeurMSXMLGenerique* GetGenerique() const { return Generique; }

 private:
  void Desinscrire();
  TSAXMSXMLVendor* Vendeurs[NombreVersionsMsXml] = {};  // owned
  TVendeurMSXMLGenerique* Generique = nullptr;          // owned
};

// The process-wide registration; null before InitialiserModuleTraitementSax
// and after FinaliserModuleTraitementSax.
TEnregistrementVendeursMsXml* EnregistrementVendeursMsXml();

class TUtilitairesSAX : public TClasseNonInstanciable {
 public:
  // A new reader of the named vendor. An unregistered vendor gives a null
  // reader and Erreur "<NomVendeur> n'est pas installé"; Erreur is empty
  // otherwise.
  static void LecteurSax(std::string_view NomVendeur, std::string& Erreur, IPtr<IXMLReader>& Lecteur);
  // The local name of the first element of the file, read with Lecteur or,
  // without one, with a reader of "MSXML". NomRacine is empty when the file
  // is unreadable, not well-formed before its first element, or has no
  // element; Erreur is set only when no reader could be had. Lecteur is
  // left without handlers.
  static void TrouverRacine(const std::string& NomFichier, std::string& Erreur, std::string& NomRacine,
                            IXMLReader* Lecteur = nullptr);
};

// Unit start-up: the process-wide registration, and the default vendor
// name when none was set. Both may be called more than once.
void InitialiserModuleTraitementSax();
void FinaliserModuleTraitementSax();

}  // namespace grd

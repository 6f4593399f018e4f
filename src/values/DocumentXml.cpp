#include "values/DocumentXml.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>

#include "platform/Chaines.h"
#include "platform/Flux.h"
#include "platform/Format.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(EExceptionXml)

// What a parse records from inside libxml2's callbacks: C callbacks must not
// throw, so faults are recorded, the parser stopped, and the error raised
// once libxml2 has returned.
struct TEtatAnalyse {
  xmlParserCtxtPtr Contexte = nullptr;
  std::string EntiteRefusee;
  bool Refuse = false;
};

namespace {

// Never loads anything: no DTD, no external entity, no file, no network.
xmlParserInputPtr RefuserEntiteExterne(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
std::string ChaineXml(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }
std::string_view Vue(const xmlChar* s) { return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view(); }
std::string Nul(std::string_view s) { return std::string(s); }  // a NUL-terminated copy for libxml2

// Options of every parse: no network, no entity substitution, no DTD loaded.
constexpr int OptionsBase = XML_PARSE_NONET;


// Counts the attributes of each start tag in the bytes before the parser
// sees them: libxml2 checks the attributes of a tag for duplicates two by
// two, so a tag with very many of them costs quadratic time (100,000 take
// half a minute) before any callback runs. The scan follows the markup that
// can hold a "<", "=" or quote of its own (comments, CDATA sections,
// processing instructions, the document type and its internal subset,
// quoted values) and counts the "=" between the quotes of a start tag: one
// per attribute in a well-formed tag. It reads code units of one, two or
// four bytes, as the first bytes of the document show (UTF-16 and UCS-4
// without or with a byte order mark); only ASCII units matter to it.
class TCompteurAttributsXml {
 public:
  // False once a start tag went over NombreMaxAttributsXml.
  bool Avancer(std::string_view Octets) {
    for (char c : Octets) {
      if (Largeur == 0) {
        Debut.push_back(static_cast<unsigned char>(c));
        if (Debut.size() == 4) {
          DeterminerLargeur();
          for (unsigned char b : std::exchange(Debut, {}))
            if (!Octet(b)) return false;
        }
        continue;
      }
      if (!Octet(static_cast<unsigned char>(c))) return false;
    }
    return true;
  }
  // The end of the document: a start shorter than four bytes.
  bool Terminer() {
    if (Largeur != 0) return true;
    Largeur = 1;
    for (unsigned char b : std::exchange(Debut, {}))
      if (!Unite(b)) return false;
    return true;
  }
  int Ligne() const { return FLigne; }

 private:
  enum class TEtat {
    Texte, Chevron, Balise, BaliseValeur, BaliseFin, Exclamation, Commentaire, CData, Instruction, Declaration,
    DeclarationValeur, SousEnsemble, SousEnsembleChevron, SousEnsembleDeclaration, SousEnsembleValeur,
    SousEnsembleCommentaire, SousEnsembleInstruction
  };

  void DeterminerLargeur() {
    const auto& d = Debut;
    if (d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == '<') {
      Largeur = 4, GrandBout = true;
    } else if (d[0] == '<' && d[1] == 0 && d[2] == 0 && d[3] == 0) {
      Largeur = 4, GrandBout = false;
    } else if ((d[0] == 0xFE && d[1] == 0xFF) || (d[0] == 0 && d[1] == '<')) {
      Largeur = 2, GrandBout = true;
    } else if ((d[0] == 0xFF && d[1] == 0xFE) || (d[0] == '<' && d[1] == 0)) {
      Largeur = 2, GrandBout = false;
    } else {
      Largeur = 1;
    }
  }
  bool Octet(unsigned char b) {
    if (Largeur == 1) return Unite(b);
    const int Rang = Recus++;
    Courante = GrandBout ? (Courante << 8) | b : Courante | (static_cast<std::uint32_t>(b) << (8 * Rang));
    if (Recus < Largeur) return true;
    const std::uint32_t u = Courante;
    Courante = 0;
    Recus = 0;
    return Unite(u);
  }
  // Follows a terminator across the pieces: "-->", "]]>" and "?>" are one
  // character repeated, then ">", so a mismatch starts over at 0 or 1.
  bool Fin(std::uint32_t u, std::string_view Terminateur) {
    const std::size_t Dernier = Terminateur.size() - 1;
    if (Suivi == Dernier && u == '>') {
      Suivi = 0;
      return true;
    }
    if (u == static_cast<unsigned char>(Terminateur[0]))
      Suivi = std::min(Suivi + 1, Dernier);
    else
      Suivi = 0;
    return false;
  }
  static bool Blanc(std::uint32_t u) { return u == ' ' || u == '\t' || u == '\r' || u == '\n'; }
  static bool Guillemet(std::uint32_t u) { return u == '"' || u == '\''; }

  bool Unite(std::uint32_t u) {
    if (u == '\n') ++FLigne;
    switch (Etat) {
      case TEtat::Texte:
        if (u == '<') Etat = TEtat::Chevron;
        break;
      case TEtat::Chevron:
        if (u == '!') {
          Etat = TEtat::Exclamation;
          Prefixe.clear();
        } else if (u == '?') {
          Etat = TEtat::Instruction;
          Suivi = 0;
        } else if (u == '/') {
          Etat = TEtat::BaliseFin;
        } else {
          Etat = TEtat::Balise;
          Attributs = 0;
        }
        break;
      case TEtat::Balise:
        if (Guillemet(u)) {
          Etat = TEtat::BaliseValeur;
          Quote = u;
        } else if (u == '=') {
          if (++Attributs > NombreMaxAttributsXml) return false;
        } else if (u == '>') {
          Etat = TEtat::Texte;
        }
        break;
      case TEtat::BaliseValeur:
        if (u == Quote) Etat = TEtat::Balise;
        break;
      case TEtat::BaliseFin:
        if (u == '>') Etat = TEtat::Texte;
        break;
      case TEtat::Exclamation:
        // "<!--", "<![CDATA[" or a declaration (the document type).
        Prefixe.push_back(u < 0x80 ? static_cast<char>(u) : '?');
        if (Prefixe == "--") {
          Etat = TEtat::Commentaire;
          Suivi = 0;
        } else if (Prefixe == "[CDATA[") {
          Etat = TEtat::CData;
          Suivi = 0;
        } else if (!std::string_view("--").starts_with(Prefixe) && !std::string_view("[CDATA[").starts_with(Prefixe)) {
          Etat = TEtat::Declaration;
          return Unite2(u);
        }
        break;
      case TEtat::Commentaire:
        if (Fin(u, "-->")) Etat = TEtat::Texte;
        break;
      case TEtat::CData:
        if (Fin(u, "]]>")) Etat = TEtat::Texte;
        break;
      case TEtat::Instruction:
        if (Fin(u, "?>")) Etat = TEtat::Texte;
        break;
      default:
        return Unite2(u);
    }
    return true;
  }
  // The document type and its internal subset.
  bool Unite2(std::uint32_t u) {
    switch (Etat) {
      case TEtat::Declaration:
        if (Guillemet(u)) {
          Etat = TEtat::DeclarationValeur;
          Quote = u;
        } else if (u == '[') {
          Etat = TEtat::SousEnsemble;
        } else if (u == '>') {
          Etat = TEtat::Texte;
        }
        break;
      case TEtat::DeclarationValeur:
        if (u == Quote) Etat = TEtat::Declaration;
        break;
      case TEtat::SousEnsemble:
        if (u == '<')
          Etat = TEtat::SousEnsembleChevron, Prefixe.clear();
        else if (u == ']')
          Etat = TEtat::Declaration;  // then up to its ">"
        else if (Guillemet(u))
          Etat = TEtat::SousEnsembleValeur, Quote = u, Retour = TEtat::SousEnsemble;
        break;
      case TEtat::SousEnsembleChevron:
        if (u == '?') {
          Etat = TEtat::SousEnsembleInstruction;
          Suivi = 0;
          break;
        }
        Prefixe.push_back(u < 0x80 ? static_cast<char>(u) : '?');
        if (Prefixe == "!--") {
          Etat = TEtat::SousEnsembleCommentaire;
          Suivi = 0;
        } else if (!std::string_view("!--").starts_with(Prefixe)) {
          Etat = TEtat::SousEnsembleDeclaration;
          NomLu = false;
        }
        break;
      case TEtat::SousEnsembleDeclaration:
        // The declaration's keyword first ("!ATTLIST" declares attributes
        // with default values that the parser adds to the elements).
        if (!NomLu) {
          if (!Blanc(u) && !Guillemet(u) && u != '>') {
            if (Prefixe.size() < 16) Prefixe.push_back(u < 0x80 ? static_cast<char>(u) : '?');
            break;
          }
          NomLu = true;
          ListeAttributs = Prefixe == "!ATTLIST";
        }
        // One attribute definition per default: a quoted value, #REQUIRED
        // or #IMPLIED; all of them count against the same ceiling.
        if (ListeAttributs && (Guillemet(u) || (Diese && (u == 'R' || u == 'I'))))
          if (++Definitions > NombreMaxAttributsXml) return false;
        Diese = u == '#';
        if (Guillemet(u))
          Etat = TEtat::SousEnsembleValeur, Quote = u, Retour = TEtat::SousEnsembleDeclaration;
        else if (u == '>')
          Etat = TEtat::SousEnsemble;
        break;
      case TEtat::SousEnsembleValeur:
        if (u == Quote) Etat = Retour;
        break;
      case TEtat::SousEnsembleCommentaire:
        if (Fin(u, "-->")) Etat = TEtat::SousEnsemble;
        break;
      case TEtat::SousEnsembleInstruction:
        if (Fin(u, "?>")) Etat = TEtat::SousEnsemble;
        break;
      default:
        break;
    }
    return true;
  }

  int Largeur = 0;  // 0 until the first four bytes are in
  bool GrandBout = false;
  std::vector<unsigned char> Debut;
  std::uint32_t Courante = 0;
  int Recus = 0;
  TEtat Etat = TEtat::Texte;
  TEtat Retour = TEtat::SousEnsemble;
  std::uint32_t Quote = 0;
  std::size_t Suivi = 0;
  std::string Prefixe;
  int Attributs = 0;
  bool NomLu = false;
  bool ListeAttributs = false;
  bool Diese = false;
  int Definitions = 0;
  int FLigne = 1;
};

EExceptionXml ErreurTropDAttributs(int Ligne, const std::string& NomSource) {
  EExceptionXml Erreur;
  Erreur.Raison = Format("Trop d'attributs dans un élément (plus de %d)", {NombreMaxAttributsXml});
  Erreur.Ligne = Ligne;
  Erreur.Message = (NomSource.empty() ? std::string() : NomSource + " : ") +
                   Format("XML incorrect (ligne %d) : %s", {Erreur.Ligne, Erreur.Raison});
  return Erreur;
}

// The parse running on this thread (a handler may start another one, which
// puts the previous one back when it ends).
thread_local TEtatAnalyse* EtatCourant = nullptr;

struct TParseCourant {
  TEtatAnalyse* Precedent;
  explicit TParseCourant(TEtatAnalyse* Etat) : Precedent(std::exchange(EtatCourant, Etat)) {}
  ~TParseCourant() { EtatCourant = Precedent; }
  TParseCourant(const TParseCourant&) = delete;
  TParseCourant& operator=(const TParseCourant&) = delete;
};

void StopperSurEntite(TEtatAnalyse& Etat, const xmlChar* Nom) {
  if (!Etat.Refuse) {
    Etat.Refuse = true;
    Etat.EntiteRefusee = ChaineXml(Nom);
  }
  xmlStopParser(Etat.Contexte);
}

// Errors are read from the context afterwards, not printed.
void IgnorerErreur(void*, xmlErrorPtr) {}

// The exception of a document that could not be read, with where and why.
EExceptionXml ErreurAnalyse(const TEtatAnalyse& Etat, xmlParserCtxtPtr Contexte, const std::string& NomSource) {
  const std::string Source = NomSource.empty() ? std::string() : NomSource + " : ";
  const xmlError* e = Contexte ? xmlCtxtGetLastError(Contexte) : nullptr;
  EExceptionXml Erreur;
  if (Etat.Refuse) {
    Erreur.Raison = Format("Déclaration d'entité refusée (%s) : les documents XML ne peuvent pas déclarer d'entités",
                           {Etat.EntiteRefusee});
    Erreur.Ligne = Contexte ? xmlSAX2GetLineNumber(Contexte) : 0;
    Erreur.Message = Source + Erreur.Raison;
  } else if (e && e->message) {
    Erreur.Raison = Trim(e->message);
    Erreur.Ligne = e->line;
    Erreur.Code = e->code;
    Erreur.Message = Source + Format("XML incorrect (ligne %d) : %s", {e->line, Erreur.Raison});
  } else {
    Erreur.Raison = "XML incorrect";
    Erreur.Message = Source + Erreur.Raison;
  }
  return Erreur;
}

// The DOM name of a node that is not an element.
std::string NomDom(xmlNodePtr n) {
  switch (n->type) {
    case XML_ELEMENT_NODE:
      return ChaineXml(n->name);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
      return "#document";
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_ATTRIBUTE_NODE:
      return ChaineXml(n->name);
    default:
      return "#" + std::to_string(static_cast<int>(n->type));
  }
}

// Text and CDATA of a node list, recursively; entity references skipped.
void AjouterTexte(xmlNodePtr n, std::string& r) {
  for (; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content) r += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE) {
      AjouterTexte(n->children, r);
    }
  }
}

struct TLibererXml {
  void operator()(xmlChar* p) const { xmlFree(p); }
};

}  // namespace

void ProtegerAnalyseurXml() {
  static std::once_flag Fait;
  std::call_once(Fait, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuserEntiteExterne);
  });
}

// ---- TNoeudXml

TTypeNoeudXml TNoeudXml::Type() const {
  if (!FNoeud) return TTypeNoeudXml::Aucun;
  switch (FNoeud->type) {
    case XML_ELEMENT_NODE:
      return TTypeNoeudXml::Element;
    case XML_TEXT_NODE:
      return TTypeNoeudXml::Texte;
    case XML_CDATA_SECTION_NODE:
      return TTypeNoeudXml::CData;
    case XML_COMMENT_NODE:
      return TTypeNoeudXml::Commentaire;
    case XML_PI_NODE:
      return TTypeNoeudXml::Instruction;
    case XML_ENTITY_REF_NODE:
      return TTypeNoeudXml::ReferenceEntite;
    default:
      return TTypeNoeudXml::Autre;
  }
}

std::string TNoeudXml::Nom() const { return FNoeud ? NomDom(FNoeud) : std::string(); }

std::string TNoeudXml::EspaceDeNoms() const {
  return FNoeud && FNoeud->type == XML_ELEMENT_NODE && FNoeud->ns ? ChaineXml(FNoeud->ns->href) : std::string();
}

int TNoeudXml::Ligne() const { return FNoeud ? static_cast<int>(xmlGetLineNo(FNoeud)) : 0; }

TNoeudXml TNoeudXml::Parent() const {
  if (!FNoeud || !FNoeud->parent || FNoeud->parent->type == XML_DOCUMENT_NODE) return TNoeudXml();
  return TNoeudXml(FNoeud->parent);
}
TNoeudXml TNoeudXml::PremierEnfant() const { return TNoeudXml(FNoeud ? FNoeud->children : nullptr); }
TNoeudXml TNoeudXml::Suivant() const { return TNoeudXml(FNoeud ? FNoeud->next : nullptr); }

std::vector<TNoeudXml> TNoeudXml::Enfants() const {
  std::vector<TNoeudXml> r;
  if (FNoeud)
    for (xmlNodePtr n = FNoeud->children; n; n = n->next) r.emplace_back(n);
  return r;
}

std::vector<TNoeudXml> TNoeudXml::ElementsEnfants(std::string_view Nom) const {
  std::vector<TNoeudXml> r;
  if (FNoeud)
    for (xmlNodePtr n = FNoeud->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && (Nom.empty() || Vue(n->name) == Nom)) r.emplace_back(n);
  return r;
}

TNoeudXml TNoeudXml::PremierElement(std::string_view Nom) const {
  if (FNoeud)
    for (xmlNodePtr n = FNoeud->children; n; n = n->next)
      if (n->type == XML_ELEMENT_NODE && (Nom.empty() || Vue(n->name) == Nom)) return TNoeudXml(n);
  return TNoeudXml();
}

namespace {
xmlAttrPtr TrouverAttribut(xmlNodePtr n, std::string_view Nom) {
  if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttrPtr a = n->properties; a; a = a->next)
    if (Vue(a->name) == Nom) return a;
  return nullptr;
}
std::string ValeurAttribut(xmlAttrPtr a) {
  std::string r;
  AjouterTexte(a->children, r);
  return r;
}
}  // namespace

bool TNoeudXml::AAttribut(std::string_view Nom) const { return TrouverAttribut(FNoeud, Nom) != nullptr; }

std::optional<std::string> TNoeudXml::Attribut(std::string_view Nom) const {
  xmlAttrPtr a = TrouverAttribut(FNoeud, Nom);
  if (!a) return std::nullopt;
  return ValeurAttribut(a);
}

std::string TNoeudXml::Attribut(std::string_view Nom, std::string_view Defaut) const {
  xmlAttrPtr a = TrouverAttribut(FNoeud, Nom);
  return a ? ValeurAttribut(a) : std::string(Defaut);
}

std::vector<std::pair<std::string, std::string>> TNoeudXml::Attributs() const {
  std::vector<std::pair<std::string, std::string>> r;
  if (FNoeud && FNoeud->type == XML_ELEMENT_NODE)
    for (xmlAttrPtr a = FNoeud->properties; a; a = a->next) r.emplace_back(ChaineXml(a->name), ValeurAttribut(a));
  return r;
}

void TNoeudXml::DefinirAttribut(std::string_view Nom, std::string_view Valeur) {
  if (!FNoeud || FNoeud->type != XML_ELEMENT_NODE) throw EExceptionXml("Attribut sur un nœud qui n'est pas un élément");
  // xmlSetProp keeps the value as it is (no entity parsing).
  if (!xmlSetProp(FNoeud, X(Nul(Nom).c_str()), X(Nul(Valeur).c_str())))
    throw EExceptionXml(Format("Attribut XML incorrect : %s", {Nom}));
}

std::string TNoeudXml::Texte() const {
  std::string r;
  if (!FNoeud) return r;
  if (FNoeud->type == XML_TEXT_NODE || FNoeud->type == XML_CDATA_SECTION_NODE || FNoeud->type == XML_COMMENT_NODE) {
    if (FNoeud->content) r = reinterpret_cast<const char*>(FNoeud->content);
    return r;
  }
  AjouterTexte(FNoeud->children, r);
  return r;
}

void TNoeudXml::DefinirTexte(std::string_view Texte) {
  if (!FNoeud || FNoeud->type != XML_ELEMENT_NODE) throw EExceptionXml("Texte sur un nœud qui n'est pas un élément");
  while (xmlNodePtr n = FNoeud->children) {
    xmlUnlinkNode(n);
    xmlFreeNode(n);
  }
  if (Texte.empty()) return;
  xmlNodePtr t = xmlNewDocTextLen(FNoeud->doc, X(Texte.data()), static_cast<int>(Texte.size()));
  if (!t || !xmlAddChild(FNoeud, t)) {
    if (t) xmlFreeNode(t);
    throw EExceptionXml("Texte XML impossible à ajouter");
  }
}

TNoeudXml TNoeudXml::AjouterElement(std::string_view Nom) {
  if (!FNoeud) throw EExceptionXml("Élément ajouté à un nœud nul");
  if (xmlValidateNCName(X(Nul(Nom).c_str()), 0) != 0 && xmlValidateQName(X(Nul(Nom).c_str()), 0) != 0)
    throw EExceptionXml(Format("Nom d'élément XML incorrect : %s", {Nom}));
  xmlNodePtr e = xmlNewDocNode(FNoeud->doc, nullptr, X(Nul(Nom).c_str()), nullptr);
  if (!e || !xmlAddChild(FNoeud, e)) {
    if (e) xmlFreeNode(e);
    throw EExceptionXml(Format("Élément XML impossible à ajouter : %s", {Nom}));
  }
  return TNoeudXml(e);
}

void TNoeudXml::Supprimer() {
  if (!FNoeud) return;
  xmlUnlinkNode(FNoeud);
  xmlFreeNode(FNoeud);
  FNoeud = nullptr;
}

// ---- TDocumentXml

TDocumentXml::~TDocumentXml() {
  if (FDocument) xmlFreeDoc(FDocument);
}

TDocumentXml::TDocumentXml(TDocumentXml&& Autre) noexcept : FDocument(std::exchange(Autre.FDocument, nullptr)) {}

TDocumentXml& TDocumentXml::operator=(TDocumentXml&& Autre) noexcept {
  if (this != &Autre) {
    if (FDocument) xmlFreeDoc(FDocument);
    FDocument = std::exchange(Autre.FDocument, nullptr);
  }
  return *this;
}

TDocumentXml TDocumentXml::Nouveau(std::string_view NomRacine) {
  ProtegerAnalyseurXml();
  TDocumentXml Document(xmlNewDoc(X("1.0")));
  if (!Document.FDocument) throw EExceptionXml("Document XML impossible à créer");
  if (xmlValidateNCName(X(Nul(NomRacine).c_str()), 0) != 0 && xmlValidateQName(X(Nul(NomRacine).c_str()), 0) != 0)
    throw EExceptionXml(Format("Nom d'élément XML incorrect : %s", {NomRacine}));
  xmlNodePtr Racine = xmlNewDocNode(Document.FDocument, nullptr, X(Nul(NomRacine).c_str()), nullptr);
  if (!Racine) throw EExceptionXml("Document XML impossible à créer");
  xmlDocSetRootElement(Document.FDocument, Racine);
  return Document;
}

namespace {

void DeclarationEntite(void* Contexte, const xmlChar* Nom, int, const xmlChar*, const xmlChar*, xmlChar*) {
  if (EtatCourant)
    StopperSurEntite(*EtatCourant, Nom);
  else
    xmlStopParser(static_cast<xmlParserCtxtPtr>(Contexte));
}
void DeclarationEntiteNonAnalysee(void* Contexte, const xmlChar* Nom, const xmlChar*, const xmlChar*, const xmlChar*) {
  DeclarationEntite(Contexte, Nom, 0, nullptr, nullptr, nullptr);
}

}  // namespace

TDocumentXml TDocumentXml::Analyser(std::string_view Octets, const TOptionsLectureXml& Options) {
  ProtegerAnalyseurXml();
  if (Octets.size() > static_cast<std::size_t>(INT32_MAX)) throw EExceptionXml("Document XML trop grand");
  if (TCompteurAttributsXml Compteur; !Compteur.Avancer(Octets) || !Compteur.Terminer())
    throw ErreurTropDAttributs(Compteur.Ligne(), Options.NomSource);
  xmlParserCtxtPtr Contexte = xmlNewParserCtxt();
  if (!Contexte) throw EExceptionXml("Analyseur XML indisponible");
  TEtatAnalyse Etat;
  Etat.Contexte = Contexte;
  TParseCourant Courant(&Etat);
  Contexte->sax->entityDecl = DeclarationEntite;
  Contexte->sax->unparsedEntityDecl = DeclarationEntiteNonAnalysee;
  Contexte->sax->serror = IgnorerErreur;
  int o = OptionsBase;
  if (Options.IgnorerBlancs) o |= XML_PARSE_NOBLANKS;
  xmlDocPtr Doc = xmlCtxtReadMemory(Contexte, Octets.data(), static_cast<int>(Octets.size()),
                                    Options.NomSource.empty() ? nullptr : Options.NomSource.c_str(), nullptr, o);
  if (Doc && (Etat.Refuse || !Contexte->wellFormed || !xmlDocGetRootElement(Doc))) {
    xmlFreeDoc(Doc);
    Doc = nullptr;
  }
  if (!Doc) {
    EExceptionXml Erreur = ErreurAnalyse(Etat, Contexte, Options.NomSource);
    xmlFreeParserCtxt(Contexte);
    throw Erreur;
  }
  xmlFreeParserCtxt(Contexte);
  return TDocumentXml(Doc);
}

TDocumentXml TDocumentXml::LireFichier(const std::string& Chemin, const TOptionsLectureXml& Options) {
  TFileStream Flux(Chemin, TModeFichier::LectureSeule);
  TOptionsLectureXml o = Options;
  if (o.NomSource.empty()) o.NomSource = Chemin;
  return Analyser(Flux.LireTout(), o);
}

TNoeudXml TDocumentXml::Racine() const { return TNoeudXml(FDocument ? xmlDocGetRootElement(FDocument) : nullptr); }

std::string TDocumentXml::VersTexte(bool Indenter, std::string_view Encodage) const {
  if (!FDocument) throw EExceptionXml("Document XML vide");
  // An unknown encoding is refused here, before libxml2 prints about it.
  if (xmlCharEncodingHandlerPtr h = xmlFindCharEncodingHandler(Nul(Encodage).c_str()))
    xmlCharEncCloseFunc(h);
  else
    throw EExceptionXml(Format("Encodage XML inconnu : %s", {Encodage}));
  xmlChar* Tampon = nullptr;
  int Taille = 0;
  xmlDocDumpFormatMemoryEnc(FDocument, &Tampon, &Taille, Nul(Encodage).c_str(), Indenter ? 1 : 0);
  std::unique_ptr<xmlChar, TLibererXml> Garde(Tampon);
  if (!Tampon || Taille < 0) throw EExceptionXml(Format("Encodage XML inconnu : %s", {Encodage}));
  return std::string(reinterpret_cast<const char*>(Tampon), static_cast<std::size_t>(Taille));
}

void TDocumentXml::Enregistrer(const std::string& Chemin, bool Indenter, std::string_view Encodage) const {
  const std::string Octets = VersTexte(Indenter, Encodage);
  if (!RemplacerFichier(Chemin, Octets))
    throw EFCreateError(Format("Impossible de créer le fichier %s", {Chemin}));
}

std::vector<TNoeudXml> TDocumentXml::Selectionner(std::string_view Expression, TNoeudXml Contexte,
                                                  const std::vector<std::pair<std::string, std::string>>& EspacesDeNoms) const {
  std::vector<TNoeudXml> r;
  if (!FDocument) return r;
  xmlXPathContextPtr c = xmlXPathNewContext(FDocument);
  if (!c) throw EExceptionXml("XPath indisponible");
  c->error = IgnorerErreur;
  for (const auto& [Prefixe, Uri] : EspacesDeNoms) xmlXPathRegisterNs(c, X(Prefixe.c_str()), X(Uri.c_str()));
  c->node = Contexte ? Contexte.Natif() : reinterpret_cast<xmlNodePtr>(FDocument);
  xmlXPathObjectPtr Resultat = xmlXPathEvalExpression(X(Nul(Expression).c_str()), c);
  xmlXPathFreeContext(c);
  if (!Resultat) throw EExceptionXml(Format("Expression XPath incorrecte : %s", {Expression}));
  if (Resultat->type == XPATH_NODESET && Resultat->nodesetval)
    for (int i = 0; i < Resultat->nodesetval->nodeNr; ++i) r.emplace_back(Resultat->nodesetval->nodeTab[i]);
  xmlXPathFreeObject(Resultat);
  return r;
}

// ---- SAX2

void TGestionnaireSax::DebutElement(std::string_view, std::string_view, std::string_view, const std::vector<TAttributSax>&) {}
void TGestionnaireSax::FinElement(std::string_view, std::string_view, std::string_view) {}
void TGestionnaireSax::Caracteres(std::string_view) {}

void TGestionnaireSax::Arreter() {
  FArrete = true;
  if (FContexte) xmlStopParser(FContexte);
}

int TGestionnaireSax::Ligne() const { return FContexte ? xmlSAX2GetLineNumber(FContexte) : 0; }
int TGestionnaireSax::Colonne() const { return FContexte ? xmlSAX2GetColumnNumber(FContexte) : 0; }

struct TEtatAnalyseSax : TEtatAnalyse {
  TGestionnaireSax* Gestionnaire = nullptr;
  std::exception_ptr Exception;

  static void Attacher(TGestionnaireSax& g, xmlParserCtxtPtr c) {
    g.FContexte = c;
    g.FArrete = false;
  }
  static void Detacher(TGestionnaireSax& g) { g.FContexte = nullptr; }

  // Runs a handler's event; an exception is kept and stops the parser.
  template <class F>
  static void Appeler(void* Contexte, F&& Evenement) {
    auto* c = static_cast<xmlParserCtxtPtr>(Contexte);
    auto* Etat = static_cast<TEtatAnalyseSax*>(EtatCourant);
    if (!Etat) return;
    if (Etat->Exception || Etat->Gestionnaire->Arrete()) return;
    try {
      Evenement(*Etat->Gestionnaire);
    } catch (...) {
      Etat->Exception = std::current_exception();
      xmlStopParser(c);
    }
  }

  static void Debut(void* Contexte, const xmlChar* Nom, const xmlChar* Prefixe, const xmlChar* Uri, int, const xmlChar**,
                    int NombreAttributs, int, const xmlChar** Attributs) {
    Appeler(Contexte, [&](TGestionnaireSax& g) {
      std::vector<TAttributSax> a;
      a.reserve(static_cast<std::size_t>(NombreAttributs));
      // Five pointers per attribute: local name, prefix, URI, value, end.
      for (int i = 0; i < NombreAttributs; ++i) {
        const xmlChar** p = Attributs + 5 * i;
        // Without entity substitution libxml2 hands every "&" of a value
        // over as "&#38;" (entities being refused, nothing else is left).
        std::string Valeur = RemplacerTout(
            std::string_view(reinterpret_cast<const char*>(p[3]), static_cast<std::size_t>(p[4] - p[3])), "&#38;", "&");
        a.push_back(TAttributSax{Vue(p[0]), Vue(p[1]), Vue(p[2]), std::move(Valeur)});
      }
      g.DebutElement(Vue(Nom), Vue(Prefixe), Vue(Uri), a);
    });
  }
  static void Fin(void* Contexte, const xmlChar* Nom, const xmlChar* Prefixe, const xmlChar* Uri) {
    Appeler(Contexte, [&](TGestionnaireSax& g) { g.FinElement(Vue(Nom), Vue(Prefixe), Vue(Uri)); });
  }
  static void Caracteres(void* Contexte, const xmlChar* Texte, int Longueur) {
    Appeler(Contexte, [&](TGestionnaireSax& g) {
      g.Caracteres(std::string_view(reinterpret_cast<const char*>(Texte), static_cast<std::size_t>(Longueur)));
    });
  }
};

namespace {

// The parse of AnalyserSax, fed by Lire with pieces of the document until it
// answers an empty piece.
template <class FLire>
bool AnalyserSaxPar(FLire&& Lire, TGestionnaireSax& Gestionnaire, const std::string& NomSource) {
  ProtegerAnalyseurXml();
  xmlSAXHandler Sax{};
  Sax.initialized = XML_SAX2_MAGIC;
  Sax.startElementNs = TEtatAnalyseSax::Debut;
  Sax.endElementNs = TEtatAnalyseSax::Fin;
  Sax.characters = TEtatAnalyseSax::Caracteres;
  Sax.cdataBlock = TEtatAnalyseSax::Caracteres;
  Sax.entityDecl = DeclarationEntite;
  Sax.unparsedEntityDecl = DeclarationEntiteNonAnalysee;
  Sax.serror = IgnorerErreur;

  TEtatAnalyseSax Etat;
  Etat.Gestionnaire = &Gestionnaire;
  xmlParserCtxtPtr Contexte =
      xmlCreatePushParserCtxt(&Sax, nullptr, nullptr, 0, NomSource.empty() ? nullptr : NomSource.c_str());
  if (!Contexte) throw EExceptionXml("Analyseur XML indisponible");
  Etat.Contexte = Contexte;
  TParseCourant Courant(&Etat);
  Contexte->userData = Contexte;  // callbacks receive the context
  xmlCtxtUseOptions(Contexte, OptionsBase);
  TEtatAnalyseSax::Attacher(Gestionnaire, Contexte);

  struct TFin {
    xmlParserCtxtPtr c;
    TGestionnaireSax& g;
    ~TFin() {
      TEtatAnalyseSax::Detacher(g);
      if (c->myDoc) xmlFreeDoc(c->myDoc);
      xmlFreeParserCtxt(c);
    }
  } Fin{Contexte, Gestionnaire};

  TCompteurAttributsXml Compteur;
  for (;;) {
    std::string_view Morceau = Lire();
    const bool Dernier = Morceau.empty();
    if (!(Dernier ? Compteur.Terminer() : Compteur.Avancer(Morceau))) throw ErreurTropDAttributs(Compteur.Ligne(), NomSource);
    xmlParseChunk(Contexte, Morceau.data(), static_cast<int>(Morceau.size()), Dernier ? 1 : 0);
    if (Dernier || Etat.Exception || Etat.Refuse || Gestionnaire.Arrete() || Contexte->instate == XML_PARSER_EOF) break;
  }
  if (Etat.Exception) std::rethrow_exception(Etat.Exception);
  if (Gestionnaire.Arrete() && !Etat.Refuse) return false;
  if (Etat.Refuse || !Contexte->wellFormed) throw ErreurAnalyse(Etat, Contexte, NomSource);
  return true;
}

}  // namespace

bool AnalyserSax(std::string_view Octets, TGestionnaireSax& Gestionnaire, const std::string& NomSource) {
  // Handed over in pieces below 2 GiB, as libxml2 counts in int.
  constexpr std::size_t Piece = 1 << 20;
  std::size_t Position = 0;
  return AnalyserSaxPar(
      [&]() -> std::string_view {
        std::string_view m = Octets.substr(std::min(Position, Octets.size()), Piece);
        Position += m.size();
        return m;
      },
      Gestionnaire, NomSource);
}

bool AnalyserSax(TStream& Flux, TGestionnaireSax& Gestionnaire, const std::string& NomSource) {
  std::string Tampon(64 * 1024, '\0');
  return AnalyserSaxPar(
      [&]() -> std::string_view {
        Int64 n = Flux.Read(Tampon.data(), static_cast<Int64>(Tampon.size()));
        return std::string_view(Tampon.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
      },
      Gestionnaire, NomSource);
}

}  // namespace grd

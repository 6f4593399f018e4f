#include "values/TraitementSax.h"

#include <mutex>
#include <optional>
#include <utility>

#include "platform/Flux.h"
#include "platform/Format.h"
#include "values/HooksTraduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(ESAXException)
GRD_DEFINIR_CLASSE(ESAXParseException)
GRD_DEFINIR_CLASSE(TTraitementSax)
GRD_DEFINIR_CLASSE(TCompteurNoeuds)
GRD_DEFINIR_CLASSE(TTrouveNoeudRacine)
GRD_DEFINIR_CLASSE(TGestionnaireErreurSax)
GRD_DEFINIR_CLASSE(TSAXVendor)
GRD_DEFINIR_CLASSE(TSAXMSXMLVendor)
GRD_DEFINIR_CLASSE(TVendeurMSXMLGenerique)
GRD_DEFINIR_CLASSE(TEnregistrementVendeursMsXml)

// ---- Handlers

void TTraitementSax::setDocumentLocator(const TLocalisateurSax&) {}
void TTraitementSax::startDocument() {}
void TTraitementSax::endDocument() {}
void TTraitementSax::startPrefixMapping(std::string_view, std::string_view) {}
void TTraitementSax::endPrefixMapping(std::string_view) {}
void TTraitementSax::startElement(std::string_view, std::string_view, std::string_view, const TAttributsSax&) {
  ++Profondeur;
}
void TTraitementSax::endElement(std::string_view, std::string_view, std::string_view) { --Profondeur; }
void TTraitementSax::characters(std::string_view) {}
void TTraitementSax::ignorableWhitespace(std::string_view) {}
void TTraitementSax::processingInstruction(std::string_view, std::string_view) {}
void TTraitementSax::skippedEntity(std::string_view) {}

void TCompteurNoeuds::startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                                   const TAttributsSax& Attributs) {
  TTraitementSax::startElement(uri, localName, qName, Attributs);
  Total += 1 + static_cast<Integer>(Attributs.size());
}

void TTrouveNoeudRacine::startElement(std::string_view uri, std::string_view localName, std::string_view qName,
                                      const TAttributsSax& Attributs) {
  TTraitementSax::startElement(uri, localName, qName, Attributs);
  NomRacine = std::string(localName);
  Abort();
}

void TGestionnaireErreurSax::warning(const ESAXParseException&) {}
void TGestionnaireErreurSax::error(const ESAXParseException&) {}
void TGestionnaireErreurSax::fatalError(const ESAXParseException& LErreur) {
  Erreur.reset(Creer<ESAXParseException>(LErreur));
}

// ---- The reader

namespace {

// Turns the wrapper's events into the content handler's, and the silent
// abort of a handler into a quiet stop of libxml2: the exception never
// reaches the C code, which would not unwind.
class TPontSax : public TGestionnaireSax {
 public:
  TPontSax(IContentHandler* LeGestionnaire, std::string LaSource)
      : Gestionnaire(LeGestionnaire), Localisateur(*this, std::move(LaSource)) {}

  void DebutElement(std::string_view Nom, std::string_view Prefixe, std::string_view EspaceDeNoms,
                    const std::vector<TAttributSax>& Attributs) override {
    if (!Gestionnaire) return;
    const std::string NomQualifie = Prefixe.empty() ? std::string(Nom) : std::string(Prefixe) + ":" + std::string(Nom);
    Relayer([&] { Gestionnaire->startElement(EspaceDeNoms, Nom, NomQualifie, Attributs); });
  }
  void FinElement(std::string_view Nom, std::string_view Prefixe, std::string_view EspaceDeNoms) override {
    if (!Gestionnaire) return;
    const std::string NomQualifie = Prefixe.empty() ? std::string(Nom) : std::string(Prefixe) + ":" + std::string(Nom);
    Relayer([&] { Gestionnaire->endElement(EspaceDeNoms, Nom, NomQualifie); });
  }
  void Caracteres(std::string_view Texte) override {
    if (Gestionnaire) Relayer([&] { Gestionnaire->characters(Texte); });
  }

  // Runs an event; false when the handler asked for the silent abort.
  template <class F>
  bool Relayer(F&& Evenement) {
    try {
      Evenement();
      return true;
    } catch (const EAbort&) {
      Arreter();
      return false;
    }
  }

  class TLocalisateur : public TLocalisateurSax {
   public:
    TLocalisateur(const TPontSax& LePont, std::string LaSource) : Pont(LePont), Source(std::move(LaSource)) {}
    Integer Ligne() const override { return Pont.Ligne(); }
    Integer Colonne() const override { return Pont.Colonne(); }
    std::string IdentifiantSysteme() const override { return Source; }

   private:
    const TPontSax& Pont;
    std::string Source;
  };

  IContentHandler* Gestionnaire = nullptr;  // counted by the parse
  TLocalisateur Localisateur;
};

class TLecteurSax : public TObjetInterfacable, public virtual IXMLReader {
  GRD_CLASSE(TLecteurSax, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IXMLReader)
 public:
  TLecteurSax() : TObjetInterfacable(nullptr, true) {}

  IContentHandler* getContentHandler() override { return Contenu.get(); }
  void setContentHandler(IContentHandler* Gestionnaire) override { Contenu = Gestionnaire; }
  IErrorHandler* getErrorHandler() override { return Erreurs.get(); }
  void setErrorHandler(IErrorHandler* Gestionnaire) override { Erreurs = Gestionnaire; }

  bool parse(const std::string& NomFichier) override {
    std::optional<TFileStream> Flux;
    try {
      Flux.emplace(NomFichier, TModeFichier::LectureSeule);
    } catch (const EStreamError& e) {
      // An unreadable file is a failed parse like any other, so the owner
      // always finds the error in its handler.
      Signaler(e.Message, 0, NomFichier);
    }
    return parse(*Flux, NomFichier);
  }

  bool parse(TStream& Flux, const std::string& NomSource) override {
    // Handlers replaced during the parse stay alive until it ends.
    IPtr<IContentHandler> LeContenu = Contenu;
    IPtr<IErrorHandler> LesErreurs = Erreurs;
    TPontSax Pont(LeContenu.get(), NomSource);
    if (LeContenu) {
      LeContenu->setDocumentLocator(Pont.Localisateur);
      if (!Pont.Relayer([&] { LeContenu->startDocument(); })) return false;
    }
    bool Complet = false;
    try {
      Complet = AnalyserSax(Flux, Pont, NomSource);
    } catch (const EExceptionXml& e) {
      Signaler(e.Message, e.Ligne, NomSource, LesErreurs.get());
    } catch (const EStreamError& e) {
      Signaler(e.Message, 0, NomSource, LesErreurs.get());
    }
    if (Complet && LeContenu) Complet = Pont.Relayer([&] { LeContenu->endDocument(); });
    return Complet;
  }

 private:
  [[noreturn]] void Signaler(const std::string& Message, Integer Ligne, const std::string& Source) {
    IPtr<IErrorHandler> LesErreurs = Erreurs;
    Signaler(Message, Ligne, Source, LesErreurs.get());
  }
  [[noreturn]] static void Signaler(const std::string& Message, Integer Ligne, const std::string& Source,
                                    IErrorHandler* LesErreurs) {
    ESAXParseException Erreur(Message);
    Erreur.Ligne = Ligne;
    Erreur.IdentifiantSysteme = Source;
    if (LesErreurs) LesErreurs->fatalError(Erreur);
    throw Erreur;
  }

  IPtr<IContentHandler> Contenu;
  IPtr<IErrorHandler> Erreurs;
};

GRD_DEFINIR_CLASSE(TLecteurSax)

}  // namespace

// ---- The vendor registry

namespace {

struct TRegistreVendeurs {
  std::mutex Verrou;
  std::vector<TSAXVendor*> Vendeurs;  // weak
  std::string ParDefaut;
  TDetecteurVersionMsXml Detecteur;
  TEnregistrementVendeursMsXml* Enregistrement = nullptr;  // owned
};

// Immortal: vendors may be unregistered by a late finalisation.
TRegistreVendeurs& Registre() {
  static auto* r = new TRegistreVendeurs;
  return *r;
}

bool VersionInstallee(Integer Index) {
  TDetecteurVersionMsXml Detecteur;
  {
    std::lock_guard Garde(Registre().Verrou);
    Detecteur = Registre().Detecteur;
  }
  // libxml2 reads for every numbered version; the version-independent
  // reader is then never needed.
  if (!Detecteur) return Index < 3;
  return Detecteur(Index, VersionsMsXml[Index].ClasseLecteur);
}

}  // namespace

void RegisterSAXVendor(TSAXVendor* Vendeur) {
  if (!Vendeur) return;
  std::lock_guard Garde(Registre().Verrou);
  Registre().Vendeurs.push_back(Vendeur);
}

void UnRegisterSAXVendor(TSAXVendor* Vendeur) {
  std::lock_guard Garde(Registre().Verrou);
  auto& v = Registre().Vendeurs;
  std::erase(v, Vendeur);
}

TSAXVendor* GetSAXVendor(std::string_view Description) {
  std::lock_guard Garde(Registre().Verrou);
  for (TSAXVendor* v : Registre().Vendeurs)
    if (v->Description() == Description) return v;
  throw ESAXException(Format("Vendeur SAX inconnu : %s", {Description}));
}

std::string GetDefaultSAXVendor() {
  std::lock_guard Garde(Registre().Verrou);
  return Registre().ParDefaut;
}

void SetDefaultSAXVendor(std::string_view Description) {
  std::lock_guard Garde(Registre().Verrou);
  Registre().ParDefaut = std::string(Description);
}

void DefinirDetecteurVersionMsXml(TDetecteurVersionMsXml Detecteur) {
  std::lock_guard Garde(Registre().Verrou);
  Registre().Detecteur = std::move(Detecteur);
}

std::string TSAXMSXMLVendor::Description() const { return std::string(VersionsMsXml[Index].Nom); }

IPtr<IXMLReader> TSAXMSXMLVendor::XMLReader() { return IPtr<IXMLReader>(Creer<TLecteurSax>()); }

std::string TVendeurMSXMLGenerique::Description() const { return "MSXML"; }

IPtr<IXMLReader> TVendeurMSXMLGenerique::XMLReader() { return Vendeur->XMLReader(); }

TEnregistrementVendeursMsXml::~TEnregistrementVendeursMsXml() { Desinscrire(); }

void TEnregistrementVendeursMsXml::AfterConstruction() {
  TObject::AfterConstruction();
  TSAXMSXMLVendor* Dernier = nullptr;
  for (Integer i = 0; i < NombreVersionsMsXml; ++i) {
    if (i == 3 && Dernier) break;
    if (!VersionInstallee(i)) continue;
    Vendeurs[i] = Creer<TSAXMSXMLVendor>(i);
    RegisterSAXVendor(Vendeurs[i]);
    Dernier = Vendeurs[i];
  }
  if (Dernier) {
    Generique = Creer<TVendeurMSXMLGenerique>(Dernier);
    RegisterSAXVendor(Generique);
  }
}

void TEnregistrementVendeursMsXml::BeforeDestruction() {
  Desinscrire();
  TObject::BeforeDestruction();
}

void TEnregistrementVendeursMsXml::Desinscrire() {
  if (Generique) {
    UnRegisterSAXVendor(Generique);
    FreeAndNil(Generique);
  }
  for (TSAXMSXMLVendor*& v : Vendeurs)
    if (v) {
      UnRegisterSAXVendor(v);
      FreeAndNil(v);
    }
}

std::string TEnregistrementVendeursMsXml::NomVendeurParDefaut() const {
  return Generique ? Generique->GetVendeur()->Description() : std::string();
}

TSAXMSXMLVendor* TEnregistrementVendeursMsXml::GetVendeur(Integer Index) const {
  return Index >= 0 && Index < NombreVersionsMsXml ? Vendeurs[Index] : nullptr;
}

TEnregistrementVendeursMsXml* EnregistrementVendeursMsXml() {
  std::lock_guard Garde(Registre().Verrou);
  return Registre().Enregistrement;
}

namespace {
// Held while the process-wide registration is made or freed (registering
// takes the registry's own lock).
std::mutex& VerrouEnregistrement() {
  static auto* v = new std::mutex;
  return *v;
}
}  // namespace

void InitialiserModuleTraitementSax() {
  std::lock_guard Garde(VerrouEnregistrement());
  TEnregistrementVendeursMsXml* Enregistrement = EnregistrementVendeursMsXml();
  if (!Enregistrement) {
    Enregistrement = Creer<TEnregistrementVendeursMsXml>();
    std::lock_guard GardeRegistre(Registre().Verrou);
    Registre().Enregistrement = Enregistrement;
  }
  if (GetDefaultSAXVendor().empty()) SetDefaultSAXVendor(Enregistrement->NomVendeurParDefaut());
}

void FinaliserModuleTraitementSax() {
  std::lock_guard Garde(VerrouEnregistrement());
  TEnregistrementVendeursMsXml* Enregistrement = nullptr;
  {
    std::lock_guard GardeRegistre(Registre().Verrou);
    Enregistrement = std::exchange(Registre().Enregistrement, nullptr);
  }
  Liberer(Enregistrement);
}

// ---- Utilities

void TUtilitairesSAX::LecteurSax(std::string_view NomVendeur, std::string& Erreur, IPtr<IXMLReader>& Lecteur) {
  Erreur.clear();
  Lecteur = nullptr;
  try {
    Lecteur = GetSAXVendor(NomVendeur)->XMLReader();
  } catch (const ESAXException&) {
    Lecteur = nullptr;
    Erreur = FormaterChaineRessource(TraitementSax_RS_VendeurNonInstalle, {NomVendeur});
  }
}

void TUtilitairesSAX::TrouverRacine(const std::string& NomFichier, std::string& Erreur, std::string& NomRacine,
                                    IXMLReader* Lecteur) {
  Erreur.clear();
  NomRacine.clear();
  IPtr<IXMLReader> LeLecteur(Lecteur);
  if (!LeLecteur) {
    LecteurSax("MSXML", Erreur, LeLecteur);
    if (!LeLecteur) return;
  }
  Possede<TGestionnaireErreurSax> Erreurs(Creer<TGestionnaireErreurSax>());
  Possede<TTrouveNoeudRacine> Racine(Creer<TTrouveNoeudRacine>());
  // The reader lets go of both handlers before they are freed, whatever
  // happens.
  struct TDetacher {
    IXMLReader* Lecteur;
    ~TDetacher() {
      Lecteur->setContentHandler(nullptr);
      Lecteur->setErrorHandler(nullptr);
    }
  } Detacher{LeLecteur.get()};
  LeLecteur->setErrorHandler(Erreurs.get());
  LeLecteur->setContentHandler(Racine.get());
  try {
    LeLecteur->parse(NomFichier);
  } catch (const std::exception&) {
    // An unreadable or malformed file simply has no root name.
  }
  NomRacine = Racine->GetNomRacine();
}

}  // namespace grd

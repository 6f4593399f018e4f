#include "values/OptionsWrapper.h"

#include <filesystem>

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "platform/DateHeure.h"
#include "platform/Format.h"
#include "platform/ParametresRegionaux.h"
#include "values/DocumentXml.h"
#include "values/EncodageSetOf.h"
#include "values/PortsMoteur.h"
#include "values/SauvegardeurXML.h"
#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TAutreInfo)
GRD_DEFINIR_CLASSE(TOptionsWrapper)
GRD_DEFINIR_CLASSE(TOptionsWrapperLibrairies)
GRD_DEFINIR_CLASSE(TOptionsWrapperGradalis)

TOptionsLibrairies OptionsLibrairies;
TOptionsGradalis OptionsGradalis;

namespace {

constexpr const char* NomsGenres[NombreGenresValeurProp] = {"Integer", "Cardinal",   "Int64", "Extended", "STRING",
                                                            "Boolean", "Proprietes", "Set",   "Blob",     "TDateTime"};

// Sens 0: the variable into Valeurs, the default into Defauts; Sens 1: the
// stored value back into the variable when there is one.
template <class T, class FDepuis, class FLire>
void DeclarerValeur(TProprietes& Valeurs, TProprietes& Defauts, const std::string& Nom, T& Variable, Integer Sens,
                    const T& Defaut, FDepuis Depuis, FLire Lire) {
  if (Sens == 0) {
    Valeurs.Affecter(Nom, Depuis(Variable));
    Defauts.Affecter(Nom, Depuis(Defaut));
  } else if (Sens == 1) {
    TypeValeurProp v;
    if (Valeurs.Chercher(Nom, v)) Variable = Lire(v);
  }
}

}  // namespace

TOptionsWrapper::TOptionsWrapper() : Valeurs(Creer<TProprietes>()), Defauts(Creer<TProprietes>()) {}

TOptionsWrapper::~TOptionsWrapper() {
  Liberer(Valeurs);
  Liberer(Defauts);
}

void TOptionsWrapper::Vider() {
  Valeurs->Vider();
  Defauts->Vider();
  Infos.clear();
}

void TOptionsWrapper::Declarer() {
  Vider();
  DeclarerOptions(0);
}

void TOptionsWrapper::Appliquer() { DeclarerOptions(1); }

void TOptionsWrapper::Enregistrer(const std::string& Nom, const std::string& Description, const std::string& NomType,
                                  const std::vector<std::string>& NomsValeurs) {
  grd::Possede<TAutreInfo> Info(Creer<TAutreInfo>());
  Info->Description = Description;
  Info->NomType = NomType;
  Info->NomsValeurs = NomsValeurs;
  for (auto& [n, i] : Infos)
    if (ComparerTextes(n, Nom) == 0) {
      i = std::move(Info);
      return;
    }
  Infos.emplace_back(Nom, std::move(Info));
}

const TAutreInfo* TOptionsWrapper::Info(std::string_view Nom) const {
  for (const auto& [n, i] : Infos)
    if (ComparerTextes(n, Nom) == 0) return i.get();
  return nullptr;
}

void TOptionsWrapper::DeclarerEntier(const std::string& Nom, Integer& Variable, Integer Sens,
                                     const std::string& Description, Integer Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisInteger,
                 [](const TypeValeurProp& v) { return v.AsInteger(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerCardinal(const std::string& Nom, Cardinal& Variable, Integer Sens,
                                       const std::string& Description, Cardinal Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisCardinal,
                 [](const TypeValeurProp& v) { return v.AsCardinal(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerInt64(const std::string& Nom, Int64& Variable, Integer Sens,
                                    const std::string& Description, Int64 Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisInt64,
                 [](const TypeValeurProp& v) { return v.AsInt64(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerReel(const std::string& Nom, double& Variable, Integer Sens,
                                   const std::string& Description, double Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisExtended,
                 [](const TypeValeurProp& v) { return v.AsExtended(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerDateHeure(const std::string& Nom, TDateTime& Variable, Integer Sens,
                                        const std::string& Description, TDateTime Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisDateTime,
                 [](const TypeValeurProp& v) { return v.AsDateTime(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerChaine(const std::string& Nom, std::string& Variable, Integer Sens,
                                     const std::string& Description, const std::string& Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut,
                 [](const std::string& s) { return TypeValeurProp::DepuisString(s); },
                 [](const TypeValeurProp& v) { return v.AsString(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerBooleen(const std::string& Nom, bool& Variable, Integer Sens,
                                      const std::string& Description, bool Defaut) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut, TypeValeurProp::DepuisBoolean,
                 [](const TypeValeurProp& v) { return v.AsBoolean(); });
  if (Sens == 0) Enregistrer(Nom, Description);
}

void TOptionsWrapper::DeclarerEnumere(const std::string& Nom, Byte& Variable, Integer Sens,
                                      const std::string& Description, Byte Defaut, const std::string& NomType,
                                      const std::vector<std::string>& NomsValeurs) {
  DeclarerValeur(*Valeurs, *Defauts, Nom, Variable, Sens, Defaut,
                 [](Byte b) { return TypeValeurProp::DepuisInteger(b); },
                 [](const TypeValeurProp& v) { return static_cast<Byte>(v.AsInteger()); });
  if (Sens == 0) Enregistrer(Nom, Description, NomType, NomsValeurs);
}

void TOptionsWrapper::DeclarerEnsemble(const std::string& Nom, TEnsemble256& Variable, Integer Sens,
                                       const std::string& Description, const TEnsemble256& Defaut,
                                       const std::string& NomType, const std::vector<std::string>& NomsValeurs) {
  if (Sens == 0) {
    Valeurs->AjouterValeur(Nom, TValeurProp::CreateSet(Variable.data(), 32), true);
    Defauts->AjouterValeur(Nom, TValeurProp::CreateSet(Defaut.data(), 32), true);
    Enregistrer(Nom, Description, NomType, NomsValeurs);
  } else if (Sens == 1) {
    Valeurs->LireSet(Nom, Variable.data(), 32);
  }
}

void TOptionsWrapper::DeclarerSection(const std::string& Nom) {
  for (TProprietes* Arbre : {Valeurs, Defauts})
    if (!Arbre->Existe(Nom)) Arbre->Affecter(Nom, TypeValeurProp::DepuisProprietes(nullptr));
}

TypeCoupleEnumere TOptionsWrapper::Option(Integer Rang) const {
  if (Rang >= 0) {
    Integer i = 0;
    for (const TypeCoupleEnumere& c : *Valeurs)
      if (i++ == Rang) return c;
  }
  throw EExceptionProprieteInexistante(Format("Index propriété hors limites (%d)", {Rang}));
}

Integer TOptionsWrapper::NombreOptions() const {
  Integer n = 0;
  for (const auto& c : *Valeurs) {
    (void)c;
    ++n;
  }
  return n;
}

std::string TOptionsWrapper::NomOption(Integer Rang) const { return Option(Rang).Nom; }

std::string TOptionsWrapper::DescriptionOption(Integer Rang) const {
  const TAutreInfo* i = Info(Option(Rang).Nom);
  return i ? i->Description : std::string();
}

std::string TOptionsWrapper::TypeOption(Integer Rang) const {
  const TypeCoupleEnumere c = Option(Rang);
  const TAutreInfo* i = Info(c.Nom);
  if (i && !i->NomType.empty()) return i->NomType;
  return NomsGenres[c.Valeur.Genre];
}

std::string TOptionsWrapper::ValeurTexte(Integer Rang) const {
  const TypeCoupleEnumere c = Option(Rang);
  const TypeValeurProp& v = c.Valeur;
  const TAutreInfo* i = Info(c.Nom);
  const std::vector<std::string> Aucun;
  const std::vector<std::string>& Noms = i ? i->NomsValeurs : Aucun;
  switch (v.Genre) {
    case tvInteger:
      if (v.ValeurInteger >= 0 && static_cast<std::size_t>(v.ValeurInteger) < Noms.size())
        return Noms[static_cast<std::size_t>(v.ValeurInteger)];
      return IntToStr(v.ValeurInteger);
    case tvCardinal:
      return IntToStr(static_cast<Cardinal>(v.ValeurInteger));
    case tvInt64:
      return IntToStr(v.ValeurInt64);
    case tvExtended:
      return FloatToStr(v.ValeurExtended);
    case tvString:
      return v.ValeurUtf8;
    case tvBoolean:
      return v.ValeurBoolean ? "TRUE" : "FALSE";
    case tvProprietes:
      return "...";
    case tvBlob:
      return "Blob";
    case tvDateTime:
      return FormaterDateHeure(ParametresFrancais().FormatDateCourt, v.ValeurDouble);
    case tvSet: {
      std::string Texte;
      if (Noms.empty()) {
        TEncodageSetOf::VersTexte(Texte, v.ValeurSet);
        return Texte;
      }
      Texte = "[";
      bool Premier = true;
      for (int n = 0; n < 256; ++n) {
        if (!DansEnsemble(v.ValeurSet, n)) continue;
        if (!Premier) Texte += ", ";
        Premier = false;
        Texte += static_cast<std::size_t>(n) < Noms.size() ? Noms[static_cast<std::size_t>(n)] : std::to_string(n);
      }
      return Texte + "]";
    }
  }
  return {};
}

bool TOptionsWrapper::EstParDefaut(Integer Rang) const {
  const TypeCoupleEnumere c = Option(Rang);
  TypeValeurProp d;
  return Defauts->Chercher(c.Nom, d) && TypeValeurProp::Egal(c.Valeur, d);
}

bool TOptionsWrapper::Modifier(Integer Rang, TObject* Fiche) {
  const TypeCoupleEnumere c = Option(Rang);
  if (c.Valeur.Genre == tvBoolean) {
    Valeurs->Affecter(c.Nom, TypeValeurProp::DepuisBoolean(!c.Valeur.ValeurBoolean));
    return true;
  }
  if (!Editeur) return true;
  const TAutreInfo* i = Info(c.Nom);
  TypeValeurProp v = c.Valeur;
  const std::string Titre_ = Format("Modification de %s (%s)", {c.Nom, TypeOption(Rang)});
  // An answer of another kind would make Appliquer fail: it is not stored.
  if (Editeur->Saisir(v, Titre_, i ? i->NomsValeurs : std::vector<std::string>(), Fiche) && v.Genre == c.Valeur.Genre)
    Valeurs->Affecter(c.Nom, std::move(v));
  return true;
}

void TOptionsWrapper::Reinitialiser(Integer Rang) {
  const TypeCoupleEnumere c = Option(Rang);
  TypeValeurProp d;
  if (Defauts->Chercher(c.Nom, d)) Valeurs->Affecter(c.Nom, d);
}

std::string TOptionsWrapper::NomFichier() const { return RepertoireExecutable() + Titre + ".xml"; }

void TOptionsWrapper::Charger() {
  const std::string Fichier = NomFichier();
  std::error_code Erreur;
  if (!std::filesystem::exists(Fichier, Erreur)) return;
  // The values in force, put back if the file proves unusable halfway
  // through Appliquer.
  Declarer();
  grd::Possede<TProprietes> Avant(Valeurs->Cloner());
  try {
    TDocumentXml Document = TDocumentXml::LireFichier(Fichier);
    LireProprietesXML(Valeurs, Document.Racine());
    Appliquer();
  } catch (const std::exception&) {
    Liberer(Valeurs);
    Valeurs = Avant.release();
    try {
      Appliquer();
    } catch (const std::exception&) {
    }
    SupprimerFichier();
  }
}

void TOptionsWrapper::Sauver() {
  try {
    TDocumentXml Document = TDocumentXml::Nouveau("Options");
    EcrireProprietesXML(Valeurs, Document.Racine());
    Document.Enregistrer(NomFichier(), true);
  } catch (const std::exception&) {
    // Saving developer switches must never disturb the program.
  }
}

void TOptionsWrapper::SupprimerFichier() {
  grd::SupprimerFichier(NomFichier());
}

void TOptionsWrapper::ChargerOptions(const TClasseOptionsWrapper* Classe) {
  if (!Classe) return;
  grd::Possede<TOptionsWrapper> Options(Classe->Create());
  if (Options) Options->Charger();
}

// ---- The switches of the shared libraries

void TOptionsLibrairies::ValeursDebug() {
  AssertionPointArret = true;
  DebugXi = true;
  VerifXiModifie = true;
  CheckIndexes = false;
  IgnoreCheckCurrent = false;
  NetbaseAffichageTrace = true;
  ResultatBaseTracer = true;
  ResultatBaseTracerPileAppel = false;
  ResultatBaseProfondeurPileAppels = 5;
}

TOptionsWrapperLibrairies::TOptionsWrapperLibrairies() { Titre = "Options librairies"; }

void TOptionsWrapperLibrairies::DeclarerOptions(Integer Sens) {
  TOptionsLibrairies& o = OptionsLibrairies;
  for (const char* Section : {"assertions", "trace", "xi", "resultatbase", "serveurhttp", "SMS", "reseau"})
    DeclarerSection(Section);
  DeclarerBooleen("debug", o.Debug, Sens, "active le mode de debug (accès aux menus + infos détaillées)", false);
  DeclarerBooleen("assertions.asm_int_3", o.AssertionPointArret, Sens, "point d'arrêt automatique sur assertion fausse",
                  false);
  DeclarerBooleen("trace.actif", o.TraceActif, Sens, "activation des traces", false);
  DeclarerBooleen("xi.debugxi", o.DebugXi, Sens, "debug des xi", false);
  DeclarerBooleen("xi.verifximodifie", o.VerifXiModifie, Sens, "vérification de non validation", false);
  DeclarerBooleen("xi.checkIndexes", o.CheckIndexes, Sens, "vérification des indexes", false);
  DeclarerBooleen("xi.IgnoreCheckCurrent", o.IgnoreCheckCurrent, Sens, "ignore interdiction usage article \"courant\"",
                  true);
  DeclarerBooleen("netbase.affichageTrace", o.NetbaseAffichageTrace, Sens,
                  "Affichage du compte rendu de la lecture et écriture", false);
  DeclarerBooleen("resultatbase.tracer", o.ResultatBaseTracer, Sens,
                  "trace la levée des erreurs de résultat base dans le journal d'événements", false);
  DeclarerBooleen("resultatbase.tracerpileappel", o.ResultatBaseTracerPileAppel, Sens,
                  "trace la pile d'appels après la levée d'une erreur de résultat base", false);
  DeclarerEntier("resultatbase.profondeurpileappels", o.ResultatBaseProfondeurPileAppels, Sens,
                 "Profondeur pile d'appels (-1 pour tracer la pile complète)", -1);
  DeclarerBooleen("serveurhttp.desactiverfiltrefichiers", o.ServeurHttpDesactiverFiltreFichiers, Sens,
                  "Désactiver le filtrage des fichiers Http", false);
  DeclarerBooleen("SMS.TracerSMS", o.SMSTracerSMS, Sens, "Désactiver l'envoi des SMS et Tracer", false);
  DeclarerBooleen("SMS.TracerReponse", o.SMSTracerReponse, Sens, "Tracer la réponse", false);
  DeclarerCardinal("reseau.TaillePaquetsFlux", o.ReseauTaillePaquetsFlux, Sens,
                   "Taille des \"paquets\" lors de l'envoi de flux (en Ko)", 64);
  DeclarerCardinal("reseau.TraceChargementBase", o.ReseauTraceChargementBase, Sens,
                   "Trace des temps de transfert de flux", 0);
}

// ---- The switches of the application

void TOptionsGradalis::ValeursDebug() {
  VerificationSynchroRequete = false;
  SauvegardeChangementInterdit = true;
  SauvegardeEnMinutes = false;
  AffichageMenuFichierHeberge = true;
  TaillePaquetsHebergementMo = 5;
}

TOptionsWrapperGradalis::TOptionsWrapperGradalis() { Titre = "Options Gradalis"; }

void TOptionsWrapperGradalis::DeclarerOptions(Integer Sens) {
  TOptionsGradalis& o = OptionsGradalis;
  // "CandidateRelease" is declared twice by history; the second has no effect.
  for (const char* Section :
       {"VerificationSynchroRequete", "sauvegardeserveur", "Export", "CandidateRelease", "CandidateRelease", "SMS"})
    DeclarerSection(Section);
  DeclarerBooleen("debug", o.Debug, Sens, "active le mode de debug (accès aux menus + infos détaillées)", false);
  DeclarerBooleen("VerificationSynchroRequete.actif", o.VerificationSynchroRequete, Sens,
                  "active la vérification de synchonisation fichier/mémoire", false);
  DeclarerBooleen("sauvegardeserveur.changementinterdit", o.SauvegardeChangementInterdit, Sens,
                  "interdit l'écriture des paramètres de sauvegarde", false);
  DeclarerBooleen("sauvegardeserveur.enminutes", o.SauvegardeEnMinutes, Sens, "fréquence sauvegarde en minutes", false);
  DeclarerBooleen("AdmissionPostBac.Actif", o.AdmissionPostBac, Sens,
                  "Active le menu pour l'export vers Admission Post-Bac", true);
  DeclarerBooleen("Ident des devoirs en commentaire", o.IdentDevoirsEnCommentaire, Sens,
                  "Active l'affichage des Ident et DateCreation dans les commentaires de la liste des devoirs", false);
  DeclarerBooleen("Coût des SMS affichés", o.CoutSMSAffiche, Sens, "La colonne affichant le coût des SMS est affichée",
                  false);
  DeclarerBooleen("Affichage du livret scolaire", o.AffichageLivretScolaire, Sens,
                  "Active l'affichage du livret scolaire dans RESULTATS", false);
  DeclarerBooleen("Affichage du menu de génération de fichier HGradalis", o.AffichageMenuFichierHeberge, Sens,
                  "Active l'affichage du menu Fichier > Générer un fichier à envoyer au serveur hébergé", true);
  DeclarerEntier("Taille en Mo des paquets envoyés pour l'hébergement", o.TaillePaquetsHebergementMo, Sens,
                 "taille en Mo des paquets de documents envoyés à l'hébergement", 0);
}

// ---- Start-up

bool OptionsDebugCompilees() {
#ifdef GRD_OPTIONS_DEBUG
  return true;
#else
  return false;
#endif
}

void InitialiserOptions(bool DebugCompile) {
  OptionsLibrairies = TOptionsLibrairies{};
  OptionsGradalis = TOptionsGradalis{};
  if (!DebugCompile) return;
  OptionsLibrairies.Debug = true;
  OptionsLibrairies.ValeursDebug();
  TOptionsWrapper::ChargerOptions<TOptionsWrapperLibrairies>();
  OptionsGradalis.Debug = true;
  OptionsGradalis.ValeursDebug();
  TOptionsWrapper::ChargerOptions<TOptionsWrapperGradalis>();
}

void InitialiserModuleOptionsWrapper() { InitialiserOptions(OptionsDebugCompilees()); }

}  // namespace grd

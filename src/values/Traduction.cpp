#include "values/Traduction.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <mutex>

#include "framework/SectionCritiqueGlobale.h"
#include "framework/Traceur.h"
#include "framework/Traces.h"
#include "platform/Chaines.h"
#include "platform/Encodage.h"
#include "values/ChaineRessource.h"
#include "values/EntitesXml.h"
#include "values/HooksTraduction.h"

namespace grd {

GRD_DEFINIR_CLASSE(TTableTraductions)
GRD_DEFINIR_CLASSE(TDictionnaire)

namespace {

// Guards the dictionary's creation and release, its use count, every lookup
// and the swap of tables.
constinit TSectionCritiqueGlobale VerrouTraduction;
TDictionnaire* Dictionnaire = nullptr;
Integer NombreUtilisateurs = 0;
bool FinalisationDemandee = false;
// Set while this unit builds the dictionary (under the lock, so only the
// building thread can see it set).
bool CreationEnCours = false;

constexpr std::string_view MarqueCle = "cle=\"";
constexpr std::string_view MarqueFinAttribut = "\">";
constexpr std::string_view MarqueFinChaine = "</chaine>";

// Delphi's QuotedStr: single quotes, inner quotes doubled.
std::string EntreApostrophes(std::string_view Texte) {
  return "'" + RemplacerTout(Texte, "'", "''") + "'";
}

void TracerTraduction(TCustomTraceur* Traceur, const std::string& Texte) {
  if (Traceur) Traceur->EcrireLigne(Texte);
}

// The DRC of one module (Windows-1252 bytes); false when it has none.
bool LireDRCModule(THandleModule Module, TCustomTraceur* Traceur, std::string& Octets) {
  if (Traceur)
    Traceur->EcrireFormat("Analyse du DRC en ressource dans le module $%0:x (%1:s)",
                          {Module, NomFichierModule(Module)});
  return LireRessourceModule(Module, "DRC", Octets);
}

void Detruire(TDictionnaire*& D) {
  TDictionnaire* d = D;
  D = nullptr;
  if (d) d->Free();
}

// Acquerir and Liberer around one lookup; a lookup made while this thread is
// building the dictionary answers "" instead of building it again.
template <class F>
std::string AvecDictionnaire(F Consulter) {
  TDictionnaire* D = TDictionnaire::Acquerir();
  if (!D) return {};
  struct TRendre {
    ~TRendre() { TDictionnaire::Liberer(); }
  } Rendre;
  return Consulter(*D);
}

}  // namespace

// ---- TTableTraductions

std::string TTableTraductions::CleIndex(std::string_view Cle) {
  bool Ascii = true;
  for (char c : Cle)
    if (static_cast<unsigned char>(c) >= 0x80) Ascii = false;
  if (Ascii) return MinusculesAscii(Cle);
  std::u16string Source = VersUtf16(Cle);
  std::u16string Plie(Source.size() * 3 + 1, u'\0');
  UErrorCode Erreur = U_ZERO_ERROR;
  int32_t n = u_strFoldCase(Plie.data(), static_cast<int32_t>(Plie.size()), Source.data(),
                            static_cast<int32_t>(Source.size()), U_FOLD_CASE_DEFAULT, &Erreur);
  if (U_FAILURE(Erreur)) return std::string(Cle);
  Plie.resize(static_cast<std::size_t>(n));
  return DepuisUtf16(Plie);
}

void TTableTraductions::Ajouter(TypeTraduction Entree) {
  const std::size_t Index = Articles.size();
  Articles.push_back(std::move(Entree));
  const TypeTraduction& E = Articles.back();
  IndexCle.try_emplace(CleIndex(E.Cle), Index);  // the first entry read of a key wins
  IndexRessource.emplace(E.Identifiant, E.Module, Index);
}

const TypeTraduction* TTableTraductions::ParCle(std::string_view Cle) const {
  auto i = IndexCle.find(CleIndex(Cle));
  return i == IndexCle.end() ? nullptr : &Articles[i->second];
}

const TypeTraduction* TTableTraductions::ParRessource(Integer Identifiant, THandleModule Module) const {
  auto i = IndexRessource.lower_bound({Identifiant, Module, 0});
  if (i == IndexRessource.end() || std::get<0>(*i) != Identifiant || std::get<1>(*i) != Module) return nullptr;
  return &Articles[std::get<2>(*i)];
}

bool TTableTraductions::AttribuerRessource(std::string_view Cle, Integer Identifiant, THandleModule Module) {
  auto i = IndexCle.find(CleIndex(Cle));
  if (i == IndexCle.end()) return false;
  TypeTraduction& E = Articles[i->second];
  IndexRessource.erase({E.Identifiant, E.Module, i->second});
  E.Identifiant = Identifiant;
  E.Module = Module;
  IndexRessource.emplace(Identifiant, Module, i->second);
  return true;
}

// ---- TDictionnaire

TDictionnaire::TDictionnaire() : TObjetInterfacable(nullptr, false) {}

TDictionnaire::~TDictionnaire() {
  // Also reached when the creation failed half-way (no BeforeDestruction then).
  FreeAndNil(Table);
  FreeAndNil(TableEnAttente);
  FreeAndNil(Traceur);
}

void TDictionnaire::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  Table = Creer<TTableTraductions>();
  // The first request for the program's resource module loads the language
  // of the user's locale; without one the program serves its own resources.
  Module = TrouverModuleRessources(HInstance);
  ChargerChaines(Module, *Table, Traceur);
  ChargerDRC(*Table, Traceur);
  TChangementDeLangue::AjouterNotifiable(this);
  Inscrit = true;
}

void TDictionnaire::BeforeDestruction() {
  if (Inscrit) TChangementDeLangue::RetirerNotifiable(this);
  Inscrit = false;
  TObjetInterfacable::BeforeDestruction();
}

void TDictionnaire::DefinirTraceur(TCustomTraceur* LeTraceur) {
  std::lock_guard Garde(VerrouTraduction);
  if (Traceur != LeTraceur) FreeAndNil(Traceur);
  Traceur = LeTraceur;
}

TDictionnaire* TDictionnaire::Acquerir() {
  std::lock_guard Garde(VerrouTraduction);
  if (!Dictionnaire) {
    if (CreationEnCours) return nullptr;
    CreationEnCours = true;
    try {
      Dictionnaire = Creer<TDictionnaire>();
    } catch (...) {
      CreationEnCours = false;
      throw;
    }
    CreationEnCours = false;
  }
  ++NombreUtilisateurs;
  return Dictionnaire;
}

void TDictionnaire::Liberer() {
  std::lock_guard Garde(VerrouTraduction);
  if (NombreUtilisateurs > 0) --NombreUtilisateurs;
  if (NombreUtilisateurs == 0 && FinalisationDemandee) Detruire(Dictionnaire);
}

void TDictionnaire::Finaliser() {
  {
    std::lock_guard Garde(VerrouTraduction);
    FinalisationDemandee = true;
    if (NombreUtilisateurs == 0) Detruire(Dictionnaire);
  }
  VerrouTraduction.Liberer();
}

std::string TDictionnaire::ChaineDeCle(std::string_view Cle) {
  std::lock_guard Garde(VerrouTraduction);
  const TypeTraduction* E = Table ? Table->ParCle(Cle) : nullptr;
  return E ? E->Texte : std::string();
}

std::string TDictionnaire::ChaineDeRessource(Integer Identifiant, THandleModule LeModule) {
  std::lock_guard Garde(VerrouTraduction);
  const TypeTraduction* E = Table ? Table->ParRessource(Identifiant, LeModule) : nullptr;
  return E ? E->Texte : std::string();
}

bool TDictionnaire::ChangerModule(THandleModule NouveauModule) {
  std::lock_guard Garde(VerrouTraduction);
  Possede<TTableTraductions> Nouvelle(Creer<TTableTraductions>());
  ChargerChaines(NouveauModule, *Nouvelle, Traceur);
  if (Nouvelle->Nombre() == 0) return false;  // a module without texts is refused
  ChargerDRC(*Nouvelle, Traceur);
  FreeAndNil(TableEnAttente);
  TableEnAttente = Nouvelle.release();
  ModuleEnAttente = NouveauModule;
  return true;
}

void TDictionnaire::ValiderModule(THandleModule) {
  std::lock_guard Garde(VerrouTraduction);
  if (!TableEnAttente) return;
  FreeAndNil(Table);
  Table = std::exchange(TableEnAttente, nullptr);
  Module = std::exchange(ModuleEnAttente, 0);
}

void TDictionnaire::ChargerChaines(THandleModule LeModule, TTableTraductions& LaTable, TCustomTraceur* LeTraceur) {
  std::string Octets;
  if (!LireRessourceModule(LeModule, "CHAINES", Octets)) return;
  const std::string Texte = DecoderTexte(Octets, TEncodage::Utf8);
  Possede<TEntitesXml> Entites(Creer<TEntitesXml>());
  std::size_t Position = 0;
  for (;;) {
    std::size_t Debut = Texte.find(MarqueCle, Position);
    if (Debut == std::string::npos) break;
    Debut += MarqueCle.size();
    std::size_t FinCle = Texte.find(MarqueFinAttribut, Debut);
    if (FinCle == std::string::npos) break;
    const std::string_view Cle(Texte.data() + Debut, FinCle - Debut);
    if (LeTraceur && Cle != Trim(Cle))
      TracerTraduction(LeTraceur, "    Il y a des espaces en début ou en fin de la clé " + EntreApostrophes(Cle));
    const std::size_t DebutTexte = FinCle + MarqueFinAttribut.size();
    const std::size_t FinTexte = Texte.find(MarqueFinChaine, DebutTexte);
    if (FinTexte == std::string::npos) break;
    Position = FinTexte + MarqueFinChaine.size();
    const std::string_view Brut(Texte.data() + DebutTexte, FinTexte - DebutTexte);
    // One badly written entry must not stop the program at start: it is
    // left out, and traced for whoever checks the module.
    try {
      TypeTraduction E;
      E.Cle = DecoderEntites(Cle, *Entites, false);
      E.Texte = DecoderEntites(NormaliserFinsDeLigne(Brut, FinDeLigneCRLF), *Entites, false);
      LaTable.Ajouter(std::move(E));
    } catch (const EConvertError& Erreur) {
      TracerTraduction(LeTraceur, "    Entrée ignorée, clé " + EntreApostrophes(Cle) + " : " + Erreur.Message);
    }
  }
}

void TDictionnaire::ChargerDRC(TTableTraductions& LaTable, TCustomTraceur* LeTraceur) {
  for (THandleModule M : ModulesDuProcessus()) {
    std::string Octets;
    if (LireDRCModule(M, LeTraceur, Octets)) AnalyserDRC(LaTable, DepuisAnsi(Octets), M == HInstance, M, LeTraceur);
  }
}

void TDictionnaire::AnalyserDRC(TTableTraductions& LaTable, std::string_view Texte, bool AvecAvertissements,
                                THandleModule LeModule, TCustomTraceur* LeTraceur) {
  static constexpr std::string_view Define = "#define ";
  if (Texte.empty()) return;
  std::size_t Position = 1;  // in the string table; only moves forward
  std::size_t p = Texte.find(Define);
  while (p != std::string_view::npos) {
    const std::size_t DebutNom = p + Define.size();
    const std::size_t Blanc = Texte.find(' ', DebutNom);
    if (Blanc == std::string_view::npos) break;
    const std::string_view Nom = Texte.substr(DebutNom, Blanc - DebutNom);
    Integer Identifiant = 0;
    const bool IdentifiantLu = TryStrToInt(Texte.substr(Blanc + 1, 5), Identifiant);
    p = Texte.find(Define, Blanc + 7);
    if (!IdentifiantLu) continue;  // a damaged definition: the string stays unknown
    if (LaTable.AttribuerRessource(Nom, Identifiant, LeModule)) continue;
    std::string Valeur = ExtraireValeurDRC(Nom, Texte, Position);
    if (Valeur.empty()) continue;
    if (AvecAvertissements && LeTraceur)
      LeTraceur->EcrireFormat("    Chaîne de ressource inconnue %0:s, valeur %1:s", {Nom, EntreApostrophes(Valeur)});
    LaTable.Ajouter({std::string(Nom), Identifiant, LeModule, std::move(Valeur)});
  }
}

std::string TDictionnaire::ExtraireValeurDRC(std::string_view Nom, std::string_view Texte, std::size_t& Position) {
  const std::string Motif = "\t" + std::string(Nom) + ",\t\"";
  const std::size_t Depart = Position > 0 ? Position - 1 : 0;
  const std::size_t Trouve = Texte.find(Motif, Depart);
  if (Trouve == std::string_view::npos) return {};
  std::size_t i = Trouve + Motif.size();  // 0-based from here on
  std::string Valeur;
  for (;;) {
    const std::size_t Barre = Texte.find('\\', i);
    const std::size_t Guillemet = Texte.find('"', i);
    if (Guillemet == std::string_view::npos && Barre == std::string_view::npos) {
      // An unterminated string: take what is left.
      Valeur.append(Texte.substr(i));
      i = Texte.size();
      break;
    }
    if (Barre == std::string_view::npos || Guillemet < Barre) {
      Valeur.append(Texte.substr(i, Guillemet - i));
      i = Guillemet + 1;
      break;
    }
    Valeur.append(Texte.substr(i, Barre - i));
    if (Barre + 1 >= Texte.size()) {
      i = Texte.size();
      break;
    }
    const char c = Texte[Barre + 1];
    Valeur += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    i = Barre + 2;
  }
  Position = i + 1;
  return NormaliserFinsDeLigne(Valeur, FinDeLigneCRLF);
}

// ---- Unit-level routines

std::string TraduireCle(std::string_view Cle) {
  return AvecDictionnaire([&](TDictionnaire& D) { return D.ChaineDeCle(Cle); });
}

std::string TraduireRessource(Integer Identifiant, THandleModule Module) {
  return AvecDictionnaire([&](TDictionnaire& D) { return D.ChaineDeRessource(Identifiant, Module); });
}

bool TraductionDisponible() {
  // The highest identifier is in every DRC: the program's strings were read.
  // (0, none) is the first key that no resource string claims: a language
  // module was read.
  return !TraduireRessource(IdentifiantRessourceMaximal, HInstance).empty() && !TraduireRessource(0, 0).empty();
}

bool VerifierModuleRessources(std::string& Message) {
  Message.clear();
  try {
    if (TraductionDisponible()) return true;
    Message = ChargerChaineRessource(Traduction_RS_InstallationIncorrecte);
  } catch (const Exception&) {
    Message.clear();
  }
  if (Message.empty()) Message = std::string(Traduction_RS_InstallationIncorrecte.Texte);
  return false;
}

bool ReinitialiserTraduction() {
  std::lock_guard Garde(VerrouTraduction);
  if (NombreUtilisateurs > 0 || CreationEnCours) return false;
  Detruire(Dictionnaire);
  THandleModule Ressources = ModuleRessourcesDe(HInstance);
  if (Ressources != 0 && Ressources != HInstance) DechargerModule(Ressources);
  DefinirModuleRessources(HInstance, 0);
  OublierModulesRessources();
  TImplChangementDeLangue::OublierConfig();
  return true;
}

void InitialiserModuleTraduction() {
  TracerModule("Initialisation du module Traduction.");
  {
    std::lock_guard Garde(VerrouTraduction);
    FinalisationDemandee = false;
  }
  // Builds the dictionary and loads the language before anything is shown.
  TraduireRessource(0, 0);
}

void FinaliserModuleTraduction() {
  TracerModule("Finalisation du module Traduction.");
  TDictionnaire::Finaliser();
}

}  // namespace grd

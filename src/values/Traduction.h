// The translation dictionary: every text shown to a user is looked up at run
// time in the current language, either by key name (TraduireCle) or by
// resource-string identifier (TraduireRessource).
//
// The table is built from two sources: the "CHAINES" resource of the language
// module (translated texts by key, an XML-like list of
// <chaine cle="Key">Text</chaine>) and the program's "DRC" (its resource
// strings with name, identifier and built-in text). A resource string whose
// name the module lists gets the module's text; the others keep their own.
//
// Keys are compared ignoring case; when a key is listed twice the first entry
// read wins. An entry with a badly formed entity is skipped (and traced when
// a tracer is attached) rather than stopping the program at start.
//
// Threads: one process-wide dictionary, created by the first lookup, guarded
// by one global re-entrant lock (creation, release, every lookup, and the
// swap of tables in a language change). Tables never change while in use.
#pragma once

#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "values/ChangementDeLangue.h"

namespace grd {

class TCustomTraceur;

// One entry of the table.
struct TypeTraduction {
  std::string Cle;
  Integer Identifiant = 0;  // 0: a key that no resource string claims
  THandleModule Module = 0;
  std::string Texte;
};

// The entries, with an index by key (case ignored, first entry read wins) and
// an index by resource (Identifiant signed, then Module unsigned, equal pairs
// in reading order).
class TTableTraductions : public TObject {
  GRD_CLASSE(TTableTraductions, TObject)
 public:
  void Ajouter(TypeTraduction Entree);
  // The first entry read of the key, case ignored; null when none.
  const TypeTraduction* ParCle(std::string_view Cle) const;
  // The first entry of the pair in the resource index; null when none.
  const TypeTraduction* ParRessource(Integer Identifiant, THandleModule Module) const;
  // Gives the first entry of Cle the resource (Identifiant, Module); false
  // when the table has no such key.
  bool AttribuerRessource(std::string_view Cle, Integer Identifiant, THandleModule Module);
  Integer Nombre() const { return static_cast<Integer>(Articles.size()); }
  const TypeTraduction& Article(Integer Index) const { return Articles.at(static_cast<std::size_t>(Index)); }

  // The form of a key in the key index.
  static std::string CleIndex(std::string_view Cle);

 private:
  std::deque<TypeTraduction> Articles;
  std::unordered_map<std::string, std::size_t> IndexCle;
  std::set<std::tuple<Integer, THandleModule, std::size_t>> IndexRessource;
};

class TDictionnaire : public TObjetInterfacable, public virtual INotifiableLangue {
  GRD_CLASSE(TDictionnaire, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, INotifiableLangue)
 public:
  TDictionnaire();
  ~TDictionnaire() override;

  // Takes the process-wide dictionary, creating it on first use (which loads
  // the language module of the user's locale). Each Acquerir needs its
  // Liberer. An error of the creation reaches the caller; the next call tries
  // again.
  static TDictionnaire* Acquerir();
  static void Liberer();
  // Called once at program end: frees the dictionary now, or when its last
  // user gives it back.
  static void Finaliser();

  // The text of the key ("" when none).
  std::string ChaineDeCle(std::string_view Cle);
  // The text of the resource string ("" when none).
  std::string ChaineDeRessource(Integer Identifiant, THandleModule Module);

  // INotifiableLangue: prepares a table from Module's texts (false when it
  // has none), then switches to it.
  bool ChangerModule(THandleModule Module) override;
  void ValiderModule(THandleModule Module) override;

  // The loading steps. Traceur (optional) receives the warnings.
  // Reads the module's "CHAINES" into Table.
  static void ChargerChaines(THandleModule Module, TTableTraductions& Table, TCustomTraceur* Traceur = nullptr);
  // Reads the "DRC" of every module of the process into Table.
  static void ChargerDRC(TTableTraductions& Table, TCustomTraceur* Traceur = nullptr);
  // Parses one DRC text (UTF-8): names the module lists get their identifier
  // and module; the others are added with their built-in text.
  static void AnalyserDRC(TTableTraductions& Table, std::string_view Texte, bool AvecAvertissements,
                          THandleModule Module, TCustomTraceur* Traceur = nullptr);
  // The built-in text of Nom in the string table of a DRC text, searched
  // from Position (1-based), which moves past it; "" when Nom is not found.
  static std::string ExtraireValeurDRC(std::string_view Nom, std::string_view Texte, std::size_t& Position);

  // Attaches a tracer for the warnings of later loads (owned; nullptr
  // detaches and frees the current one).
  void DefinirTraceur(TCustomTraceur* Traceur);
  THandleModule GetModule() const { return Module; }

  void AfterConstruction() override;
  void BeforeDestruction() override;

 private:
  TCustomTraceur* Traceur = nullptr;          // owned
  TTableTraductions* Table = nullptr;         // owned
  TTableTraductions* TableEnAttente = nullptr;  // owned
  THandleModule Module = 0;
  THandleModule ModuleEnAttente = 0;
  bool Inscrit = false;
};

// The text of a key; "" when the table has none.
std::string TraduireCle(std::string_view Cle);
// The text of a resource string of a module; "" when there is none.
std::string TraduireRessource(Integer Identifiant, THandleModule Module);
// Whether a language module was really loaded: the program's strings were
// read and the module holds at least one key no resource string claims.
bool TraductionDisponible();

// The start-up check of the application: true when the language module is
// there; otherwise false with the message to show before stopping
// ("Installation incorrecte : impossible de charger le module de ressources.").
bool VerifierModuleRessources(std::string& Message);

// Frees the dictionary (when nobody holds it), unloads the language module
// and forgets Config.lng, so that the next lookup starts over; for a program
// or a test that changes the program's folder. False, with nothing changed,
// while the dictionary is in use.
bool ReinitialiserTraduction();

// Unit start-up (creates the dictionary and loads the language) and end.
void InitialiserModuleTraduction();
void FinaliserModuleTraduction();

}  // namespace grd

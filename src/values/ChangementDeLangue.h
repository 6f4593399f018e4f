// Language modules and the change of language.
//
// The texts live in a language module: a file beside the program, one per
// language. "Config.lng", beside the program too, says which module serves
// which locale (lines "fr-FR=...", "fr=...", "Defaut=...", the first matching
// line wins) and optionally where fresh copies are fetched
// ("CheminMiseAJour=...", never on the first line).
//
// A change of language runs in two steps over the registered notifiables
// (the translation dictionary): each first prepares for the new module
// (ChangerModule, which may refuse and so cancel the change), then, when all
// accepted, the module becomes the resource module of the process and each
// switches to it (ValiderModule).
//
// Fetching a fresh module goes through a download port (ITelechargeur); none
// is set in the delivered program. A download lands in a temporary file and
// replaces the module only when its MD5 digest matches the remote ".md5", by
// an atomic rename, so that a cut download never leaves a broken module.
//
// Threads: a change runs on the thread that asks for it (the main thread at
// start). The notifiable list and the cached Config.lng have no lock of their
// own; the dictionary guards its lookups during the switch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "values/ModulesProcessus.h"

namespace grd {

class TCustomTraceur;

struct INotifiableLangue : virtual IInterface {
  static constexpr TGUID IID = "{6A839580-0498-4E00-B216-1882F1485993}"_guid;
  // Prepares for Module; false refuses the change.
  virtual bool ChangerModule(THandleModule Module) = 0;
  // Switches to the module prepared.
  virtual void ValiderModule(THandleModule Module) = 0;
};

// The download port. Implementations must bound their waits; the program
// delivers none, so modules are never fetched unless one is set.
class ITelechargeur {
 public:
  virtual ~ITelechargeur() = default;
  // Reads at most Maximum bytes from the start of Url into Octets; false when
  // the resource cannot be read.
  virtual bool Lire(const std::string& Url, std::size_t Maximum, std::string& Octets) = 0;
  // Downloads Url whole into the file Destination (created or replaced);
  // false on any failure.
  virtual bool Telecharger(const std::string& Url, const std::string& Destination) = 0;
};

// Sets the process-wide download port (not owned; nullptr: none).
void DefinirTelechargeur(ITelechargeur* Telechargeur);
ITelechargeur* Telechargeur();

// The language and country of a locale, as "fr" and "FR". Locale 0 is the
// user's default locale, taken from the environment (LANG and its kin, as ICU
// reads them); the C locale has no French match and so falls to "Defaut".
// Another value is a Windows locale identifier (0x040C is fr-FR, 0x080C
// fr-BE). An unknown identifier gives two empty names.
void NomsLocale(Integer Locale, std::string& Langue, std::string& Pays);

// One language module being loaded.
class TModuleDeRessources : public TObject {
  GRD_CLASSE(TModuleDeRessources, TObject)
 public:
  // Fichier: the module's full path. Traceur: optional, not owned.
  TModuleDeRessources(std::string Fichier, TCustomTraceur* Traceur);
  ~TModuleDeRessources() override;
  TModuleDeRessources(const TModuleDeRessources&) = delete;
  TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

  // Refreshes the module from the remote folder CheminDistant (which carries
  // its own trailing separator) when its MD5 digest differs from the remote
  // ".md5". True when the module is up to date or was replaced.
  bool MettreAJour(const std::string& CheminDistant);
  // Loads the module as a data file when not loaded yet and answers its
  // handle (0 when it cannot be loaded). With Ceder the caller takes the
  // handle over.
  THandleModule Charger(bool Ceder);
  // Makes the module the resource module of every module of the process,
  // unloading the one each had.
  void Activer();

  const std::string& GetFichier() const { return Fichier; }
  THandleModule GetHandle() const { return Handle; }

 private:
  std::string Fichier;
  TCustomTraceur* Traceur = nullptr;  // not owned
  THandleModule Handle = 0;           // owned until handed over
};

// The registered notifiables, in registration order.
class TListeNotifiables : public TObject {
  GRD_CLASSE(TListeNotifiables, TObject)
 public:
  // The change protocol; false when the module does not load or a notifiable
  // refuses it (nothing is activated then).
  bool ChangerModule(const std::string& Fichier, const std::string& CheminMiseAJour, TCustomTraceur* Traceur);

  std::vector<IPtr<INotifiableLangue>> Notifiables;
};

// The entry points of the language change (class methods only).
class TChangementDeLangue : public TClasseNonInstanciable {
 public:
  // Loads the module of the locale (0: the user's default locale). False when
  // Config.lng names none or the change fails.
  static bool ChargerLangue(Integer Locale, TCustomTraceur* Traceur = nullptr);
  // Appends Notifiable (true). The process-wide list is created on demand.
  static bool AjouterNotifiable(INotifiableLangue* Notifiable);
  // Removes every occurrence; true when there was one. The list is freed when
  // it becomes empty.
  static bool RetirerNotifiable(INotifiableLangue* Notifiable);
};

class TImplChangementDeLangue : public TClasseNonInstanciable {
 public:
  // The text of Config.lng, read once per process (empty when missing or
  // unreadable): in the program's folder, else in ../share/gradalis/ of it
  // (an installed program); the modules it names are taken from the same
  // folder.
  static std::string ContenuConfig();
  // The full path of the module of the locale, or "".
  static std::string FichierModule(Integer Locale);
  // The same for a language and a country given by name ("fr", "BE").
  static std::string FichierModuleDe(std::string_view Langue, std::string_view Pays);
  // The remote folder, or "".
  static std::string CheminMiseAJour();
  // Loads a module file through the change protocol, refreshing it first when
  // a remote folder is known.
  static bool ChargerModule(const std::string& Fichier, TCustomTraceur* Traceur);
  // Forgets the cached Config.lng, so that the next use reads it again; for a
  // program (or a test) that changes its folder.
  static void OublierConfig();
};

}  // namespace grd

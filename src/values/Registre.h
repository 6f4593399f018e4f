// Access to the settings store (platform/RegistryHive.h) and the program's
// per-user settings.
//
// Two small wrappers, both called TRegistre as the units that use them know
// them: VCLRegis::TRegistre reads 32-bit values of the per-machine keys
// (trace levels); TRegistre reads and writes string values of the per-user
// key of the program. Neither raises: a failure sets Erreur and puts an
// English explanation in MessageErreur, and the settings functions built on
// them fall back to empty texts and defaults.
//
// The settings functions work on one global TRegistre, created by
// InitialiserRegistre and freed by LibererRegistre; without it they read
// empty texts and write nothing. Values live under CleProgramme():
// "Software\Korvel\<program>\<major>.<minor>\" (HKEY_CURRENT_USER).
//
// Window placements are only stored here: applying one is the window's
// business (IFichePlacable, implemented by the user interface).
//
// Threads: the settings functions are used by the user interface's thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InfoType.h"
#include "platform/RegistryHive.h"
#include "values/Version.h"

namespace grd {

namespace VCLRegis {

// Reads 32-bit values under HKEY_LOCAL_MACHINE \ Racine.
class TRegistre : public TObject {
  GRD_CLASSE(TRegistre, TObject)
  GRD_PROPRIETES({"Racine", &InfoTypeString, 0})
 public:
  // Create(Proprietaire): empty Racine, no error. The owner is not used.
  explicit TRegistre(TObject* Proprietaire = nullptr) : FProprietaire(Proprietaire) {}

  // The value Nom of HKEY_LOCAL_MACHINE \ Racine, or Defaut when it cannot
  // be read.
  Integer LireEntier(std::string_view Nom, Integer Defaut);
  // Valeur changes only on success. On failure, Erreur is set and
  // MessageErreur says "OpenKey failed for path "<Chemin>"" or "Key "<Nom>"
  // not found in path "<Chemin>"".
  void LireEntierCle(TCleRacine CleRacine, std::string_view Chemin, Integer& Valeur, std::string_view Nom);

  std::string Racine;
  bool Erreur = false;
  std::string MessageErreur;

 private:
  TObject* FProprietaire = nullptr;  // weak
};

}  // namespace VCLRegis

// Reads and writes string values; each call first clears Erreur.
class TRegistre : public TObject {
  GRD_CLASSE(TRegistre, TObject)
 public:
  // Under HKEY_CURRENT_USER.
  void EcrireChaine(std::string_view Chemin, std::string_view Nom, std::string_view Valeur);
  std::string LireChaine(std::string_view Chemin, std::string_view Nom);

  // Creates the key when missing, then stores Valeur. Messages: "CreateKey
  // failed for path "<Chemin>"", "RegSetValueEx failed for path "<Chemin>"
  // key "<Nom>"".
  void EcrireChaineCle(TCleRacine CleRacine, std::string_view Chemin, std::string_view Nom, std::string_view Valeur);
  // The value, at most 16,383 bytes; the empty text on failure ("OpenKey
  // failed for path "<Chemin>"", "Key "<Nom>" not found in path
  // "<Chemin>""). A value that is not a string, or is longer, is not found.
  std::string LireChaineCle(TCleRacine CleRacine, std::string_view Chemin, std::string_view Nom);

  bool Erreur = false;
  std::string MessageErreur;
};

// ---- Settings of the program

// How a window is placed: left, top, right, bottom, in screen pixels.
struct TRectFenetre {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  Integer Width() const { return Right - Left; }
  Integer Height() const { return Bottom - Top; }
  friend bool operator==(const TRectFenetre&, const TRectFenetre&) = default;
};

// What the settings need of a window; the user interface implements it.
class IFichePlacable {
 public:
  virtual ~IFichePlacable() = default;
  virtual std::string NomClasse() = 0;
  // The bounds (Left, Top, Width, Height) and their change, which also puts
  // the window in its normal state.
  virtual TRectFenetre Limites() = 0;
  virtual void DefinirLimites(const TRectFenetre& Limites) = 0;
  virtual bool EstMaximisee() = 0;
  virtual void Maximiser() = 0;
  // The placement as the system keeps it: the normal rectangle, whatever
  // the state, and its application.
  virtual TRectFenetre RectangleNormal() = 0;
  virtual void AppliquerPlacement(bool Maximisee, const TRectFenetre& Normal) = 0;
  // The screens: the whole desktop (every monitor) and the primary screen.
  virtual TRectFenetre Bureau() = 0;
  virtual TRectFenetre EcranPrincipal() = 0;
  // The bounds of the program's main form, and of the window's owner when
  // the owner is a form; false when there is none.
  virtual bool LimitesFichePrincipale(TRectFenetre& Limites) = 0;
  virtual bool LimitesProprietaire(TRectFenetre& Limites) = 0;
};

// The form positions of the user interface (TPosition), used when no
// stored placement applies.
enum TPositionFiche : Integer {
  poDesigned = 0,
  poDefault = 1,
  poDefaultPosOnly = 2,
  poDefaultSizeOnly = 3,
  poScreenCenter = 4,
  poDesktopCenter = 5,
  poMainFormCenter = 6,
  poOwnerFormCenter = 7,
};

inline constexpr Integer NombreBasesRecentes = 20;

// "Software\Korvel\<program>\<major>.<minor>\", fixed by InitialiserRegistre.
const std::string& CleProgramme();
// The global wrapper; null outside InitialiserRegistre .. LibererRegistre.
TRegistre* RegistreGlobal();

void EcrireValeurSession(std::string_view Nom, std::string_view Valeur);
// The empty text when the value cannot be read (Erreur set on the global
// wrapper).
std::string LireValeurSession(std::string_view Nom);
void EcrireValeurClient(std::string_view Nom, std::string_view Valeur);
std::string LireValeurClient(std::string_view Nom);

// "Base <Rang>".
std::string NomBaseRecente(Integer Rang);
// Puts NomFichier at rank 1 of the recent bases: the list moves down by one
// place up to the file's old place (compared ignoring case), the first empty
// place or rank 20, whose old value is dropped.
void AjouterBaseRecente(std::string_view NomFichier);
// A file pattern for an open dialog, from the most recent base; see the
// definition for the fallbacks. A leading "." is added to Extension when
// missing.
std::string DernierFichier(std::string_view Extension, std::string_view SousDossier, bool ViderSiInvalide);
// The same from "BaseProfesseurSurDisquette"; the fallback folder under the
// program's folder is created when missing.
std::string DossierBaseProfesseur(std::string_view Extension, std::string_view SousDossier);

void EcrireNombreBasesMemorisees(Integer Nombre);
// The stored number; when it is missing (or not a number), Defaut div 2,
// written back at once.
Integer LireNombreBasesMemorisees(Integer Defaut);

// "FullSize", then, when the window is not maximised, its bounds.
void SauverFenetrePrincipale(IFichePlacable& Fiche);
// The stored bounds (each missing or damaged one keeps the window's), normal
// state, then maximised unless "FullSize" is "0".
void RestaurerFenetrePrincipale(IFichePlacable& Fiche);

// "<1 when maximised, else 0>;top;left;bottom;right" of the normal rectangle,
// under "Windows\<Chemins...>", value <class name><Suffixe>.
void SauverPlacementFenetre(IFichePlacable& Fiche, const std::vector<std::string>& Chemins,
                            std::string_view Suffixe);
// Applies the stored placement when it is maximised or wholly on the
// desktop (true); otherwise places the window by Position (false).
bool RestaurerPlacementFenetre(IFichePlacable& Fiche, Integer Position, const std::vector<std::string>& Chemins,
                               std::string_view Suffixe);

// Creates the global wrapper, fixes CleProgramme from the version LireVersion
// gives (the application's VersionApplication when empty), then reads
// "NombreBasesMemorisees" (LireNombreBasesMemorisees(NombreParDefaut)).
using TLecteurVersion = std::function<void(TypeVersion& Version)>;
void InitialiserRegistre(const TLecteurVersion& LireVersion, Integer NombreParDefaut);
void LibererRegistre();
// The number of recent bases read by InitialiserRegistre.
Integer NombreBasesMemorisees();

// Trace levels are read from the per-machine key "Software\Korvel\Traces"
// (TraceSimple.h).
void InitialiserModuleRegistre();

}  // namespace grd

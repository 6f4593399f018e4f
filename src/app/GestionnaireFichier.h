// The manager of one base file on the user's side: it recognises the
// file's format and version, opens it into a base of the registry of open
// bases, saves it (sent to the server, or written under a new name), copies
// it, and closes it, reporting every failure through a user-interface
// object instead of raising (only an exception the user interface declines
// to handle goes on).
//
// Writing is always done aside, then put in place by the engine: a copy or
// a save that fails leaves the target file as it was.
//
// The work of layers not built yet (the base-information journal, the
// per-base caches, the recent-base lists, sending the local base to the
// server) goes through hooks; a hook left empty does nothing and never
// reports work done.
//
// Threads: the GUI thread (the registry of open bases and the current base
// index belong to it).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/DateHeure.h"
#include "platform/Types.h"
#include "values/PortsDialogue.h"
#include "values/Version.h"

namespace grd {

class Exception;
class IProgressionMoteur;
class TNetBase;
class TClasseNetFormatter;

// ---- The user interface of the manager

class IIHMGestionFichier {
 public:
  virtual ~IIHMGestionFichier() = default;
  // A progress window showing Texte (may answer null: no progress shown).
  virtual std::unique_ptr<IProgressionMoteur> CreerProgression(const std::string& Texte, Word Valeur) = 0;
  // Shows the error's text (for an engine exception the message of the
  // result it carries); true when handled.
  virtual bool AfficherErreur(const Exception& E) = 0;
  // Nothing for an empty text; otherwise an information message while no
  // base is current.
  virtual void AfficherMessage(const std::string& Texte, const std::string& Titre) = 0;
  // The save-as name from the user, starting in Repertoire; Extension (with
  // its dot) appended to a name without one. False when cancelled (Nom
  // empty).
  virtual bool DemanderNomFichier(std::string& Nom, const std::string& Repertoire, const std::string& Extension) = 0;
  // "The file exists": true to replace it.
  virtual bool ConfirmerRemplacement() = 0;
};

// The graphical client's user interface: the program's message dialog,
// the shared save dialog (ProgrammeBase's save-dialog hook), no state of
// its own.
class TIHMGestionFichierGraphique final : public IIHMGestionFichier {
 public:
  std::unique_ptr<IProgressionMoteur> CreerProgression(const std::string& Texte, Word Valeur) override;
  bool AfficherErreur(const Exception& E) override;
  void AfficherMessage(const std::string& Texte, const std::string& Titre) override;
  bool DemanderNomFichier(std::string& Nom, const std::string& Repertoire, const std::string& Extension) override;
  bool ConfirmerRemplacement() override;
};

// ---- Hooks of the layers still to come

struct TCrochetsGestionnaireFichier {
  // Records a base-information entry (kind, text, date) in the base.
  std::function<void(TNetBase& Base, Integer Genre, const std::string& Texte, TDateTime Date)> NoterInformationBase;
  // Sends the local base to the server (exclusive mode); raises on failure.
  std::function<void(TNetBase& Base, IProgressionMoteur* Progression)> EnvoyerBaseLocale;
  // Resets the per-base caches (extraction criteria, punishments,
  // sanctions, teacher absences).
  std::function<void()> ReinitialiserCaches;
  // Refills the recent-base lists of the menus.
  std::function<void()> RafraichirBasesRecentes;
  // The connection mode granted at login is modification.
  std::function<bool()> ModeModification;
};
TCrochetsGestionnaireFichier& CrochetsGestionnaireFichier();

// The flag of changes made to a local base and not yet saved, set by the
// screens that change it, cleared when the base is closed by FermerBase.
bool& ModificationsNonEnregistrees();

// The version from which a file of an unreadable format is said to be
// written by a later program (three numbers compared).
inline constexpr Cardinal VersionLisibleMaximale[3] = {11, 0, 1};

// ---- The manager

class TGestionnaireFichier {
 public:
  // Base: the base managed (a base of the registry, not owned); IHM null
  // takes a graphical one on each use. A non-empty name is detected at once.
  TGestionnaireFichier(std::string NomFichier, std::shared_ptr<IIHMGestionFichier> IHM, TNetBase* Base);
  virtual ~TGestionnaireFichier() = default;
  TGestionnaireFichier(const TGestionnaireFichier&) = delete;
  TGestionnaireFichier& operator=(const TGestionnaireFichier&) = delete;

  // ---- Class operations
  // A manager of the application's kind (the client's by default).
  static std::unique_ptr<TGestionnaireFichier> ObtenirGestionnaire(const std::string& NomFichier, TNetBase* Base,
                                                                   std::shared_ptr<IIHMGestionFichier> IHM = {});
  using TFabriqueGestionnaire = std::function<std::unique_ptr<TGestionnaireFichier>(
      const std::string& NomFichier, TNetBase* Base, std::shared_ptr<IIHMGestionFichier> IHM)>;
  static void DefinirFabrique(TFabriqueGestionnaire Fabrique);
  // PositionBase -1: the current base. True when no base is open there;
  // false when closing is refused.
  static bool FermerBase(bool Demander, Integer PositionBase = -1);
  static bool FermerBaseCourante();
  // The copy of the base asked of the user through the shared save dialog.
  static bool CreerCopieBase(Integer PositionBase = -1);
  // The first file of the current base that cannot take NomFichier's name
  // ("Impossible de copier le fichier %s en %s"), or empty.
  static std::string VerifierFichiersCible(const std::string& NomFichier);
  // The message dialog with no base current for its duration.
  static Integer Question(const std::string& Titre, const std::string& Texte, TBoutonsDialogue Boutons,
                          Integer Defaut, TGenreDialogue Genre);

  // ---- Operations
  bool Ouvrir();
  bool Enregistrer();
  bool EnregistrerSous(const std::string& NomPropose);
  // Copies the base (with its companions) to NomFichier; Message the
  // error's text. A write error is a failure.
  bool Sauvegarder(const std::string& NomFichier, const std::string& TexteProgression, std::string& Message);
  // Closes the base and frees it from the registry; changes not yet
  // written are written first, and a base that cannot write them stays
  // open (false).
  bool Fermer();
  void PrendreNomDeBase(TNetBase& LaBase);

  const std::string& NomFichier() const { return FNomFichier; }
  const TClasseNetFormatter* ClasseFormat() const { return FClasseFormat; }
  const TypeVersion& VersionFichier() const { return FVersionFichier; }
  bool ErreurDetection() const { return FErreurDetection; }
  TNetBase* Base() const { return FBase; }
  // One of the readable formats.
  static bool FormatLisible(const TClasseNetFormatter* Classe);

 protected:
  // The way back from exclusive mode (Demander: the user is asked about
  // the changes); true when the base may close.
  virtual bool AutoriserFermeture(bool Demander);
  virtual void ApresChargement();
  virtual void ApresEnregistrement() { MettreAJourAffichage(); }
  virtual void NoterInformationBase();
  virtual void AvantEnregistrement() {}
  virtual void ValiderSession();
  virtual void AvantFermeture() {}
  virtual void MettreAJourAffichage() {}
  // The companion files of the base that are missing.
  virtual Integer NombreFichiersManquants();

  IIHMGestionFichier& IHM();
  void Detecter();
  // A failure shown; false when the user interface declines it (the caller
  // raises again).
  bool Signaler(const Exception& E);
  void LibererBase();

  std::string FNomFichier;
  const TClasseNetFormatter* FClasseFormat = nullptr;
  TypeVersion FVersionFichier{};
  bool FErreurDetection = false;
  TNetBase* FBase = nullptr;

 private:
  std::shared_ptr<IIHMGestionFichier> FIHM;
  std::shared_ptr<IIHMGestionFichier> FIHMParDefaut;
};

// The client's manager: conversions journalled after loading, displays
// refreshed.
class TGestionnaireFichierClients : public TGestionnaireFichier {
 public:
  using TGestionnaireFichier::TGestionnaireFichier;

 protected:
  void ApresChargement() override;
  void MettreAJourAffichage() override;
};

// The display form of a base file name: without its folder.
std::string NomAffichageBase(const std::string& NomFichier);

}  // namespace grd

// The menus' commands on the base as a whole, its files and the exchanges
// of appreciation and mark files with the teachers: opening a base,
// saving, closing, copying, archiving, the construction wizard, exclusive
// mode, the suspension of the teacher files' import, quitting. Each is
// registered by its item's name in the menus' table of handlers
// (CommandesMenus.h); a menu builder binds its items to them.
//
// The dialogs and the work of layers not built yet go through hooks; a hook
// left on its default does no work and never reports work done, and
// CommandeBaseDisponible tells the menus which items to leave disabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DateHeure.h"
#include "platform/Types.h"

namespace grd {

// ---- Dialogs

// The open-file dialog: title, starting folder and file name, filter
// ("label|pattern|label|pattern"), the filter selected (1-based) and
// whether several files may be chosen.
struct TDemandeOuverture {
  std::string Titre;
  std::string Repertoire;
  std::string Fichier;
  std::string Filtre;
  Integer IndexFiltre = 1;
  bool MultiSelection = false;
};

// ---- What the appreciation exchange knows of a teacher
struct TProfesseurExport {
  Cardinal Numero = 0;
  std::string Nom;
  std::string Prenom;
};

// The outcome of the import of one appreciation file.
enum class TResultatImportAppreciations : Byte {
  Importe,       // imported
  AucuneDonnee,  // its first line names no column of the import
  Invalide,      // the file could not be read as an import ("Ce fichier est invalide !")
  DejaSignale,   // the import failed and already said why
};

struct TCrochetsCommandesBase {
  // Dialogs: false when cancelled.
  std::function<bool(const TDemandeOuverture& Demande, std::vector<std::string>& Fichiers)> DialogueOuverture;
  std::function<bool(const std::string& Titre, const std::string& Invite, std::string& Repertoire)>
      DialogueRepertoire;
  // The duration in days of a suspension, asked of the user.
  std::function<bool(double& Jours)> SaisirDureeSuspension;

  // The appreciations exchange with the teachers.
  std::function<std::vector<TProfesseurExport>()> ProfesseursSelectionnes;
  std::function<void(const std::string& Fichier, const TProfesseurExport& Professeur)> ExporterAppreciationsProfesseur;
  std::function<TResultatImportAppreciations(const std::string& Fichier)> ImporterAppreciations;
  // The ASCII export window on the appreciations, started at once.
  std::function<void()> ExporterAppreciations;
  // The import of averages from a previous year's base (in exclusive mode).
  std::function<void()> ImporterAnneePrecedente;
  // The dossier extraction commands of the Extraire menu (0 define, 1 all,
  // 2 keep the selection, 3 remove the selection).
  std::function<void(Integer Commande)> ExtractionDossier;

  // The archive dialog: Mode 0 archive, 1 restore; true when a restored
  // base is left to open.
  std::function<bool(Integer Mode)> ArchiverBase;
  // The server's compacted archive of the current base; false when none.
  std::function<bool(std::string& Archive)> TelechargerArchiveBase;
  // The base-construction wizard: 0 cancelled, 1 to 6 a construction; the
  // action of that construction.
  std::function<Integer()> AssistantConstruction;
  std::function<std::function<void()>(Integer Choix)> ActionConstruction;
  // The window telling how exclusive mode works.
  std::function<void()> AfficherInfosModeExclusif;
  // The end of the timed suspension of the teacher files' import (0: none),
  // and its change through the configuration service.
  std::function<TDateTime()> DateFinSuspensionImport;
  std::function<void(TDateTime Fin)> ModifierDateFinSuspensionImport;
  // The teacher mark files: 0 the connected teacher, 1 the selected
  // teachers, 2 the extracted ones, 3 all; 4 a family (Famille).
  std::function<void(Integer Genre, Integer Famille)> GenererFichiersProfesseurs;
  // Whether the teachers list is the current resource list and the user a
  // staff member (the last three generations then do nothing).
  std::function<bool()> ListeProfesseursNonCouranteEtPersonnel;
  // The retrieval of the files of a hosted base.
  std::function<void()> RecupererFichiersHebergement;
};
TCrochetsCommandesBase& CrochetsCommandesBase();

// Registers the handlers in the menus' table (start-up; again is harmless).
void EnregistrerCommandesBase();
// False for an item whose work lies with a hook still on its default (the
// item stays disabled); true for any other name.
bool CommandeBaseDisponible(const std::string& Item);

// ---- The rules the handlers follow, for their callers and tests

// The open-base dialog's request: the folder and name of the last base
// opened (Recente: its full name, empty when none; Programme: the program's
// folder): a name whose extension is not ".grd" and that does not exist
// gives "*.grd" in its folder, no recent base the pattern in the program's
// folder, a folder that is gone the pattern alone; a name that does not
// exist is emptied. The filter: bases, then backups.
TDemandeOuverture DemandeOuvertureBase(const std::string& Recente, const std::string& Programme);
// Opens the base file Nom in place of the current one (the file manager
// asks and reports); true when it is open.
bool ChargerBaseAvecLeNom(const std::string& Nom);
// One file per teacher in Repertoire ("Nom_Prenom.txt", the characters a
// file name cannot hold replaced by "_"); the number of files written.
Integer ExporterAppreciationsProfesseurs(const std::string& Repertoire,
                                         const std::vector<TProfesseurExport>& Professeurs);
// Imports the ".txt" files among Fichiers (case ignored), each reported;
// the number imported.
Integer ImporterFichiersAppreciations(const std::vector<std::string>& Fichiers);
// The pending action of the construction wizard, run by the shell when the
// next step allows it; empty when none.
std::function<void()>& ActionAssistantEnAttente();
// Writes the server's archive of the current base into Repertoire, named
// after the base with ".zip"; false with Message on failure.
bool EcrireArchiveBase(const std::string& Repertoire, const std::string& NomBase, const std::string& Archive,
                       std::string& Message);

}  // namespace grd

// What the value types use of the application shell for the program's
// per-user folders: its data folder (where the event journal lives) and its
// temporary folder.
//
// Both are named after the program, its major version and the class of the
// running application, under a "Korvel" folder, so that two programs of the
// family, or two major versions of one, never share their files:
//   data:      $XDG_DATA_HOME (default ~/.local/share) / Korvel / <program>-<major>-<class> /
//   temporary: $TMPDIR (default /tmp)                  / Korvel / <program>-<major>-<class> /
// The program is the running executable's file name without extension; the
// major version is the first number of VersionApplication; the class is the
// one the application declares at start-up (DefinirClasseApplication).
//
// Threads: the settings are made at start-up; the folder functions may be
// called from any thread.
#pragma once

#include <functional>
#include <string>

namespace grd {

// The running program's file name without folder and extension
// ("gradalis"); replaced by DefinirNomProgramme (tests).
std::string NomProgramme();
// Empty restores the real name.
void DefinirNomProgramme(std::string Nom);

// The class name of the application object, as the application declares it
// at start-up; "TApplicationKorvel" until then.
std::string ClasseApplication();
void DefinirClasseApplication(std::string NomClasse);

// The per-user data folder of the program, with its final "/"; the missing
// folders of the path are created (a failure to create them is not raised:
// the caller's own writes will fail and report it).
std::string RepertoireDonneesUtilisateur();
// The same under the user's temporary folder.
std::string RepertoireTemporaireUtilisateur();

// Replaces the answers of the two folder functions (tests, or a shell that
// knows better). An empty function restores the default.
using TFournisseurRepertoire = std::function<std::string()>;
void DefinirRepertoireDonneesUtilisateur(TFournisseurRepertoire Fournisseur);
void DefinirRepertoireTemporaireUtilisateur(TFournisseurRepertoire Fournisseur);

// Registers this header's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsPortsApplicationDossiers();

}  // namespace grd

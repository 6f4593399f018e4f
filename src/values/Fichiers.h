// Small services on the file system: files (TFile), folders (TDirectory) and
// paths (TPath). They hold only class operations.
//
// Paths are POSIX paths with "/" as separator. Masks use the wildcards "*"
// and "?" (fnmatch); the mask "*.*" matches every name, as users and stored
// settings write it.
//
// Failures: the operations answer false, 0 or an empty text instead of
// raising; TDirectory.Vider and TDirectory.Supprimer return an error result
// (a temporary TErreur, freed by the collector) or nothing.
//
// Threads: no state of their own; safe from any thread (TFile.NomComplet and
// TPath.Developper read the process's current folder).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "framework/Resultat.h"
#include "platform/Types.h"

namespace grd {

class TFile : public TClasseNonInstanciable {
 public:
  // Deletes the file (not a folder); true on success.
  static bool Supprimer(const std::string& NomFichier);
  // A file (anything but a folder) of that name exists.
  static bool Existe(const std::string& NomFichier);
  // The creation time, in local time, of the first entry matching Chemin,
  // whose last part may hold wildcards; the last modification time where
  // the file system keeps no creation time; 0 when nothing matches.
  static TDateTime DateCreation(const std::string& Chemin);
  // The size of the first entry matching Chemin; 0 when nothing matches.
  static Int64 Taille(const std::string& Chemin);
  // Every character of Texte found in \ / : * ? " < > | or in Autres is
  // replaced by Remplacement.
  static std::string RemplacerCaracteres(std::string_view Texte, char16_t Remplacement, std::string_view Autres = {});
  // A name that holds a folder is returned unchanged; a bare name is
  // expanded against the current folder.
  static std::string NomComplet(const std::string& NomFichier);
};

class TDirectory : public TClasseNonInstanciable {
 public:
  // Creates the folder and its missing parents; true when a file or folder
  // of that name now exists. False for an empty name.
  static bool Creer(const std::string& Dossier);
  static bool Existe(const std::string& Dossier);
  // Deletes every entry of Dossier matching Masque: sub-folders with their
  // whole content, files one by one. Stops at the first failure and returns
  // it; nothing when all went well. A symbolic link is removed, never
  // followed.
  static IPtr<IResultat> Vider(const std::string& Dossier, const std::string& Masque);
  // With AvecContenu, first Vider(Dossier, "*.*"); then removes the folder.
  // A failed removal gives "Impossible de supprimer le dossier ..." (with the
  // emptying error as its sub-result when there was one).
  static IPtr<IResultat> Supprimer(const std::string& Dossier, bool AvecContenu);
  // The names (without folder) of the entries matching Masque, in the order
  // the file system gives them: files always, sub-folders only when
  // FichiersSeuls is false and their name does not begin with ".". Never
  // "." nor "..".
  static std::vector<std::string> Lister(const std::string& Dossier, const std::string& Masque,
                                         bool FichiersSeuls = false);
  // How many plain files (not sub-folders) the folder holds.
  static Integer NombreFichiers(const std::string& Dossier);
  // How many plain files matching Masque the folder holds, plus, for each
  // sub-folder matching Masque whose name does not begin with ".", all its
  // files at any depth (symbolic links to folders are not followed).
  static Integer NombreFichiersRecursif(const std::string& Dossier, const std::string& Masque);
  // The folder of a shell special folder given by its CSIDL number, from the
  // user's XDG folders; empty for a number with no equivalent.
  static std::string DossierSpecial(Integer Identifiant);
  // The user's XDG folder named Cle ("DESKTOP", "DOCUMENTS" ...), read from
  // $XDG_CONFIG_HOME/user-dirs.dirs; the home folder when it is not set
  // there ($HOME/Desktop for the desktop).
  static std::string DossierUtilisateurXdg(std::string_view Cle);
};

// CSIDL numbers that DossierSpecial knows.
inline constexpr Integer CSIDL_DESKTOP = 0x0000;
inline constexpr Integer CSIDL_PROGRAMS = 0x0002;
inline constexpr Integer CSIDL_PERSONAL = 0x0005;
inline constexpr Integer CSIDL_MYMUSIC = 0x000D;
inline constexpr Integer CSIDL_MYVIDEO = 0x000E;
inline constexpr Integer CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr Integer CSIDL_TEMPLATES = 0x0015;
inline constexpr Integer CSIDL_APPDATA = 0x001A;
inline constexpr Integer CSIDL_LOCAL_APPDATA = 0x001C;
inline constexpr Integer CSIDL_MYPICTURES = 0x0027;
inline constexpr Integer CSIDL_PROFILE = 0x0028;

class TPath : public TClasseNonInstanciable {
 public:
  static constexpr char Separateur = '/';
  // Dossier + "/" + Nom without doubling a separator that ends Dossier; Nom
  // alone when Dossier is empty; with Developper, made a full path.
  static std::string Combiner(const std::string& Dossier, const std::string& Nom, bool Developper = false);
  // The full path: relative to the current folder, "." and ".." resolved
  // by text (symbolic links are not read). Empty for an empty path.
  static std::string Developper(const std::string& Chemin);
  // A file or a folder of that name exists.
  static bool Existe(const std::string& Chemin);
  // Environment variables written %NAME% replaced by their values; an
  // unknown variable is left as written.
  static std::string DevelopperVariables(std::string_view Texte);
  // The user's temporary folder ($TMPDIR, /tmp by default), with its final
  // separator.
  static std::string DossierTemporaire();
};

// True when Nom matches Masque ("*.*" matches every name; letters match in
// any case; "[" is an ordinary character, as in the masks users write).
bool CorrespondAuMasque(std::string_view Nom, std::string_view Masque);

// A time of the system clock (seconds and nanoseconds since 1970 UTC) as a
// local date and time, to the millisecond.
TDateTime DateHeureLocale(Int64 Secondes, Int64 Nanosecondes);

}  // namespace grd

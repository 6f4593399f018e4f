// Partitions and disks: whether a folder sits on a local fixed disk (the
// program records it at start-up for its own folder, and the update screen
// asks for the volume's serial number), and the state of a drive before it is
// used for a backup or an export.
//
// A "drive" here is the mount holding a path (found in /proc/self/mountinfo).
// A mount is not fixed when it is a network or user-space file system (nfs,
// cifs, smb3, fuse.*, sshfs ...), an optical disc (iso9660, udf), or when its
// block device is removable (/sys/block/<disk>/removable).
//
// Failures: the operations answer 0, false or a state; they never raise nor
// show a dialog.
#pragma once

#include <string>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

// One mount, as read from a line of /proc/self/mountinfo.
struct TPointMontage {
  std::string Dossier;  // the mount point, escapes decoded
  std::string Type;     // the file-system type ("ext4", "nfs4", "fuse.sshfs")
  std::string Source;   // the mounted device or share
  Cardinal Majeur = 0;  // device numbers (st_dev)
  Cardinal Mineur = 0;
};

class TKVPartition : public TClasseNonInstanciable {
 public:
  // The volume serial number (from statfs's file-system id) of the mount
  // holding Chemin when it is a fixed disk; 0 otherwise, and for an empty
  // path.
  static Cardinal NumeroSerie(const std::string& Chemin);
  // True when the mount holding the folder Chemin is not a fixed disk;
  // false for an empty path.
  static bool EstNonFixe(const std::string& Chemin);

  // The mount holding the absolute path Chemin among the lines of a
  // mountinfo text (the longest mount point that contains it); false when
  // none does.
  static bool TrouverMontage(std::string_view TexteMountinfo, const std::string& Chemin, TPointMontage& Montage);
  // The file-system types that are never a fixed disk.
  static bool TypeNonFixe(std::string_view Type);
};

// The states of a drive (TDisqueInfos.Etat).
inline constexpr Integer EtatDisqueIndetermine = 0;
inline constexpr Integer EtatDisqueFichierIntrouvable = 2;
inline constexpr Integer EtatDisqueCheminIntrouvable = 3;
inline constexpr Integer EtatDisqueOk = 5;
inline constexpr Integer EtatDisqueVide = 6;
inline constexpr Integer EtatDisqueNonPret = 7;
inline constexpr Integer EtatDisqueNonDos = 8;
inline constexpr Integer EtatDisquePlein = 9;
inline constexpr Integer EtatDisqueCorrompu = 10;
inline constexpr Integer EtatDisqueSupportInconnu = 11;
inline constexpr Integer EtatDisqueProtegeEcriture = 12;
inline constexpr Integer EtatDisqueReseauInaccessible = 13;

class TDisqueInfos : public TClasseNonInstanciable {
 public:
  // The drive part of a path: the mount point holding it (of its nearest
  // existing folder); empty for an empty path.
  static std::string Lecteur(const std::string& Chemin);
  // Opens the folder (the path's drive unless CheminEstLecteur) and reads
  // its first entry; the outcome gives the state (EtatDepuisErreur, 6 for
  // an empty folder). When Message is given and the probe failed, it
  // receives the state's text, or the system's message when the state has
  // none, followed by " (<probed folder>/)".
  static Integer Etat(const std::string& Chemin, std::string* Message = nullptr, bool CheminEstLecteur = false);
  // True for the states 1, 2, 5, 6 and 9.
  static bool EstUtilisable(const std::string& Chemin, std::string* Message = nullptr, bool CheminEstLecteur = false);

  // The state of a system error (errno) met opening or reading a folder.
  static Integer EtatDepuisErreur(int Erreur);
  // The text of a state; empty for every state but 0.
  static std::string TexteEtat(Integer Etat);
};

}  // namespace grd

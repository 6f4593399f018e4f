#include "values/Partitions.h"

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/Chaines.h"

namespace grd {

namespace {

std::string LireFichierSysteme(const std::string& Chemin) {
  std::ifstream Entree(Chemin);
  std::stringstream Contenu;
  Contenu << Entree.rdbuf();
  return Contenu.str();
}

// Mount points escape blanks, tabs, new lines and "\" as "\ooo".
std::string DecoderOctal(std::string_view Texte) {
  std::string Resultat;
  for (std::size_t i = 0; i < Texte.size(); ++i) {
    if (Texte[i] == '\\' && i + 3 < Texte.size()) {
      const char a = Texte[i + 1], b = Texte[i + 2], c = Texte[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
        Resultat += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
        i += 3;
        continue;
      }
    }
    Resultat += Texte[i];
  }
  return Resultat;
}

std::vector<std::string_view> Champs(std::string_view Ligne) {
  std::vector<std::string_view> Resultat;
  std::size_t i = 0;
  while (i < Ligne.size()) {
    while (i < Ligne.size() && Ligne[i] == ' ') ++i;
    const std::size_t Debut = i;
    while (i < Ligne.size() && Ligne[i] != ' ') ++i;
    if (i > Debut) Resultat.push_back(Ligne.substr(Debut, i - Debut));
  }
  return Resultat;
}

bool ContientChemin(const std::string& PointMontage, const std::string& Chemin) {
  if (PointMontage == "/") return !Chemin.empty() && Chemin[0] == '/';
  return Chemin == PointMontage || (CommencePar(Chemin, PointMontage) && Chemin.size() > PointMontage.size() &&
                                    Chemin[PointMontage.size()] == '/');
}

// The resolved absolute path of Chemin's nearest existing folder or file;
// empty for an empty path.
std::string CheminExistant(const std::string& Chemin) {
  if (Chemin.empty()) return {};
  std::error_code Erreur;
  std::filesystem::path p = std::filesystem::absolute(Chemin, Erreur).lexically_normal();
  if (Erreur) return {};
  while (!p.empty()) {
    std::filesystem::path Reel = std::filesystem::canonical(p, Erreur);
    if (!Erreur) return Reel.string();
    if (p == p.root_path()) break;
    p = p.parent_path();
  }
  return "/";
}

bool MontageDe(const std::string& Chemin, TPointMontage& Montage) {
  const std::string Reel = CheminExistant(Chemin);
  return !Reel.empty() && TKVPartition::TrouverMontage(LireFichierSysteme("/proc/self/mountinfo"), Reel, Montage);
}

// The block device's disk is removable (a partition asks its disk).
bool PeripheriqueAmovible(const TPointMontage& Montage) {
  unsigned Majeur = Montage.Majeur, Mineur = Montage.Mineur;
  struct stat s;
  if (CommencePar(Montage.Source, "/dev/") && ::stat(Montage.Source.c_str(), &s) == 0 && S_ISBLK(s.st_mode)) {
    Majeur = major(s.st_rdev);
    Mineur = minor(s.st_rdev);
  }
  if (Majeur == 0) return false;
  std::error_code Erreur;
  std::filesystem::path Peripherique =
      std::filesystem::canonical("/sys/dev/block/" + std::to_string(Majeur) + ":" + std::to_string(Mineur), Erreur);
  if (Erreur) return false;
  if (std::filesystem::exists(Peripherique / "partition", Erreur)) Peripherique = Peripherique.parent_path();
  return Trim(LireFichierSysteme((Peripherique / "removable").string())) == "1";
}

bool MontageNonFixe(const TPointMontage& Montage) {
  return TKVPartition::TypeNonFixe(Montage.Type) || PeripheriqueAmovible(Montage);
}

std::string MessageSystemePartition(int Erreur) {
  if (Erreur == 0) return "Il n'y a plus de fichier.";
  char Tampon[256];
  return ::strerror_r(Erreur, Tampon, sizeof Tampon);
}

}  // namespace

bool TKVPartition::TrouverMontage(std::string_view TexteMountinfo, const std::string& Chemin, TPointMontage& Montage) {
  bool Trouve = false;
  std::size_t Meilleur = 0;
  std::size_t Debut = 0;
  while (Debut < TexteMountinfo.size()) {
    std::size_t Fin = TexteMountinfo.find('\n', Debut);
    if (Fin == std::string_view::npos) Fin = TexteMountinfo.size();
    const std::vector<std::string_view> c = Champs(TexteMountinfo.substr(Debut, Fin - Debut));
    Debut = Fin + 1;
    // id parent major:minor root mount-point options [optional...] - type source super-options
    std::size_t Tiret = 6;
    while (Tiret < c.size() && c[Tiret] != "-") ++Tiret;
    if (c.size() < 7 || Tiret + 2 >= c.size()) continue;
    const std::string Point = DecoderOctal(c[4]);
    // Equal lengths: the later mount lies on top of the earlier one.
    if (!ContientChemin(Point, Chemin) || (Trouve && Point.size() < Meilleur)) continue;
    TPointMontage m;
    m.Dossier = Point;
    m.Type = std::string(c[Tiret + 1]);
    m.Source = DecoderOctal(c[Tiret + 2]);
    const std::string_view Numeros = c[2];
    const auto DeuxPoints = Numeros.find(':');
    Integer Maj = 0, Min = 0;
    if (DeuxPoints != std::string_view::npos && TryStrToInt(Numeros.substr(0, DeuxPoints), Maj) &&
        TryStrToInt(Numeros.substr(DeuxPoints + 1), Min)) {
      m.Majeur = static_cast<Cardinal>(Maj);
      m.Mineur = static_cast<Cardinal>(Min);
    }
    Montage = std::move(m);
    Meilleur = Point.size();
    Trouve = true;
  }
  return Trouve;
}

bool TKVPartition::TypeNonFixe(std::string_view Type) {
  static constexpr std::string_view Types[] = {"nfs",  "nfs4",      "cifs", "smb3",  "smbfs", "ncpfs",   "9p", "afs",
                                               "ceph", "glusterfs", "fuse", "sshfs", "davfs", "iso9660", "udf"};
  if (CommencePar(Type, "fuse.")) return true;
  for (std::string_view t : Types)
    if (Type == t) return true;
  return false;
}

Cardinal TKVPartition::NumeroSerie(const std::string& Chemin) {
  TPointMontage Montage;
  if (Chemin.empty() || !MontageDe(Chemin, Montage) || MontageNonFixe(Montage)) return 0;
  struct statfs s;
  if (::statfs(Montage.Dossier.c_str(), &s) != 0) return 0;
  int Id[2];
  static_assert(sizeof Id == sizeof s.f_fsid);
  ::memcpy(Id, &s.f_fsid, sizeof Id);
  return static_cast<Cardinal>(Id[0]) ^ static_cast<Cardinal>(Id[1]);
}

bool TKVPartition::EstNonFixe(const std::string& Chemin) {
  TPointMontage Montage;
  return !Chemin.empty() && MontageDe(Chemin, Montage) && MontageNonFixe(Montage);
}

// ---- TDisqueInfos

std::string TDisqueInfos::Lecteur(const std::string& Chemin) {
  TPointMontage Montage;
  if (Chemin.empty() || !MontageDe(Chemin, Montage)) return {};
  return Montage.Dossier;
}

Integer TDisqueInfos::EtatDepuisErreur(int Erreur) {
  switch (Erreur) {
    case 0:
      return EtatDisqueOk;
    // A folder that is not there is a path not found, as for the search of
    // "<folder>\*.*" elsewhere.
    case ENOENT:
    case ENOTDIR:
      return EtatDisqueCheminIntrouvable;
    case ENODEV:
    case ENOMEDIUM:
    case ENXIO:
      return EtatDisqueNonPret;
    case ENOSPC:
    case EDQUOT:
      return EtatDisquePlein;
    case EIO:
      return EtatDisqueCorrompu;
    case EMEDIUMTYPE:
      return EtatDisqueSupportInconnu;
    case EROFS:
      return EtatDisqueProtegeEcriture;
    case ENETUNREACH:
    case ECONNABORTED:
    case EHOSTDOWN:
      return EtatDisqueReseauInaccessible;
    default:
      return EtatDisqueIndetermine;
  }
}

std::string TDisqueInfos::TexteEtat(Integer Etat) {
  return Etat == EtatDisqueIndetermine ? "Le disque est dans un état indéterminé." : std::string();
}

Integer TDisqueInfos::Etat(const std::string& Chemin, std::string* Message, bool CheminEstLecteur) {
  const std::string Sonde = CheminEstLecteur ? Chemin : Lecteur(Chemin);
  int Erreur = 0;
  Integer Resultat = EtatDisqueVide;
  if (DIR* d = ::opendir(Sonde.empty() ? "" : Sonde.c_str())) {
    for (;;) {
      errno = 0;
      const dirent* e = ::readdir(d);
      if (!e) {
        Erreur = errno;
        if (Erreur != 0) Resultat = EtatDepuisErreur(Erreur);
        break;
      }
      if (::strcmp(e->d_name, ".") != 0 && ::strcmp(e->d_name, "..") != 0) {
        Resultat = EtatDisqueOk;
        break;
      }
    }
    ::closedir(d);
  } else {
    Erreur = errno;
    Resultat = EtatDepuisErreur(Erreur);
  }
  if (Message && Resultat != EtatDisqueOk) {
    std::string Texte = TexteEtat(Resultat);
    if (Texte.empty()) Texte = MessageSystemePartition(Erreur);
    std::string Dossier = Sonde;
    if (Dossier.empty() || Dossier.back() != '/') Dossier += '/';
    *Message = Texte + " (" + Dossier + ")";
  }
  return Resultat;
}

bool TDisqueInfos::EstUtilisable(const std::string& Chemin, std::string* Message, bool CheminEstLecteur) {
  switch (Etat(Chemin, Message, CheminEstLecteur)) {
    case 1:
    case EtatDisqueFichierIntrouvable:
    case EtatDisqueOk:
    case EtatDisqueVide:
    case EtatDisquePlein:
      return true;
    default:
      return false;
  }
}

}  // namespace grd

#include "platform/SystemeFichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <vector>

namespace grd {

namespace {
namespace systeme_fichiers_detail {

TFichierESSysteme CoucheSysteme;
std::atomic<IFichierES*> CoucheCourante{nullptr};
std::atomic<unsigned> CompteurTemporaires{0};

// ".<name>.<pid>-<count>-<clock>.tmp" beside Nom: never the name of another
// writer's temporary file (made with O_EXCL all the same).
std::string NomTemporaire(const std::string& Nom) {
  const auto Barre = Nom.find_last_of('/');
  const std::string Dossier = Barre == std::string::npos ? std::string() : Nom.substr(0, Barre + 1);
  const std::string Base = Nom.substr(Barre == std::string::npos ? 0 : Barre + 1);
  char Suffixe[64];
  const auto Horloge = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::snprintf(Suffixe, sizeof Suffixe, ".%ld-%u-%llx.tmp", static_cast<long>(::getpid()),
                CompteurTemporaires.fetch_add(1), Horloge & 0xFFFFFFFFull);
  return Dossier + "." + Base + Suffixe;
}

// Writes the whole content to a new descriptor and flushes it.
bool EcrireEtSynchroniser(IFichierES& ES, int Descripteur, std::string_view Contenu) {
  return EcrireToutA(Descripteur, Contenu, 0) && ES.Synchroniser(Descripteur) == 0;
}

}  // namespace systeme_fichiers_detail
}  // namespace

IFichierES& FichierES() {
  IFichierES* Couche = systeme_fichiers_detail::CoucheCourante.load();
  return Couche ? *Couche : systeme_fichiers_detail::CoucheSysteme;
}
void DefinirFichierES(IFichierES* Couche) { systeme_fichiers_detail::CoucheCourante.store(Couche); }

// ---- TFichierESSysteme

int TFichierESSysteme::Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) {
  int fd;
  do {
    fd = ::open(Nom.c_str(), Drapeaux | O_CLOEXEC, Droits);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int TFichierESSysteme::OuvrirDans(int Dossier, const std::string& Nom, int Drapeaux, mode_t Droits) {
  int fd;
  do {
    fd = ::openat(Dossier, Nom.c_str(), Drapeaux | O_CLOEXEC, Droits);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int TFichierESSysteme::Fermer(int Descripteur) { return ::close(Descripteur); }

Int64 TFichierESSysteme::LireA(int Descripteur, void* Tampon, Int64 Nombre, Int64 Position) {
  auto* p = static_cast<char*>(Tampon);
  Int64 Total = 0;
  while (Total < Nombre) {
    const auto Demande = static_cast<std::size_t>(std::min<Int64>(Nombre - Total, 1 << 30));
    ssize_t n = ::pread(Descripteur, p + Total, Demande, static_cast<off_t>(Position + Total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    Total += n;
  }
  return Total;
}

Int64 TFichierESSysteme::EcrireA(int Descripteur, const void* Tampon, Int64 Nombre, Int64 Position) {
  const auto* p = static_cast<const char*>(Tampon);
  Int64 Total = 0;
  while (Total < Nombre) {
    const auto Demande = static_cast<std::size_t>(std::min<Int64>(Nombre - Total, 1 << 30));
    ssize_t n = ::pwrite(Descripteur, p + Total, Demande, static_cast<off_t>(Position + Total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    Total += n;
  }
  return Total;
}

int TFichierESSysteme::Tronquer(int Descripteur, Int64 Taille) {
  int r;
  do {
    r = ::ftruncate(Descripteur, static_cast<off_t>(Taille));
  } while (r < 0 && errno == EINTR);
  return r;
}

int TFichierESSysteme::Synchroniser(int Descripteur) { return ::fdatasync(Descripteur); }

Int64 TFichierESSysteme::Taille(int Descripteur) {
  struct stat Etat {};
  if (::fstat(Descripteur, &Etat) != 0) return -1;
  return static_cast<Int64>(Etat.st_size);
}

int TFichierESSysteme::Supprimer(const std::string& Nom) { return ::unlink(Nom.c_str()); }

int TFichierESSysteme::Renommer(const std::string& Ancien, const std::string& Nouveau) {
  return ::rename(Ancien.c_str(), Nouveau.c_str());
}

bool TFichierESSysteme::Existe(const std::string& Nom) {
  struct stat Etat {};
  return ::stat(Nom.c_str(), &Etat) == 0 && !S_ISDIR(Etat.st_mode);
}

int TFichierESSysteme::SynchroniserDossier(const std::string& Nom) {
  const auto Barre = Nom.find_last_of('/');
  const std::string Dossier = Barre == std::string::npos ? "." : (Barre == 0 ? "/" : Nom.substr(0, Barre));
  int fd = ::open(Dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  int r = ::fsync(fd);
  ::close(fd);
  return r;
}

int TFichierESSysteme::CreerDossier(const std::string& Nom, mode_t Droits) { return ::mkdir(Nom.c_str(), Droits); }
int TFichierESSysteme::CreerDossierTemporaire(std::string& Modele) { return ::mkdtemp(Modele.data()) ? 0 : -1; }

int TFichierESSysteme::CreerDossierDans(int Dossier, const std::string& Nom, mode_t Droits) {
  return ::mkdirat(Dossier, Nom.c_str(), Droits);
}

int TFichierESSysteme::SupprimerDossier(const std::string& Nom) { return ::rmdir(Nom.c_str()); }

// ---- Helpers

std::string NomFichierTemporaire(const std::string& Nom) {
  IFichierES& ES = FichierES();
  std::string Temporaire;
  do {
    Temporaire = systeme_fichiers_detail::NomTemporaire(Nom);
  } while (ES.Existe(Temporaire));
  return Temporaire;
}

bool EcrireToutA(int Descripteur, std::string_view Octets, Int64 Position) {
  Int64 Fait = 0;
  const Int64 Total = static_cast<Int64>(Octets.size());
  while (Fait < Total) {
    Int64 n = FichierES().EcrireA(Descripteur, Octets.data() + Fait, Total - Fait, Position + Fait);
    if (n <= 0) return false;
    Fait += n;
  }
  return true;
}

bool LireFichier(const std::string& Nom, std::string& Contenu) {
  IFichierES& ES = FichierES();
  int fd = ES.Ouvrir(Nom, O_RDONLY, 0);
  if (fd < 0) return false;
  const Int64 Taille = ES.Taille(fd);
  bool Ok = Taille >= 0;
  if (Ok) {
    Contenu.assign(static_cast<std::size_t>(Taille), '\0');
    Ok = ES.LireA(fd, Contenu.data(), Taille, 0) == Taille;
  }
  ES.Fermer(fd);
  return Ok;
}

bool RemplacerFichier(const std::string& Nom, std::string_view Contenu, mode_t Droits) {
  using namespace systeme_fichiers_detail;
  IFichierES& ES = FichierES();
  std::string Temporaire;
  int fd = -1;
  for (int Essai = 0; Essai < 16 && fd < 0; ++Essai) {
    Temporaire = NomTemporaire(Nom);
    fd = ES.Ouvrir(Temporaire, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, Droits);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool Ok = EcrireEtSynchroniser(ES, fd, Contenu);
  Ok = ES.Fermer(fd) == 0 && Ok;
  Ok = Ok && ES.Renommer(Temporaire, Nom) == 0;
  if (!Ok) {
    ES.Supprimer(Temporaire);
    return false;
  }
  // The rename is durable only once the folder is.
  return ES.SynchroniserDossier(Nom) == 0;
}

bool CreerFichierNeuf(const std::string& Nom, std::string_view Contenu, mode_t Droits) {
  using namespace systeme_fichiers_detail;
  IFichierES& ES = FichierES();
  int fd = ES.Ouvrir(Nom, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, Droits);
  if (fd < 0) return false;
  bool Ok = EcrireEtSynchroniser(ES, fd, Contenu);
  Ok = ES.Fermer(fd) == 0 && Ok;
  if (!Ok) {
    ES.Supprimer(Nom);
    return false;
  }
  ES.SynchroniserDossier(Nom);
  return true;
}

bool AjouterAuFichier(const std::string& Nom, std::string_view Octets, mode_t Droits) {
  IFichierES& ES = FichierES();
  // O_APPEND: each write lands at the end even when another process
  // appends to the same file (the position given is then not used).
  int fd = ES.Ouvrir(Nom, O_WRONLY | O_CREAT | O_APPEND, Droits);
  if (fd < 0) return false;
  const Int64 Fin = ES.Taille(fd);
  bool Ok = Fin >= 0 && EcrireToutA(fd, Octets, Fin);
  Ok = ES.Fermer(fd) == 0 && Ok;
  return Ok;
}

bool SupprimerFichier(const std::string& Nom) {
  IFichierES& ES = FichierES();
  if (ES.Supprimer(Nom) != 0) return errno == ENOENT;
  ES.SynchroniserDossier(Nom);
  return true;
}

bool RenommerFichier(const std::string& Ancien, const std::string& Nouveau) {
  IFichierES& ES = FichierES();
  if (ES.Renommer(Ancien, Nouveau) != 0) return false;
  ES.SynchroniserDossier(Nouveau);
  return true;
}

namespace {
namespace systeme_fichiers_detail {

bool EstDossier(const std::string& Chemin) {
  struct stat Etat {};
  return ::stat(Chemin.c_str(), &Etat) == 0 && S_ISDIR(Etat.st_mode);
}

}  // namespace systeme_fichiers_detail
}  // namespace

bool CreerDossiers(const std::string& Chemin, mode_t Droits) {
  using systeme_fichiers_detail::EstDossier;
  if (Chemin.empty()) return false;
  if (EstDossier(Chemin)) return true;
  IFichierES& ES = FichierES();
  // Each missing folder from the top down; one made meanwhile by another
  // process counts as made.
  for (std::size_t Fin = Chemin.find('/', 1);; Fin = Chemin.find('/', Fin + 1)) {
    const std::string Partie = Chemin.substr(0, Fin);
    if (!Partie.empty() && Partie.back() != '/' && !EstDossier(Partie) && ES.CreerDossier(Partie, Droits) != 0 &&
        errno != EEXIST)
      return false;
    if (Fin == std::string::npos) break;
  }
  return EstDossier(Chemin);
}

bool SupprimerDossierEtContenu(const std::string& Chemin) {
  IFichierES& ES = FichierES();
  struct stat Etat {};
  if (::lstat(Chemin.c_str(), &Etat) != 0) return errno == ENOENT;
  if (!S_ISDIR(Etat.st_mode)) return SupprimerFichier(Chemin);
  std::vector<std::string> Entrees;
  if (DIR* D = ::opendir(Chemin.c_str())) {
    while (const dirent* E = ::readdir(D)) {
      const std::string Nom = E->d_name;
      if (Nom != "." && Nom != "..") Entrees.push_back(Chemin + "/" + Nom);
    }
    ::closedir(D);
  }
  bool Ok = true;
  for (const std::string& Entree : Entrees) Ok = SupprimerDossierEtContenu(Entree) && Ok;
  if (!Ok) return false;
  if (ES.SupprimerDossier(Chemin) != 0) return errno == ENOENT;
  ES.SynchroniserDossier(Chemin);
  return true;
}

}  // namespace grd

#include "engine/FichierES.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Crc.h"
#include "platform/Exceptions.h"

namespace grd {

namespace {

TOuvreurFichierPhysique OuvreurCourant;

// Trailer of a companion: image size, CRC-32 of the image, mark.
constexpr char MarqueOmbre[8] = {'G', 'R', 'D', 'O', 'M', 'B', 'R', '1'};
constexpr Int64 TailleQueueOmbre = 8 + 4 + 8;

std::string QueueOmbre(std::string_view Image) {
  std::string Queue(TailleQueueOmbre, '\0');
  const std::uint64_t Taille = Image.size();
  const std::uint32_t Crc = Crc32(Image);
  for (int i = 0; i < 8; ++i) Queue[i] = static_cast<char>((Taille >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) Queue[8 + i] = static_cast<char>((Crc >> (8 * i)) & 0xFF);
  std::memcpy(Queue.data() + 12, MarqueOmbre, 8);
  return Queue;
}

bool EcrireToutSur(IFichierPhysique& Fichier, std::string_view Octets, Int64 Position) {
  return Fichier.Ecrire(Position, Octets.data(), static_cast<Int64>(Octets.size())) ==
         static_cast<Int64>(Octets.size());
}

// The file is compared with the image by chunks, and written by runs of
// pages that differ.
constexpr std::size_t TailleMorceauCopieImage = std::size_t{1} << 20;
constexpr std::size_t TaillePageCopieImage = 4096;

// Writes, in Morceau (the image's bytes from Debut), the runs of pages that
// differ from Ancien (the file's bytes there).
bool EcrireDifferencesSur(IFichierPhysique& Fichier, std::string_view Morceau, const char* Ancien, Int64 Debut) {
  std::size_t p = 0;
  while (p < Morceau.size()) {
    const std::size_t n = std::min(TaillePageCopieImage, Morceau.size() - p);
    if (std::memcmp(Morceau.data() + p, Ancien + p, n) == 0) {
      p += n;
      continue;
    }
    std::size_t Fin = p + n;
    while (Fin < Morceau.size()) {
      const std::size_t m = std::min(TaillePageCopieImage, Morceau.size() - Fin);
      if (std::memcmp(Morceau.data() + Fin, Ancien + Fin, m) == 0) break;
      Fin += m;
    }
    if (!EcrireToutSur(Fichier, Morceau.substr(p, Fin - p), Debut + static_cast<Int64>(p))) return false;
    p = Fin;
  }
  return true;
}

// Makes the file hold exactly Image: cut first, so that a file that starts
// with the whole image has no old bytes after it. Only the pages that
// differ from what the file holds are written (a rewrite after a few
// changes leaves most of the file as it was), so that the flush has only
// them to put on disk; a chunk the file does not give back whole is
// written whole.
bool CopierImageSur(IFichierPhysique& Fichier, std::string_view Image) {
  if (!Fichier.Tronquer(static_cast<Int64>(Image.size()))) return false;
  std::unique_ptr<char[]> Ancien(new char[std::min(TailleMorceauCopieImage, std::max<std::size_t>(Image.size(), 1))]);
  for (std::size_t Debut = 0; Debut < Image.size(); Debut += TailleMorceauCopieImage) {
    const std::string_view Morceau = Image.substr(Debut, TailleMorceauCopieImage);
    const auto n = static_cast<Int64>(Morceau.size());
    const bool Lu = Fichier.Lire(static_cast<Int64>(Debut), Ancien.get(), n) == n;
    if (Lu ? !EcrireDifferencesSur(Fichier, Morceau, Ancien.get(), static_cast<Int64>(Debut))
           : !EcrireToutSur(Fichier, Morceau, static_cast<Int64>(Debut)))
      return false;
  }
  return Fichier.Synchroniser();
}

bool CommencePar(IFichierPhysique& Fichier, std::string_view Image) {
  const Int64 Taille = Fichier.Taille();
  if (Taille < static_cast<Int64>(Image.size())) return false;
  std::string Debut(Image.size(), '\0');
  if (Fichier.Lire(0, Debut.data(), static_cast<Int64>(Debut.size())) != static_cast<Int64>(Debut.size()))
    return false;
  return Debut == Image;
}

bool SupprimerOmbre(const std::string& Ombre) {
  IFichierES& ES = FichierES();
  if (!ES.Existe(Ombre)) return true;
  if (ES.Supprimer(Ombre) != 0 && errno != ENOENT) return false;
  ES.SynchroniserDossier(Ombre);
  return true;
}

}  // namespace

// ---- TFichierPhysique

bool ModeEcriture(TypeModeOuvertureFichier Mode) {
  return Mode == GOF_LectureEcriture || Mode == GOF_LectureEcritureExclusive;
}

TFichierPhysique::TFichierPhysique(const std::string& Nom, TypeModeOuvertureFichier Mode, bool Creer) : FNom(Nom) {
  int Drapeaux = (Creer || ModeEcriture(Mode)) ? O_RDWR : O_RDONLY;
  if (Creer) Drapeaux |= O_CREAT | O_TRUNC;
  int fd = FichierES().Ouvrir(Nom, Drapeaux, 0644);
  if (fd >= 0) {
    struct stat Etat {};
    if (::fstat(fd, &Etat) == 0 && S_ISDIR(Etat.st_mode)) {
      FichierES().Fermer(fd);
      fd = -1;
      errno = EISDIR;
    }
  }
  if (fd < 0) {
    const std::string Raison = std::strerror(errno);
    if (Creer) throw EFCreateError("Impossible de créer le fichier " + Nom + ". " + Raison);
    throw EFOpenError("Impossible d'ouvrir le fichier " + Nom + ". " + Raison);
  }
  if (Creer) FichierES().SynchroniserDossier(Nom);
  Descripteur = fd;
}

TFichierPhysique::~TFichierPhysique() {
  if (Descripteur >= 0) FichierES().Fermer(Descripteur);
}

Int64 TFichierPhysique::Taille() { return FichierES().Taille(Descripteur); }
Int64 TFichierPhysique::Lire(Int64 Position, void* Tampon, Int64 Nombre) {
  return FichierES().LireA(Descripteur, Tampon, Nombre, Position);
}
Int64 TFichierPhysique::Ecrire(Int64 Position, const void* Tampon, Int64 Nombre) {
  Int64 Fait = 0;
  while (Fait < Nombre) {
    Int64 n = FichierES().EcrireA(Descripteur, static_cast<const char*>(Tampon) + Fait, Nombre - Fait,
                                  Position + Fait);
    if (n <= 0) break;
    Fait += n;
  }
  return Fait;
}
bool TFichierPhysique::Tronquer(Int64 Taille) { return FichierES().Tronquer(Descripteur, Taille) == 0; }
bool TFichierPhysique::Synchroniser() { return FichierES().Synchroniser(Descripteur) == 0; }
bool TFichierPhysique::EstValide() {
  struct stat Etat {};
  // A file deleted under us (no link left) is no longer the base's file.
  return Descripteur >= 0 && ::fstat(Descripteur, &Etat) == 0 && Etat.st_nlink > 0;
}

void DefinirOuvreurFichierPhysique(TOuvreurFichierPhysique Ouvreur) { OuvreurCourant = std::move(Ouvreur); }

std::unique_ptr<IFichierPhysique> OuvrirFichierPhysique(const std::string& Nom, TypeModeOuvertureFichier Mode,
                                                        bool Creer) {
  if (OuvreurCourant) return OuvreurCourant(Nom, Mode, Creer);
  return std::make_unique<TFichierPhysique>(Nom, Mode, Creer);
}

// ---- Replacement and append

std::string NomFichierOmbre(const std::string& Nom) {
  const auto Barre = Nom.find_last_of('/');
  if (Barre == std::string::npos) return "." + Nom + ".new";
  return Nom.substr(0, Barre + 1) + "." + Nom.substr(Barre + 1) + ".new";
}

bool RemplacerContenu(IFichierPhysique& Fichier, std::string_view Image) {
  IFichierES& ES = FichierES();
  const std::string Ombre = NomFichierOmbre(Fichier.Nom());
  // 1. The new image and its trailer in the companion, flushed.
  int fd = ES.Ouvrir(Ombre, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool Ok = EcrireToutA(fd, Image, 0) &&
            EcrireToutA(fd, QueueOmbre(Image), static_cast<Int64>(Image.size())) && ES.Synchroniser(fd) == 0;
  ES.Fermer(fd);
  Ok = Ok && ES.SynchroniserDossier(Ombre) == 0;
  if (!Ok) {
    // The file is untouched; an incomplete companion is of no use.
    ES.Supprimer(Ombre);
    return false;
  }
  // 2. The file itself, in place; 3. the companion goes.
  return CopierImageSur(Fichier, Image) && SupprimerOmbre(Ombre);
}

bool TerminerRemplacement(IFichierPhysique& Fichier) {
  const std::string Ombre = NomFichierOmbre(Fichier.Nom());
  if (!FichierES().Existe(Ombre)) return true;
  return RecupererOmbre(Fichier);
}

bool LireOmbre(const std::string& Nom, std::string& Image) {
  IFichierES& ES = FichierES();
  const std::string Ombre = NomFichierOmbre(Nom);
  int fd = ES.Ouvrir(Ombre, O_RDONLY, 0);
  if (fd < 0) return false;
  bool Ok = false;
  const Int64 Taille = ES.Taille(fd);
  if (Taille >= TailleQueueOmbre) {
    std::string Tout(static_cast<std::size_t>(Taille), '\0');
    if (ES.LireA(fd, Tout.data(), Taille, 0) == Taille) {
      const char* Queue = Tout.data() + Taille - TailleQueueOmbre;
      std::uint64_t TailleImage = 0;
      std::uint32_t Crc = 0;
      for (int i = 0; i < 8; ++i) TailleImage |= std::uint64_t(static_cast<unsigned char>(Queue[i])) << (8 * i);
      for (int i = 0; i < 4; ++i) Crc |= std::uint32_t(static_cast<unsigned char>(Queue[8 + i])) << (8 * i);
      if (std::memcmp(Queue + 12, MarqueOmbre, 8) == 0 &&
          TailleImage == static_cast<std::uint64_t>(Taille - TailleQueueOmbre)) {
        std::string_view Contenu(Tout.data(), static_cast<std::size_t>(TailleImage));
        if (Crc32(Contenu) == Crc) {
          Image.assign(Contenu);
          Ok = true;
        }
      }
    }
  }
  ES.Fermer(fd);
  return Ok;
}

bool RecupererOmbre(IFichierPhysique& Fichier) {
  const std::string Ombre = NomFichierOmbre(Fichier.Nom());
  if (!FichierES().Existe(Ombre)) return true;
  std::string Image;
  // A file that starts with the whole image was fully copied (it may have
  // journal blocks appended since): keep it.
  if (LireOmbre(Fichier.Nom(), Image) && !CommencePar(Fichier, Image) && !CopierImageSur(Fichier, Image))
    return false;
  return SupprimerOmbre(Ombre);
}

bool AjouterEnFin(IFichierPhysique& Fichier, Int64 Position, std::string_view Octets) {
  const Int64 Taille = Fichier.Taille();
  if (Taille < 0) return false;
  if (Taille > Position && !Fichier.Tronquer(Position)) return false;
  if (Octets.empty()) return true;
  // The batch (a transaction's blocks) becomes readable all at once: all
  // but its first byte goes first, past the end, and is flushed, while the
  // byte at Position still reads as zero, where no block starts; then the
  // first byte. A writer killed, or a disk stopped, in the middle leaves
  // none of the batch, never its first blocks alone.
  if (EcrireToutSur(Fichier, Octets.substr(1), Position + 1) && Fichier.Synchroniser() &&
      EcrireToutSur(Fichier, Octets.substr(0, 1), Position) && Fichier.Synchroniser())
    return true;
  Fichier.Tronquer(Position);
  return false;
}

void ReserverImage(std::string& Image, std::size_t Taille) {
  Image.reserve(Taille);
  constexpr std::uintptr_t GrandePage = std::uintptr_t{2} << 20;
  if (Image.capacity() < 4 * GrandePage) return;
  const auto Debut = reinterpret_cast<std::uintptr_t>(Image.data());
  const std::uintptr_t Premiere = (Debut + GrandePage - 1) & ~(GrandePage - 1);
  const std::uintptr_t Fin = (Debut + Image.capacity()) & ~(GrandePage - 1);
  // Advice only: a system that refuses it fills the pages the usual way.
  if (Fin > Premiere) ::madvise(reinterpret_cast<void*>(Premiere), Fin - Premiere, MADV_HUGEPAGE);
}

bool LireContenu(IFichierPhysique& Fichier, std::string& Contenu) {
  const Int64 Taille = Fichier.Taille();
  if (Taille < 0) return false;
  ReserverImage(Contenu, static_cast<std::size_t>(Taille));
  Contenu.assign(static_cast<std::size_t>(Taille), '\0');
  return Fichier.Lire(0, Contenu.data(), Taille) == Taille;
}

}  // namespace grd

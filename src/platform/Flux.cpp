#include "platform/Flux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/SystemeFichiers.h"

namespace grd {

GRD_DEFINIR_CLASSE(TStream)
GRD_DEFINIR_CLASSE(TMemoryStream)
GRD_DEFINIR_CLASSE(TFileStream)

namespace {
const char* const MessageLecture = "Erreur de lecture du flux";
const char* const MessageEcriture = "Erreur d'écriture dans le flux";
constexpr Int64 TailleBloc = 65536;
}  // namespace

// TStream

Int64 TStream::GetSize() {
  Int64 Position = Seek(0, TOrigine::Courant);
  Int64 Taille = Seek(0, TOrigine::Fin);
  Seek(Position, TOrigine::Debut);
  return Taille;
}

void TStream::ReadBuffer(void* Tampon, Int64 Nombre) {
  if (Nombre < 0) throw EReadError(MessageLecture);
  auto* p = static_cast<char*>(Tampon);
  while (Nombre > 0) {
    Int64 n = Read(p, Nombre);
    if (n <= 0) throw EReadError(MessageLecture);
    p += n;
    Nombre -= n;
  }
}

void TStream::WriteBuffer(const void* Tampon, Int64 Nombre) {
  if (Nombre < 0) throw EWriteError(MessageEcriture);
  const auto* p = static_cast<const char*>(Tampon);
  while (Nombre > 0) {
    Int64 n = Write(p, Nombre);
    if (n <= 0) throw EWriteError(MessageEcriture);
    p += n;
    Nombre -= n;
  }
}

Int64 TStream::CopyFrom(TStream& Source, Int64 Nombre) {
  if (Nombre <= 0) {
    Source.SetPosition(0);
    Nombre = Source.GetSize();
  }
  std::string Tampon(static_cast<std::size_t>(std::min(Nombre, TailleBloc)), '\0');
  Int64 Reste = Nombre;
  while (Reste > 0) {
    Int64 n = std::min(Reste, TailleBloc);
    Source.ReadBuffer(Tampon.data(), n);
    WriteBuffer(Tampon.data(), n);
    Reste -= n;
  }
  return Nombre;
}

std::string TStream::LireTout() {
  Int64 n = Restant();
  if (n <= 0) return {};
  if (static_cast<UInt64>(n) > std::string().max_size()) throw EReadError(MessageLecture);
  std::string r(static_cast<std::size_t>(n), '\0');
  ReadBuffer(r.data(), n);
  return r;
}

std::string TStream::Contenu() {
  // The position is kept: reading the whole content is not a move.
  Int64 Position = GetPosition();
  SetPosition(0);
  std::string r = LireTout();
  SetPosition(Position);
  return r;
}

// TMemoryStream

namespace {
// The most room kept after the content of a memory stream.
constexpr std::size_t PlaceMaximale = 65536;
}  // namespace

Int64 TMemoryStream::Read(void* Tampon, Int64 Nombre) {
  Int64 Taille = GetSize();
  if (Nombre <= 0 || Position < 0 || Position >= Taille) return 0;
  Int64 n = std::min(Nombre, Taille - Position);
  std::memcpy(Tampon, Donnees.data() + Position, static_cast<std::size_t>(n));
  Position += n;
  return n;
}

bool TMemoryStream::AjouterAvecPlace(const void* Tampon, std::size_t Nombre) {
  // The source may lie in this stream's own bytes (a stream copied onto
  // itself): Write finds it again after the buffer grows.
  const char* Source = static_cast<const char*>(Tampon);
  const std::less<const char*> Avant;
  if (!Avant(Source, Donnees.data()) && Avant(Source, Donnees.data() + Donnees.size())) return false;
  const std::size_t Contenu = Donnees.size() - Place;
  if (Nombre > Donnees.max_size() - Contenu) return false;
  try {
    if (Nombre >= PlaceMaximale) {
      // A large block is appended as it is, without zeroing room first.
      RendrePlace();
      Donnees.append(Source, Nombre);
    } else {
      // Room in proportion to the content (the string's capacity grows
      // geometrically as before), at most PlaceMaximale.
      const std::size_t Reste = Donnees.max_size() - Contenu - Nombre;
      const std::size_t Nouvelle = std::min({std::max<std::size_t>(Contenu, 64), PlaceMaximale, Reste});
      Donnees.resize(Contenu + Nombre + Nouvelle, '\0');
      std::memcpy(Donnees.data() + Contenu, Source, Nombre);
      Place = Nouvelle;
    }
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  Position += static_cast<Int64>(Nombre);
  return true;
}

void TMemoryStream::RendrePlaceLent() const {
  Donnees.resize(Donnees.size() - Place);
  Place = 0;
}

Int64 TMemoryStream::Write(const void* Tampon, Int64 Nombre) {
  if (Nombre <= 0 || Position < 0 || Nombre > std::numeric_limits<Int64>::max() - Position) return 0;
  // Appending (the usual case): into the room, or the room made larger.
  if (static_cast<UInt64>(Nombre) <= Donnees.max_size() && AjouterEnFin(Tampon, static_cast<std::size_t>(Nombre)))
    return Nombre;
  RendrePlace();
  Int64 Fin = Position + Nombre;
  // The source may lie in this stream's own bytes (a stream copied onto
  // itself): find it again after the buffer grows.
  const char* Source = static_cast<const char*>(Tampon);
  const std::less<const char*> Avant;
  const bool Interne = !Avant(Source, Donnees.data()) && Avant(Source, Donnees.data() + Donnees.size());
  const std::size_t Decalage = Interne ? static_cast<std::size_t>(Source - Donnees.data()) : 0;
  try {
    if (Position == GetSize() && !Interne) {
      // Appending without room (none could be made): no zero fill before
      // the copy.
      Donnees.append(Source, static_cast<std::size_t>(Nombre));
      Position = Fin;
      return Nombre;
    }
    // Past the end the gap is filled with zeros.
    if (Fin > GetSize()) Donnees.resize(static_cast<std::size_t>(Fin), '\0');
  } catch (const std::bad_alloc&) {
    return 0;
  } catch (const std::length_error&) {
    return 0;
  }
  if (Interne) Source = Donnees.data() + Decalage;
  std::memmove(Donnees.data() + Position, Source, static_cast<std::size_t>(Nombre));
  Position = Fin;
  return Nombre;
}

Int64 TMemoryStream::Seek(Int64 Decalage, TOrigine Origine) {
  Int64 Base = Origine == TOrigine::Debut ? 0 : Origine == TOrigine::Courant ? Position : GetSize();
  Int64 Nouvelle = 0;
  if (__builtin_add_overflow(Base, Decalage, &Nouvelle))
    Nouvelle = Decalage < 0 ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max();
  // A position before the start is kept, as Delphi did; reads and writes
  // there move nothing.
  Position = Nouvelle;
  return Position;
}

void TMemoryStream::SetSize(Int64 Taille) {
  RendrePlace();
  if (Taille < 0 || static_cast<UInt64>(Taille) > Donnees.max_size()) throw EWriteError(MessageEcriture);
  try {
    Donnees.resize(static_cast<std::size_t>(Taille), '\0');
  } catch (const std::bad_alloc&) {
    throw EWriteError(MessageEcriture);
  }
  if (Position > Taille) Position = Taille;
}

void TMemoryStream::Clear() {
  Donnees.clear();
  Donnees.shrink_to_fit();
  Place = 0;
  Position = 0;
}

void TMemoryStream::LoadFromFile(const std::string& Chemin) {
  TFileStream Fichier(Chemin, TModeFichier::LectureSeule);
  // Read fully before replacing, so that a failed read leaves the content.
  std::string Lu = Fichier.LireTout();
  Donnees = std::move(Lu);
  Place = 0;
  Position = 0;
}

void TMemoryStream::SaveToFile(const std::string& Chemin) {
  TFileStream Fichier(Chemin, TModeFichier::Creer);
  Fichier.WriteBuffer(Donnees.data(), GetSize());
}

// TFileStream

std::string RaisonSysteme(int Erreur) {
  switch (Erreur) {
    case ENOENT:
      return "Le fichier spécifié est introuvable.";
    case ENOTDIR:
      return "Le chemin d'accès spécifié est introuvable.";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "Accès refusé.";
    case EAGAIN:
      return "Le processus ne peut pas accéder au fichier car ce fichier est utilisé par un autre processus.";
    case ENOSPC:
      return "Espace insuffisant sur le disque.";
    case EROFS:
      return "Le support est protégé en écriture.";
    default: {
      char b[256];
      return strerror_r(Erreur, b, sizeof b);
    }
  }
}

TFileStream::TFileStream(const std::string& LeChemin, TModeFichier Mode) : Chemin(LeChemin) {
  int Drapeaux = O_CLOEXEC;
  switch (Mode) {
    case TModeFichier::Creer:
      Drapeaux |= O_CREAT | O_TRUNC | O_RDWR;
      break;
    case TModeFichier::LectureSeule:
      Drapeaux |= O_RDONLY;
      break;
    case TModeFichier::EcritureSeule:
      Drapeaux |= O_WRONLY;
      break;
    case TModeFichier::LectureEcriture:
      Drapeaux |= O_RDWR;
      break;
  }
  int fd = FichierES().Ouvrir(Chemin, Drapeaux, 0644);
  int Erreur = fd < 0 ? errno : 0;
  // A folder opens read-only on Linux but is no file: refuse it here.
  struct stat Etat {};
  if (fd >= 0 && ::fstat(fd, &Etat) == 0 && S_ISDIR(Etat.st_mode)) {
    FichierES().Fermer(fd);
    fd = -1;
    Erreur = EISDIR;
  }
  if (fd < 0) {
    if (Mode == TModeFichier::Creer)
      throw EFCreateError("Impossible de créer le fichier " + Chemin + ". " + RaisonSysteme(Erreur));
    throw EFOpenError("Impossible d'ouvrir le fichier " + Chemin + ". " + RaisonSysteme(Erreur));
  }
  Descripteur = fd;
}

TFileStream::~TFileStream() {
  if (Descripteur >= 0) FichierES().Fermer(Descripteur);
}

// Reads and writes go through the file layer at the descriptor's position,
// which then moves past what was done.
Int64 LireDescripteur(int Descripteur, void* Tampon, Int64 Nombre) {
  const off_t Position = ::lseek(Descripteur, 0, SEEK_CUR);
  if (Position < 0) return 0;
  const Int64 Lus = std::max<Int64>(FichierES().LireA(Descripteur, Tampon, Nombre, Position), 0);
  ::lseek(Descripteur, Position + static_cast<off_t>(Lus), SEEK_SET);
  return Lus;
}

Int64 EcrireDescripteur(int Descripteur, const void* Tampon, Int64 Nombre) {
  const off_t Position = ::lseek(Descripteur, 0, SEEK_CUR);
  if (Position < 0) return 0;
  const Int64 Ecrits = std::max<Int64>(FichierES().EcrireA(Descripteur, Tampon, Nombre, Position), 0);
  ::lseek(Descripteur, Position + static_cast<off_t>(Ecrits), SEEK_SET);
  return Ecrits;
}

Int64 DeplacerDescripteur(int Descripteur, Int64 Decalage, TOrigine Origine) {
  int Depuis = Origine == TOrigine::Debut ? SEEK_SET : Origine == TOrigine::Courant ? SEEK_CUR : SEEK_END;
  return static_cast<Int64>(::lseek(Descripteur, static_cast<off_t>(Decalage), Depuis));
}

void TaillerDescripteur(int Descripteur, Int64 Taille) {
  if (Taille < 0 || FichierES().Tronquer(Descripteur, Taille) != 0 ||
      ::lseek(Descripteur, static_cast<off_t>(Taille), SEEK_SET) < 0)
    throw EWriteError(MessageEcriture);
}

Int64 TFileStream::Read(void* Tampon, Int64 Nombre) { return LireDescripteur(Descripteur, Tampon, Nombre); }

Int64 TFileStream::Write(const void* Tampon, Int64 Nombre) { return EcrireDescripteur(Descripteur, Tampon, Nombre); }

Int64 TFileStream::Seek(Int64 Decalage, TOrigine Origine) { return DeplacerDescripteur(Descripteur, Decalage, Origine); }

void TFileStream::SetSize(Int64 Taille) { TaillerDescripteur(Descripteur, Taille); }

void TFileStream::Synchroniser() {
  if (FichierES().Synchroniser(Descripteur) != 0) throw EWriteError(MessageEcriture);
}

}  // namespace grd

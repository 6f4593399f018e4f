// The file input/output under the base files, and the crash-safe ways in
// which a base file's content is replaced or extended.
//
// Every system call that reads or changes a base file on disk goes through
// the program's file layer (IFichierES), so that tests can swap in a layer
// that fails, or writes short, at a chosen byte and check that the file a
// later opening finds is still the old or the new content, never a torn one.
//
// A whole rewrite never cuts the file before the new content is safe: the
// new image goes first to a hidden companion in the same folder
// (".<name>.new", with a trailer giving its size and checksum), is flushed,
// then copied over the file in place (the inode, its locks and permissions
// stay; only the pages that differ from the file's are written). The companion is deleted once the file is flushed. At the next
// opening for writing, a complete companion whose image the file does not
// start with is copied over the file again; an incomplete one is deleted.
// A journal append that fails is cut back to the size the file had, so a
// retry never leaves a torn block in the middle of the journal.
//
// IFichierPhysique is the open file as the base file uses it. The plain one
// (TFichierPhysique) goes through IFichierES and takes no share-mode lock;
// the base-file unit plugs in, at start-up, the network file of the
// registry of open bases, which holds the locks of the open mode.
//
// Threads: the layer in use is chosen at start-up or by a test before the
// files are used; a file object belongs to one thread.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/ModeOuvertureFichier.h"
#include "platform/SystemeFichiers.h"
#include "platform/Types.h"

namespace grd {

// The system calls themselves go through the program's file layer
// (platform/SystemeFichiers.h); tests swap in a failing one from the test
// support library.

// ---- The open file

class IFichierPhysique {
 public:
  virtual ~IFichierPhysique() = default;
  virtual const std::string& Nom() const = 0;
  // -1 when the file no longer answers.
  virtual Int64 Taille() = 0;
  // The bytes read from Position (fewer at the end or on failure).
  virtual Int64 Lire(Int64 Position, void* Tampon, Int64 Nombre) = 0;
  // The bytes written at Position (fewer on failure).
  virtual Int64 Ecrire(Int64 Position, const void* Tampon, Int64 Nombre) = 0;
  virtual bool Tronquer(Int64 Taille) = 0;
  virtual bool Synchroniser() = 0;
  // The handle still refers to a usable file.
  virtual bool EstValide() = 0;
};

// A descriptor opened through FichierES() with the access of the mode; no
// share-mode lock is taken.
class TFichierPhysique : public IFichierPhysique {
 public:
  // Raises EFOpenError "Impossible d'ouvrir le fichier %s" (or EFCreateError
  // "Impossible de créer le fichier %s" with Creer, which empties an
  // existing file) with the system's reason.
  TFichierPhysique(const std::string& Nom, TypeModeOuvertureFichier Mode, bool Creer);
  ~TFichierPhysique() override;
  TFichierPhysique(const TFichierPhysique&) = delete;
  TFichierPhysique& operator=(const TFichierPhysique&) = delete;

  const std::string& Nom() const override { return FNom; }
  Int64 Taille() override;
  Int64 Lire(Int64 Position, void* Tampon, Int64 Nombre) override;
  Int64 Ecrire(Int64 Position, const void* Tampon, Int64 Nombre) override;
  bool Tronquer(Int64 Taille) override;
  bool Synchroniser() override;
  bool EstValide() override;

 private:
  std::string FNom;
  int Descripteur = -1;
};

// Opens a base file: Nom with Mode, made anew (emptied) with Creer. Raises
// when it cannot.
using TOuvreurFichierPhysique =
    std::function<std::unique_ptr<IFichierPhysique>(const std::string& Nom, TypeModeOuvertureFichier Mode, bool Creer)>;
// The opener in use; an empty function restores TFichierPhysique.
void DefinirOuvreurFichierPhysique(TOuvreurFichierPhysique Ouvreur);
std::unique_ptr<IFichierPhysique> OuvrirFichierPhysique(const std::string& Nom, TypeModeOuvertureFichier Mode,
                                                        bool Creer);

// Does the mode let this process write the file?
bool ModeEcriture(TypeModeOuvertureFichier Mode);

// ---- Crash-safe replacement and append

// The hidden companion that holds a new image while it replaces the file.
std::string NomFichierOmbre(const std::string& Nom);

// Replaces the whole content of the open file by Image (see the header
// comment). False when a step failed: the file then still holds its old
// content, or the companion holds the complete new one and
// TerminerRemplacement (or the next RecupererOmbre) finishes the work.
bool RemplacerContenu(IFichierPhysique& Fichier, std::string_view Image);
// After a RemplacerContenu that failed once the companion was complete:
// copies it over the file again. True when nothing was pending or the copy
// and the companion's deletion succeeded.
bool TerminerRemplacement(IFichierPhysique& Fichier);

// The image of a complete companion of the file; false when there is none,
// or it is incomplete or damaged.
bool LireOmbre(const std::string& Nom, std::string& Image);
// Before a file opened for writing is used: a complete companion whose image
// the file does not start with is copied over the file; the companion is
// then deleted (an incomplete one at once). False when a step failed.
bool RecupererOmbre(IFichierPhysique& Fichier);

// Appends Octets at Position (the end of the valid content; anything after
// it is cut first) and flushes. The first byte is written last, after the
// rest is flushed: until then a reader finds a zero byte at Position, where
// no block starts (blocks start with a non-zero tag), so that the batch
// shows whole or not at all. On any failure the file is cut back to
// Position and false is answered.
bool AjouterEnFin(IFichierPhysique& Fichier, Int64 Position, std::string_view Octets);

// Reads the whole file; false when fewer bytes than its size came.
bool LireContenu(IFichierPhysique& Fichier, std::string& Contenu);

// Room for Taille bytes in Image (a whole file's image about to be filled):
// a large one asks the system for huge pages, so that filling it costs a
// few hundred page faults instead of one per 4 KiB.
void ReserverImage(std::string& Image, std::size_t Taille);

}  // namespace grd

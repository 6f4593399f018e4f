// The one way the program reads, writes, renames and removes its files and
// makes and removes its folders.
//
// Every system call that changes a file or a folder on disk goes through IFichierES,
// the layer in use, so that a test can swap in a layer that fails, or
// writes short, at a chosen byte and check that what a later reader finds
// is the old or the new content, never a torn one. Writers call the
// helpers below, never the system themselves.
//
// RemplacerFichier is the one whole-file replacement: the new content goes
// to a temporary file of a unique name in the same folder, is flushed to
// the disk, renamed over the file, and the folder is flushed, so that the
// file holds the old or the new content whatever happens, and the new one
// once the call succeeded.
//
// Threads: the layer in use is chosen at start-up or by a test before the
// files are used; the helpers may be called from any thread.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/Types.h"

namespace grd {

// The system calls on files. Descriptor calls answer -1 (or fewer bytes)
// on failure, with errno set.
class IFichierES {
 public:
  virtual ~IFichierES() = default;
  virtual int Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) = 0;
  // Nom (one path component) in the open folder Dossier, as openat does:
  // where a path must not leave a folder.
  virtual int OuvrirDans(int Dossier, const std::string& Nom, int Drapeaux, mode_t Droits) = 0;
  virtual int Fermer(int Descripteur) = 0;
  virtual Int64 LireA(int Descripteur, void* Tampon, Int64 Nombre, Int64 Position) = 0;
  virtual Int64 EcrireA(int Descripteur, const void* Tampon, Int64 Nombre, Int64 Position) = 0;
  virtual int Tronquer(int Descripteur, Int64 Taille) = 0;
  // Forces the file's data to the disk.
  virtual int Synchroniser(int Descripteur) = 0;
  // -1 when the descriptor no longer answers.
  virtual Int64 Taille(int Descripteur) = 0;
  virtual int Supprimer(const std::string& Nom) = 0;
  virtual int Renommer(const std::string& Ancien, const std::string& Nouveau) = 0;
  virtual bool Existe(const std::string& Nom) = 0;
  // Forces the folder holding Nom to the disk (after a create or delete).
  virtual int SynchroniserDossier(const std::string& Nom) = 0;
  // Makes the folder Nom in an existing folder, as mkdir does.
  virtual int CreerDossier(const std::string& Nom, mode_t Droits) = 0;
  // Makes the folder Nom (one path component) in the open folder Dossier,
  // as mkdirat does.
  virtual int CreerDossierDans(int Dossier, const std::string& Nom, mode_t Droits) = 0;
  // Removes the empty folder Nom, as rmdir does.
  virtual int SupprimerDossier(const std::string& Nom) = 0;
  // Makes a new folder of a unique name, owner-only, from Modele ending in
  // "XXXXXX", as mkdtemp does: Modele receives its name; -1 on failure.
  virtual int CreerDossierTemporaire(std::string& Modele) = 0;
};

// The layer in use (the system's own unless a test replaced it).
IFichierES& FichierES();
// Replaces the layer; null restores the system's own. The caller keeps the
// layer alive while it is in use.
void DefinirFichierES(IFichierES* Couche);

// The system's own calls.
class TFichierESSysteme : public IFichierES {
 public:
  int Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) override;
  int OuvrirDans(int Dossier, const std::string& Nom, int Drapeaux, mode_t Droits) override;
  int Fermer(int Descripteur) override;
  Int64 LireA(int Descripteur, void* Tampon, Int64 Nombre, Int64 Position) override;
  Int64 EcrireA(int Descripteur, const void* Tampon, Int64 Nombre, Int64 Position) override;
  int Tronquer(int Descripteur, Int64 Taille) override;
  int Synchroniser(int Descripteur) override;
  Int64 Taille(int Descripteur) override;
  int Supprimer(const std::string& Nom) override;
  int Renommer(const std::string& Ancien, const std::string& Nouveau) override;
  bool Existe(const std::string& Nom) override;
  int SynchroniserDossier(const std::string& Nom) override;
  int CreerDossier(const std::string& Nom, mode_t Droits) override;
  int CreerDossierDans(int Dossier, const std::string& Nom, mode_t Droits) override;
  int SupprimerDossier(const std::string& Nom) override;
  int CreerDossierTemporaire(std::string& Modele) override;
};

// ---- Helpers on the layer in use

// A name beside Nom, in the same folder, that no other file has yet.
std::string NomFichierTemporaire(const std::string& Nom);
// Writes all of Octets at Position on a descriptor of the layer.
bool EcrireToutA(int Descripteur, std::string_view Octets, Int64 Position);
// The whole content of the file Nom; false when it cannot be read.
bool LireFichier(const std::string& Nom, std::string& Contenu);
// Makes the file Nom hold Contenu, with the access rights Droits when it is
// made (see the header comment). False when a step failed: Nom then holds
// its old content and the temporary file is gone, or, when only the last
// flush of the folder failed, the new content, not known to be durable.
bool RemplacerFichier(const std::string& Nom, std::string_view Contenu, mode_t Droits = 0644);
// A new file Nom holding Contenu, flushed; refused (false, nothing made)
// when Nom exists, even as a symbolic link.
bool CreerFichierNeuf(const std::string& Nom, std::string_view Contenu, mode_t Droits);
// Appends Octets to the file Nom, made (with Droits) when missing.
bool AjouterAuFichier(const std::string& Nom, std::string_view Octets, mode_t Droits = 0644);
// Removes the file Nom and flushes its folder; true when Nom is gone (also
// when it was already missing).
bool SupprimerFichier(const std::string& Nom);
// Renames Ancien to Nouveau (replacing it) and flushes the folder.
bool RenommerFichier(const std::string& Ancien, const std::string& Nouveau);
// Makes the folder Chemin and those above it that are missing (with Droits,
// as the process's mask allows); true when Chemin is a folder at the end,
// also when it was there already.
bool CreerDossiers(const std::string& Chemin, mode_t Droits = 0777);
// Removes Chemin and everything in it (a link is removed, never followed);
// true when it is gone, also when it was missing.
bool SupprimerDossierEtContenu(const std::string& Chemin);

}  // namespace grd

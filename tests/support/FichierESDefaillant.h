// A file layer that fails the way a dying process or a full disk does, for
// the fault-injection tests of every file writer.
//
// TFichierESDefaillant has a budget of bytes that may still be written. A
// write that would go past it writes what is left and fails (EIO); once it
// is spent, every call that changes something fails (writes, creations of
// files and folders, cuts, flushes, renames, deletions), as if the process had died at that
// byte. With DisquePlein only writes fail from then on (ENOSPC), as on a
// full disk. Reads still work.
//
// TCoucheFichiersInstallee puts a layer in use for a scope and puts the
// system's own back at its end.
#pragma once

#include "platform/SystemeFichiers.h"

namespace grd {

class TFichierESDefaillant : public TFichierESSysteme {
 public:
  explicit TFichierESDefaillant(Int64 Budget, bool LeDisquePlein = false)
      : Restant(Budget), DisquePlein(LeDisquePlein) {}
  int Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) override;
  int OuvrirDans(int Dossier, const std::string& Nom, int Drapeaux, mode_t Droits) override;
  Int64 EcrireA(int Descripteur, const void* Tampon, Int64 Nombre, Int64 Position) override;
  int Tronquer(int Descripteur, Int64 Taille) override;
  int Synchroniser(int Descripteur) override;
  int Supprimer(const std::string& Nom) override;
  int Renommer(const std::string& Ancien, const std::string& Nouveau) override;
  int SynchroniserDossier(const std::string& Nom) override;
  int CreerDossier(const std::string& Nom, mode_t Droits) override;
  int CreerDossierDans(int Dossier, const std::string& Nom, mode_t Droits) override;
  int SupprimerDossier(const std::string& Nom) override;
  int CreerDossierTemporaire(std::string& Modele) override;
  bool Epuise() const { return Panne; }
  // Flushes answer success without asking the system (a process crash keeps
  // the system's buffers: fault tests need the content, not the disk).
  void SansSynchronisation() { Synchronisation = false; }

 private:
  bool Refuser();
  Int64 Restant;
  bool DisquePlein = false;
  bool Synchronisation = true;
  bool Panne = false;
};

class TCoucheFichiersInstallee {
 public:
  explicit TCoucheFichiersInstallee(IFichierES& Couche) { DefinirFichierES(&Couche); }
  ~TCoucheFichiersInstallee() { DefinirFichierES(nullptr); }
  TCoucheFichiersInstallee(const TCoucheFichiersInstallee&) = delete;
  TCoucheFichiersInstallee& operator=(const TCoucheFichiersInstallee&) = delete;
};

}  // namespace grd

#include "FichierESDefaillant.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace grd {

bool TFichierESDefaillant::Refuser() {
  if (!Panne || DisquePlein) return false;
  errno = EIO;
  return true;
}

int TFichierESDefaillant::Ouvrir(const std::string& Nom, int Drapeaux, mode_t Droits) {
  if ((Drapeaux & (O_CREAT | O_TRUNC)) && Refuser()) return -1;
  return TFichierESSysteme::Ouvrir(Nom, Drapeaux, Droits);
}

int TFichierESDefaillant::OuvrirDans(int Dossier, const std::string& Nom, int Drapeaux, mode_t Droits) {
  if ((Drapeaux & (O_CREAT | O_TRUNC)) && Refuser()) return -1;
  return TFichierESSysteme::OuvrirDans(Dossier, Nom, Drapeaux, Droits);
}

Int64 TFichierESDefaillant::EcrireA(int Descripteur, const void* Tampon, Int64 Nombre, Int64 Position) {
  if (Panne) {
    errno = DisquePlein ? ENOSPC : EIO;
    return -1;
  }
  const Int64 Permis = std::min(Nombre, Restant);
  Int64 n = Permis > 0 ? TFichierESSysteme::EcrireA(Descripteur, Tampon, Permis, Position) : 0;
  Restant -= n;
  if (n < Nombre) {
    Panne = true;
    errno = DisquePlein ? ENOSPC : EIO;
    return n > 0 ? n : -1;
  }
  return n;
}

int TFichierESDefaillant::Tronquer(int Descripteur, Int64 Taille) {
  return Refuser() ? -1 : TFichierESSysteme::Tronquer(Descripteur, Taille);
}
int TFichierESDefaillant::Synchroniser(int Descripteur) {
  if (Refuser()) return -1;
  return Synchronisation ? TFichierESSysteme::Synchroniser(Descripteur) : 0;
}
int TFichierESDefaillant::Supprimer(const std::string& Nom) {
  return Refuser() ? -1 : TFichierESSysteme::Supprimer(Nom);
}
int TFichierESDefaillant::Renommer(const std::string& Ancien, const std::string& Nouveau) {
  return Refuser() ? -1 : TFichierESSysteme::Renommer(Ancien, Nouveau);
}
int TFichierESDefaillant::CreerDossier(const std::string& Nom, mode_t Droits) {
  return Refuser() ? -1 : TFichierESSysteme::CreerDossier(Nom, Droits);
}
int TFichierESDefaillant::CreerDossierDans(int Dossier, const std::string& Nom, mode_t Droits) {
  return Refuser() ? -1 : TFichierESSysteme::CreerDossierDans(Dossier, Nom, Droits);
}
int TFichierESDefaillant::CreerDossierTemporaire(std::string& Modele) {
  return Refuser() ? -1 : TFichierESSysteme::CreerDossierTemporaire(Modele);
}
int TFichierESDefaillant::SupprimerDossier(const std::string& Nom) {
  return Refuser() ? -1 : TFichierESSysteme::SupprimerDossier(Nom);
}
int TFichierESDefaillant::SynchroniserDossier(const std::string& Nom) {
  if (Refuser()) return -1;
  return Synchronisation ? TFichierESSysteme::SynchroniserDossier(Nom) : 0;
}

}  // namespace grd

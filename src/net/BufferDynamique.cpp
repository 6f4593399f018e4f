#include "net/BufferDynamique.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "net/ParametresReseau.h"
#include "platform/Sockets.h"

namespace grd {

GRD_DEFINIR_CLASSE(TBufferDynamique)

// One allocation per block: the link, the size, then the data.
struct TBufferDynamique::TBloc {
  TBloc* Suivant;
  std::size_t Taille;
  Byte* Donnees() { return reinterpret_cast<Byte*>(this + 1); }

  static TBloc* Allouer(std::size_t Taille) {
    void* P = std::malloc(sizeof(TBloc) + Taille);
    if (!P) throw std::bad_alloc();
    return new (P) TBloc{nullptr, Taille};
  }
  static void Liberer(TBloc* Bloc) { std::free(Bloc); }
};

TBufferDynamique::~TBufferDynamique() { Vider(); }

Integer TBufferDynamique::Release() {
  Integer Reste = --FReferences;
  if (Reste == 0) Free();
  return Reste;
}

bool TBufferDynamique::Ajouter(const void* Donnees, std::size_t Taille) {
  if (Taille == 0) return false;
  TBloc* Bloc = TBloc::Allouer(Taille);
  std::memcpy(Bloc->Donnees(), Donnees, Taille);
  if (FQueue)
    FQueue->Suivant = Bloc;
  else
    FTete = Bloc;
  FQueue = Bloc;
  if (!FBlocLecture) {
    FBlocLecture = Bloc;
    FPositionLecture = 0;
  }
  return true;
}

bool TBufferDynamique::LireSocket(int Fd, int* Erreur) {
  if (Erreur) *Erreur = 0;
  long Attente = OctetsDisponibles(Fd);
  if (Attente < 0) {
    if (Erreur) *Erreur = static_cast<int>(-Attente);
    return false;
  }
  // A notice may come before the count is known to the system: try one
  // small read anyway, so that an end of stream is seen.
  std::size_t Taille = Attente > 0 ? static_cast<std::size_t>(Attente) : 1;
  TBloc* Bloc = TBloc::Allouer(Taille);
  ssize_t Lus = RecevoirSocket(Fd, Bloc->Donnees(), Taille);
  if (Lus <= 0) {
    TBloc::Liberer(Bloc);
    if (Erreur) *Erreur = Lus < 0 ? static_cast<int>(-Lus) : 0;
    return false;
  }
  Bloc->Taille = static_cast<std::size_t>(Lus);  // shrunk to what was read
  if (FQueue)
    FQueue->Suivant = Bloc;
  else
    FTete = Bloc;
  FQueue = Bloc;
  if (!FBlocLecture) {
    FBlocLecture = Bloc;
    FPositionLecture = 0;
  }
  return true;
}

bool TBufferDynamique::Ecrire(const TEcrivain& Ecrivain, int* Erreur) {
  if (Erreur) *Erreur = 0;
  const std::size_t Morceau = std::max<std::size_t>(1, ParametresReseau().TailleMorceauEcritureTcp);
  std::vector<Byte> Tampon;
  while (!EstVide()) {
    // A chunk never needs a copy when it lies in one block.
    const std::size_t Dispo = FBlocLecture->Taille - FPositionLecture;
    const Byte* Source;
    std::size_t n;
    if (Dispo >= Morceau || FBlocLecture->Suivant == nullptr) {
      n = std::min(Dispo, Morceau);
      Source = FBlocLecture->Donnees() + FPositionLecture;
    } else {
      n = std::min(TailleDisponible(), Morceau);
      Tampon.resize(n);
      Marquer();
      Lire(Tampon.data(), n);
      RevenirAuMarquage();
      Source = Tampon.data();
    }
    ssize_t Pris = Ecrivain(Source, n);
    if (Pris < 0) {
      if (Erreur) *Erreur = static_cast<int>(-Pris);
      return false;
    }
    Sauter(static_cast<std::size_t>(Pris));
    Valider();
    if (static_cast<std::size_t>(Pris) < n) return false;
  }
  return true;
}

bool TBufferDynamique::EcrireSocket(int Fd, int* Erreur) {
  return Ecrire([Fd](const void* Donnees, std::size_t Taille) { return EnvoyerSocket(Fd, Donnees, Taille); }, Erreur);
}

bool TBufferDynamique::Lire(void* Destination, std::size_t Taille) {
  if (Taille == 0) return true;
  if (TailleDisponible() < Taille) return false;
  auto* d = static_cast<Byte*>(Destination);
  while (Taille > 0) {
    const std::size_t n = std::min(Taille, FBlocLecture->Taille - FPositionLecture);
    std::memcpy(d, FBlocLecture->Donnees() + FPositionLecture, n);
    d += n;
    Taille -= n;
    FPositionLecture += n;
    if (FPositionLecture == FBlocLecture->Taille) {
      FBlocLecture = FBlocLecture->Suivant;
      FPositionLecture = 0;
    }
  }
  return true;
}

bool TBufferDynamique::Sauter(std::size_t Taille) {
  if (Taille == 0) return true;
  if (TailleDisponible() < Taille) return false;
  while (Taille > 0) {
    const std::size_t n = std::min(Taille, FBlocLecture->Taille - FPositionLecture);
    Taille -= n;
    FPositionLecture += n;
    if (FPositionLecture == FBlocLecture->Taille) {
      FBlocLecture = FBlocLecture->Suivant;
      FPositionLecture = 0;
    }
  }
  return true;
}

std::size_t TBufferDynamique::TailleDisponible() const {
  if (!FBlocLecture) return 0;
  std::size_t Total = 0;
  for (TBloc* b = FBlocLecture; b; b = b->Suivant) Total += b->Taille;
  return Total - FPositionLecture;
}

void TBufferDynamique::Marquer() {
  // The blocks wholly read before the mark are of no further use.
  LibererJusqua(FBlocLecture);
  FMarque = static_cast<std::ptrdiff_t>(FPositionLecture);
}

void TBufferDynamique::RevenirAuMarquage() {
  if (FMarque < 0) return;
  FBlocLecture = FTete;
  FPositionLecture = FTete ? static_cast<std::size_t>(FMarque) : 0;
  FMarque = -1;
}

void TBufferDynamique::Valider() {
  LibererJusqua(FBlocLecture);
  FMarque = -1;
}

void TBufferDynamique::Vider() {
  LibererJusqua(nullptr);
  FBlocLecture = nullptr;
  FPositionLecture = 0;
  FMarque = -1;
}

std::size_t TBufferDynamique::NombreBlocs() const {
  std::size_t n = 0;
  for (TBloc* b = FTete; b; b = b->Suivant) ++n;
  return n;
}

void TBufferDynamique::LibererJusqua(TBloc* Fin) {
  while (FTete && FTete != Fin) {
    TBloc* Suivant = FTete->Suivant;
    TBloc::Liberer(FTete);
    FTete = Suivant;
  }
  // Everything was read: the tail goes too.
  if (!FTete) FQueue = nullptr;
}

// ---- Memory routines

void* AllouerMemoire(std::size_t Taille) {
  if (Taille == 0) return nullptr;
  void* P = std::calloc(1, Taille);
  if (!P) throw std::bad_alloc();
  return P;
}

void ReallouerMemoire(void*& P, std::size_t AncienneTaille, std::size_t NouvelleTaille) {
  if (AncienneTaille == NouvelleTaille) return;
  void* Nouveau = AllouerMemoire(NouvelleTaille);
  if (P && Nouveau) std::memcpy(Nouveau, P, std::min(AncienneTaille, NouvelleTaille));
  std::free(P);
  P = Nouveau;
}

void LibererMemoire(void*& P, std::size_t) {
  std::free(P);
  P = nullptr;
}

}  // namespace grd

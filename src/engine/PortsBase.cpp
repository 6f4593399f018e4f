#include "engine/PortsBase.h"

#include "platform/RegistreCrochets.h"

#include "values/PortsApplication.h"

namespace grd {

namespace {

TFournisseurBases& Fournisseur() {
  static auto* F = new TFournisseurBases;
  return *F;
}

}  // namespace

IPortBase* BaseDIndex(Integer IndexBase) {
  const TFournisseurBases& F = Fournisseur();
  return F ? F(IndexBase) : nullptr;
}

IPortBase* BaseDIndexCourant() { return BaseDIndex(IndexBaseCourante()); }

void DefinirFournisseurBases(TFournisseurBases F) { Fournisseur() = std::move(F); }

TFournisseurBases FournisseurBases() { return Fournisseur(); }

TBaseCouranteTemporaire::TBaseCouranteTemporaire(IPortBase* Base) : Ancien(Fournisseur()), Change(Base != nullptr) {
  if (!Change) return;
  const Integer Index = IndexBaseCourante();
  Fournisseur() = [Base, Index, Autre = Ancien](Integer i) -> IPortBase* {
    if (i == Index) return Base;
    return Autre ? Autre(i) : nullptr;
  };
}

TBaseCouranteTemporaire::~TBaseCouranteTemporaire() {
  if (Change) Fournisseur() = std::move(Ancien);
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsBase() {
  EnregistrerCrochet("FournisseurBases", "engine", [] { return static_cast<bool>(Fournisseur()); });
}

}  // namespace grd

#include "framework/ObjetTemporaire.h"

#include "framework/RamasseMiettes.h"

namespace grd {

GRD_DEFINIR_CLASSE(TObjetTemporaire)

TObjetTemporaire::TObjetTemporaire(bool LeTemporaire, IInterface* LeConteneur, bool Detruire)
    : TObjetInterfacable(LeConteneur, Detruire) {
  if (LeTemporaire) TSingletonRamasseMiettes::Ajouter(this);
}

TObjetTemporaire::~TObjetTemporaire() {
  // Deleted without going through Free (a constructor of a derived class that
  // raised, for one): the list must not keep a pointer to freed memory.
  if (ListeProprietaire.load(std::memory_order_acquire)) TSingletonRamasseMiettes::Retirer(this);
}

void TObjetTemporaire::SetTemporaire(bool Valeur) {
  if (Valeur == Temporaire) return;
  // The flag changes through MarquerTemporaire, and only when the list did.
  if (Valeur)
    TSingletonRamasseMiettes::Ajouter(this);
  else
    TSingletonRamasseMiettes::Retirer(this);
}

void TObjetTemporaire::MarquerTemporaire(bool Valeur) { Temporaire = Valeur; }

void TObjetTemporaire::BeforeDestruction() {
  SetTemporaire(false);
  TObjetInterfacable::BeforeDestruction();
}

}  // namespace grd

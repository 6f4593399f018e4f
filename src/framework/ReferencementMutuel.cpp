#include "framework/ReferencementMutuel.h"

namespace grd {

GRD_DEFINIR_CLASSE(TReferencementMutuelDInterfaces)
GRD_DEFINIR_CLASSE(TLienInterfaces)

// ---- TReferencementMutuelDInterfaces

TReferencementMutuelDInterfaces::TReferencementMutuelDInterfaces()
    : Liens(Creer<TAssociationGuidObjet>(false, false)) {}

TReferencementMutuelDInterfaces::~TReferencementMutuelDInterfaces() {
  // Normally empty by now. A group freed while links still live leaves them
  // without a group rather than pointing at freed memory.
  TGUID Guid;
  TObject* Objet = nullptr;
  for (bool Encore = Liens->PremierCouple(Guid, Objet); Encore; Encore = Liens->CoupleSuivant(Guid, Objet))
    if (auto* Lien = dynamic_cast<TLienInterfaces*>(Objet)) Lien->Referencement = nullptr;
  Liens->Free();
}

void TReferencementMutuelDInterfaces::Lien(const TGUID& Guid, IPtr<ILienInterfaces>& Resultat) {
  if (auto* Existant = dynamic_cast<TLienInterfaces*>(Liens->Valeur(Guid))) {
    Resultat = Existant;
    return;
  }
  Resultat = Creer<TLienInterfaces>(this, Guid);
}

void TReferencementMutuelDInterfaces::DefinirLien(const TGUID& Guid, TLienInterfaces* Lien) {
  Liens->Associer(Guid, Lien);  // nil removes the GUID
}

bool TReferencementMutuelDInterfaces::ContientDesLiens() const { return Liens->GetNombre() > 0; }

// ---- TLienInterfaces

TLienInterfaces::TLienInterfaces(TReferencementMutuelDInterfaces* Referencement, const TGUID& Guid)
    : TObjetInterfacable(nullptr, true), Referencement(Referencement), Guid(Guid) {
  if (Referencement) Referencement->DefinirLien(Guid, this);
}

TLienInterfaces::~TLienInterfaces() {
  TReferencementMutuelDInterfaces* Groupe = Referencement;
  Referencement = nullptr;
  if (!Groupe) return;
  // Another link registered since under the same GUID stays registered.
  if (Groupe->Liens->Valeur(Guid) == this) Groupe->DefinirLien(Guid, nullptr);
  if (!Groupe->ContientDesLiens()) Groupe->Free();
}

void TLienInterfaces::InterfaceDe(const TGUID& LeGuid, IPtr<IInterface>& Resultat) {
  Resultat = nullptr;
  if (!Referencement) return;
  IPtr<ILienInterfaces> Autre;
  Referencement->Lien(LeGuid, Autre);
  Autre->Interface(Resultat);
}

void TLienInterfaces::DefinirInterfaceDe(const TGUID& LeGuid, IInterface* Valeur) {
  if (!Referencement) return;
  IPtr<ILienInterfaces> Autre;
  Referencement->Lien(LeGuid, Autre);
  Autre->DefinirInterface(Valeur);
}

}  // namespace grd

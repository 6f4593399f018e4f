#include "client/BaseCouranteClient.h"

#include <span>

#include "client/ListeProxiesClient.h"
#include "engine/CommandesModification.h"
#include "engine/NetBase.h"
#include "engine/NetDonnee.h"
#include "engine/RegistreBases.h"
#include "values/PortsApplication.h"

namespace grd {

Integer TBaseMoteurDIndex::IndexEffectif() const { return Index < 0 ? IndexBaseCourante() : Index; }

ITableMoteur* TBaseMoteurDIndex::TableParNom(std::string_view Nom) {
  const Integer I = IndexEffectif();
  if (!BaseDIndexExiste(I)) return nullptr;
  TNetBase* Base = NetBaseDIndex(I);
  return Base ? Base->TableParNom(std::string(Nom)) : nullptr;
}

IBaseMoteur* TBaseMoteurDIndex::SiPresente() { return BaseDIndexExiste(IndexEffectif()) ? this : nullptr; }

// ---- The current base's part of the client module

namespace {
// The current base when one is open there; never made for the asking.
TNetBase* BaseCouranteOuverte() {
  const Integer I = IndexBaseCourante();
  return BaseDIndexExiste(I) ? NetBaseDIndex(I) : nullptr;
}
}  // namespace

TListeProxiesServicesInvocables* TBaseClientCourante::RegistreServices() {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base) return nullptr;
  auto* Liste = dynamic_cast<TListeProxiesServicesBaseClient*>(&Base->ProxiesServices());
  return Liste ? &Liste->Registre() : nullptr;
}

bool TBaseClientCourante::ChargerCommande(Cardinal Table, const Byte* Commande, Integer& Statut) {
  TNetBase* Base = BaseCouranteOuverte();
  if (!Base || !Commande || Table >= static_cast<Cardinal>(Base->NombreTables())) return false;
  Statut = Base->Table(static_cast<Integer>(Table))
               ->ChargerCommande(std::span<const Byte>(Commande, TailleCommandeModification));
  return true;
}

void TBaseClientCourante::LibererXi() {
  if (TNetBase* Base = BaseCouranteOuverte()) Base->LibererXi();
}

void TBaseClientCourante::DefinirModeExclusifBase(bool ModeExclusif) {
  if (TNetBase* Base = BaseCouranteOuverte()) Base->SetModeExclusif(ModeExclusif);
}

TBaseMoteurDIndex& BaseMoteurServeur() {
  static TBaseMoteurDIndex Adaptateur(0);
  return Adaptateur;
}

TBaseMoteurDIndex& BaseMoteurCourante() {
  static TBaseMoteurDIndex Adaptateur(-1);
  return Adaptateur;
}

TBaseClientCourante& BaseClientCourante() {
  static TBaseClientCourante Adaptateur;
  return Adaptateur;
}

}  // namespace grd

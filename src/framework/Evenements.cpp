#include "framework/Evenements.h"

#include <algorithm>
#include <atomic>

#include "framework/Traces.h"

namespace grd {

template class TTemplateAssoc<AssocTraitsObject, AssocTraitsListeEventId>;

GRD_DEFINIR_CLASSE(TAssociationObjetTypeListeEventId)
GRD_DEFINIR_CLASSE(TObjetAbonnant)
GRD_DEFINIR_CLASSE(TObjetAbonne)
GRD_DEFINIR_CLASSE(TObjetEvent)

// ---- Lists

TypeListeEventId TypeListeEventId::ListeUnique(TypeEventId Id) { return TypeListeEventId{{Id}}; }

TypeListeEventId TypeListeEventId::ListeDe(const std::vector<TypeEventId>& Ids) { return TypeListeEventId{Ids}; }

TypeListeEventId TypeListeEventId::Union(const TypeListeEventId& Liste, const std::vector<TypeEventId>& Ids) {
  TypeListeEventId Resultat = Liste;
  for (TypeEventId Id : Ids)
    if (!Contient(Resultat, Id)) Resultat.Ids.push_back(Id);
  return Resultat;
}

bool TypeListeEventId::Contient(const TypeListeEventId& Liste, TypeEventId Id) {
  return std::find(Liste.Ids.begin(), Liste.Ids.end(), Id) != Liste.Ids.end();
}

bool TypeListeEventId::EstInclus(const TypeListeEventId& A, const TypeListeEventId& B) {
  return std::all_of(A.Ids.begin(), A.Ids.end(), [&B](TypeEventId Id) { return Contient(B, Id); });
}

bool TypeListeEventId::EstInclusStrict(const TypeListeEventId& A, const TypeListeEventId& B) {
  return EstInclus(A, B) && !EstEgale(A, B);
}

bool TypeListeEventId::EstEgale(const TypeListeEventId& A, const TypeListeEventId& B) {
  return A.Ids.size() == B.Ids.size() && EstInclus(A, B);
}

bool TypeListeEventId::EstDifferente(const TypeListeEventId& A, const TypeListeEventId& B) { return !EstEgale(A, B); }

Integer TypeListeEventId::Longueur(const TypeListeEventId& Liste) { return static_cast<Integer>(Liste.Ids.size()); }

const TypeListeEventId& AucunEvenement() {
  static const TypeListeEventId Liste;
  return Liste;
}

const TypeListeEventId& TousEvenements() {
  static const TypeListeEventId Liste{{-1}};
  return Liste;
}

int AssocTraitsListeEventId::Comparer(const T& a, const T& b) {
  if (TypeListeEventId::EstInclusStrict(a, b)) return -1;
  if (TypeListeEventId::EstEgale(a, b)) return 0;
  return 1;
}

TAssociationObjetTypeListeEventId::TAssociationObjetTypeListeEventId()
    : Herite(TypeListeEventId{}, true, false, false) {}

// ---- TObjetAbonnant

TObjetAbonnant::~TObjetAbonnant() { FreeAndNil(Abonnements); }

TypeEventId TObjetAbonnant::NouvelEventId() {
  static std::atomic<TypeEventId> Compteur{0};
  return ++Compteur;
}

void TObjetAbonnant::Abonner(TObject* Abonne, const std::vector<TypeEventId>& Evenements) {
  if (!Abonnements) Abonnements = Creer<TAssociationObjetTypeListeEventId>();
  const TypeListeEventId Actuelle = Abonnements->Valeur(Abonne);
  // A subscriber to every event that names events narrows its interest to
  // them; any other list grows.
  if (TypeListeEventId::EstEgale(Actuelle, TousEvenements()))
    Abonnements->Associer(Abonne, TypeListeEventId::ListeDe(Evenements));
  else
    Abonnements->Associer(Abonne, TypeListeEventId::Union(Actuelle, Evenements));
}

void TObjetAbonnant::Desabonner(TObject* Abonne) {
  if (Abonnements) Abonnements->Associer(Abonne, AucunEvenement());
}

void TObjetAbonnant::Notifier(TypeEventId EventId, TObjetInterfacable* Info) {
  if (!Abonnements) return;
  std::vector<TObject*> Destinataires;
  Abonnements->Parcourir(nullptr, [&](TObject* const& Abonne, const TypeListeEventId& Liste, void*) {
    if (TypeListeEventId::Contient(Liste, EventId) || TypeListeEventId::EstEgale(Liste, TousEvenements()))
      Destinataires.push_back(Abonne);
    return false;
  });
  for (TObject* Abonne : Destinataires) {
    IPtr<IAbonne> Recepteur;
    if (!Supports(Abonne, Recepteur)) continue;
    if (!Recepteur->Recevoir(this, EventId, Info)) break;
  }
}

TypeListeEventId TObjetAbonnant::Abonnement(TObject* Abonne) const {
  return Abonnements ? Abonnements->Valeur(Abonne) : AucunEvenement();
}

// ---- TObjetAbonne

void TObjetAbonne::SAbonner(IAbonnable* Abonnable, const std::vector<TypeEventId>& Evenements) {
  Abonnable->Abonner(this, Evenements);
}

void TObjetAbonne::SeDesabonner(IAbonnable* Abonnable) { Abonnable->Desabonner(this); }

bool TObjetAbonne::Recevoir(TObjetAbonnant* /*Emetteur*/, TypeEventId /*EventId*/, TObjetInterfacable* /*Info*/) {
  return true;
}

// ---- TObjetEvent

void TObjetEvent::SAbonner(IAbonnable* Abonnable, const std::vector<TypeEventId>& Evenements) {
  Abonnable->Abonner(this, Evenements);
}

void TObjetEvent::SeDesabonner(IAbonnable* Abonnable) { Abonnable->Desabonner(this); }

bool TObjetEvent::Recevoir(TObjetAbonnant* /*Emetteur*/, TypeEventId /*EventId*/, TObjetInterfacable* /*Info*/) {
  return true;
}

// ---- Module

void InitialiserModuleEvenements() {
  TracerModule("Initialisation du module Evenements.");
  // Built now rather than on first use, so that no notification pays for it.
  TousEvenements();
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> MetaInfo;
  TObjetAbonnant::MetaInfoDe(TObjetAbonnant::ClasseStatique(), MetaInfo);
  TObjetEvent::MetaInfoDe(TObjetEvent::ClasseStatique(), MetaInfo);
}

}  // namespace grd

#include "net/Interlocuteurs.h"

#include <array>

#include "net/OrdreReseau.h"
#include "platform/Format.h"

namespace grd {

GRD_DEFINIR_CLASSE(TComportementCS)
GRD_DEFINIR_CLASSE(TComportementLocal)
GRD_DEFINIR_CLASSE(TComportementSynchrone)
GRD_DEFINIR_CLASSE(TComportementAsynchrone)
GRD_DEFINIR_CLASSE(TInterlocuteur)
GRD_DEFINIR_CLASSE(TInterlocuteurReseau)
GRD_DEFINIR_CLASSE(TInterlocuteurLocal)
GRD_DEFINIR_CLASSE(TInterlocuteurServeur)

namespace {

// The process-wide interlocutors: the local one, the server's, and three
// slots nothing fills. The process owns them.
enum : std::size_t { SlotLocal, SlotServeur, NombreSlots = 5 };
std::array<TInterlocuteur*, NombreSlots> Slots{};

TErreur* ErreurPasUnOrdre(TObject* Objet) {
  return Creer<TErreur>(grd::Format("L'objet de classe %s n'est pas un TOrdreReseau",
                                    {Objet ? Objet->ClassName() : std::string("nil")}));
}

TInterlocuteur* Local() {
  if (!Slots[SlotLocal]) Slots[SlotLocal] = Creer<TInterlocuteurLocal>();
  return Slots[SlotLocal];
}

// The rule of both sending behaviours, with the interface I and its
// operation Envoyer.
template <class I>
TResultat* TransmettrePar(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                          Cardinal AutorisationsSpeciales, TResultat* (I::*Envoyer)(TObject*, Cardinal)) {
  if (!Interlocuteur) return nullptr;
  IPtr<I> Destinataire;
  if (Supports<I>(Interlocuteur->InterfaceDeBase(), Destinataire))
    return (Destinataire.get()->*Envoyer)(Ordre, AutorisationsSpeciales);
  IPtr<I> Ancien;
  if (Supports<I>(Ordre, Ancien)) return Creer<TErreur>("Méchanisme de traitement des ordres réseau devenu obsolète");
  return Creer<TErreur>(grd::Format("Le comportement client serveur %s n'est pas implémenté par la classe %s",
                                    {Self->Nom(), Interlocuteur->ClassName()}));
}

}  // namespace

// ---- Behaviours

TResultat* TComportementCS::TransmettreDe(TComportement, TObject*, TInterlocuteur*, Cardinal) { return nullptr; }

TResultat* TComportementLocal::TransmettreDe(TComportement, TObject* Ordre, TInterlocuteur*, Cardinal) {
  if (auto* o = dynamic_cast<TOrdreReseau*>(Ordre)) return o->Executer();
  return ErreurPasUnOrdre(Ordre);
}

TResultat* TComportementSynchrone::TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                                 Cardinal AutorisationsSpeciales) {
  return TransmettrePar<IInterlocuteurSynchrone>(Self, Ordre, Interlocuteur, AutorisationsSpeciales,
                                                 &IInterlocuteurSynchrone::EnvoyerSynchrone);
}

TResultat* TComportementAsynchrone::TransmettreDe(TComportement Self, TObject* Ordre, TInterlocuteur* Interlocuteur,
                                                  Cardinal AutorisationsSpeciales) {
  return TransmettrePar<IInterlocuteurAsynchrone>(Self, Ordre, Interlocuteur, AutorisationsSpeciales,
                                                  &IInterlocuteurAsynchrone::EnvoyerAsynchrone);
}

// ---- TInterlocuteurReseau

void TInterlocuteurReseau::InfosDestinataire(TypeInfosEchange& Destinataire) { Destinataire = TypeInfosEchange{}; }

bool TInterlocuteurReseau::EstConnecte() { return Communiquant && Communiquant->TcpActif(); }

bool TInterlocuteurReseau::EnModeExclusifClient() { return Communiquant && Communiquant->ModeExclusifClient(); }

TResultat* TInterlocuteurReseau::EnvoyerSynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) {
  // Held for the whole send: the nested wait may run code that lets the
  // connection go.
  IPtr<ICommuniquantReseau> C = Communiquant;
  if (!C || !C->TcpActif()) return Creer<TErreur>("Tentative d'envoi sur connexion close");
  auto* o = dynamic_cast<TOrdreReseau*>(Ordre);
  if (!o) return ErreurPasUnOrdre(Ordre);
  TypeInfosEchange Destinataire{};
  InfosDestinataire(Destinataire);
  return C->EnvoyerOrdreReseauSynchrone(Destinataire, o, AutorisationsSpeciales);
}

TResultat* TInterlocuteurReseau::EnvoyerAsynchrone(TObject* Ordre, Cardinal AutorisationsSpeciales) {
  IPtr<ICommuniquantReseau> C = Communiquant;
  if (!C || !C->TcpActif()) return Creer<TErreur>("Tentative d'envoi sur connexion close");
  auto* o = dynamic_cast<TOrdreReseau*>(Ordre);
  if (!o) return ErreurPasUnOrdre(Ordre);
  TypeInfosEchange Destinataire{};
  InfosDestinataire(Destinataire);
  C->EnvoyerOrdreReseauAsynchrone(Destinataire, o, AutorisationsSpeciales);
  return nullptr;
}

void TInterlocuteurReseau::BeforeDestruction() {
  Communiquant = nullptr;
  TInterlocuteur::BeforeDestruction();
}

// ---- TInterlocuteurLocal

TInterlocuteurLocal::TInterlocuteurLocal() : TInterlocuteur(ComportementDe<TComportementLocal>()) {}

TResultat* TInterlocuteurLocal::EnvoyerSynchrone(TObject* Ordre, Cardinal) {
  if (auto* o = dynamic_cast<TOrdreReseau*>(Ordre)) return o->Executer();
  return ErreurPasUnOrdre(Ordre);
}

// ---- TInterlocuteurServeur

TInterlocuteurServeur::TInterlocuteurServeur(ICommuniquantReseau* LeCommuniquant, Cardinal LIdConnexion)
    : TInterlocuteurReseau(ComportementDe<TComportementSynchrone>(), LeCommuniquant), IdConnexion(LIdConnexion) {}

void TInterlocuteurServeur::InfosDestinataire(TypeInfosEchange& Destinataire) {
  Destinataire = TypeInfosEchange{};
  Destinataire.IdentConnexion = IdConnexion;
  Destinataire.TypeAdresse = TAE_Connexion;
}

void TInterlocuteurServeur::DefinirCommeServeur() {
  TInterlocuteur* Ancien = Slots[SlotServeur];
  if (Ancien == this) return;
  Slots[SlotServeur] = this;
  if (Ancien) Ancien->Free();
}

void TInterlocuteurServeur::RetirerCommeServeur() {
  if (Slots[SlotServeur] != this) return;
  Slots[SlotServeur] = nullptr;
  Free();
}

// ---- Process-wide interlocutors

TInterlocuteurServeur* InterlocuteurServeur() { return static_cast<TInterlocuteurServeur*>(Slots[SlotServeur]); }

TInterlocuteur* InterlocuteurParDefaut() {
  TInterlocuteurServeur* Serveur = InterlocuteurServeur();
  if (Serveur && !Serveur->EnModeExclusifClient()) return Serveur;
  return Local();
}

TInterlocuteur* InterlocuteurServeurOuLocal() {
  if (TInterlocuteurServeur* Serveur = InterlocuteurServeur()) return Serveur;
  return Local();
}

void InitialiserModuleInterlocuteurs() { Local(); }

void FinaliserModuleInterlocuteurs() {
  for (TInterlocuteur*& Slot : Slots) {
    TInterlocuteur* i = Slot;
    Slot = nullptr;
    if (i) i->Free();
  }
}

}  // namespace grd

#include "framework/ObjetInterfacable.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace grd {

GRD_DEFINIR_CLASSE(TObjetInterfacable)
GRD_DEFINIR_CLASSE(TListeObjetsInterfacable)

TObjetInterfacable::TObjetInterfacable(IInterface* LeConteneur, bool Detruire)
    : Conteneur(LeConteneur), DetruireSurDerniereReference(Detruire) {}

TObjetInterfacable::~TObjetInterfacable() {
  for (TTemoinDestruction* t = FTemoins; t; t = t->Precedent) t->Detruit = true;
  Conteneur = nullptr;
}

HResult TObjetInterfacable::QueryInterface(const TGUID& IID, void** Obj) {
  if (Conteneur) return Conteneur->QueryInterface(IID, Obj);
  *Obj = nullptr;
  return ObtenirInterface(IID, Obj) ? S_OK : E_NOINTERFACE;
}

bool TObjetInterfacable::ObtenirInterface(const TGUID& IID, void** Obj) {
  *Obj = nullptr;
  return detail::ChercherInterface<IInterface, IAvecConteneur>(this, IID, Obj);
}

Integer TObjetInterfacable::_AddRef() {
  if (Conteneur) return Conteneur->_AddRef();
  return ++NombreReferences;
}

Integer TObjetInterfacable::_Release() {
  TTemoinDestruction Temoin;
  Temoin.Precedent = FTemoins;
  FTemoins = &Temoin;
  Integer Resultat = -1;
  try {
    if (Conteneur)
      Resultat = Conteneur->_Release();
    else
      Resultat = --NombreReferences;
    if (Temoin.Detruit) return Resultat;  // the container took this object with it
    FTemoins = Temoin.Precedent;
    if (Resultat == 0 && DetruireSurDerniereReference && Construit) Free();
  } catch (...) {
    if (!Temoin.Detruit && FTemoins == &Temoin) FTemoins = Temoin.Precedent;
  }
  return Resultat;
}

bool TObjetInterfacable::DefinirConteneur(IInterface* LeConteneur) {
  if (Conteneur) return false;
  Conteneur = LeConteneur;
  if (Conteneur) {
    for (Integer i = 0; i < NombreReferences; ++i) Conteneur->_AddRef();
    NombreReferences = 0;
  }
  return true;
}

void TObjetInterfacable::Liberer() {
  if (!Conteneur && NombreReferences == 0)
    Free();
  else
    DetruireSurDerniereReference = true;
}

void TObjetInterfacable::AfterConstruction() {
  TObject::AfterConstruction();
  Construit = true;
}

void TObjetInterfacable::BeforeDestruction() {
  EnDestruction = true;
  DetruireSurDerniereReference = false;
  TObject::BeforeDestruction();
}

// TListeObjetsInterfacable

TListeObjetsInterfacable::TListeObjetsInterfacable(bool Possede, IInterface* LeConteneur)
    : Conteneur(LeConteneur), PossedeObjets(Possede) {}

TListeObjetsInterfacable::~TListeObjetsInterfacable() {
  Conteneur = nullptr;
  Clear();
}

HResult TListeObjetsInterfacable::QueryInterface(const TGUID& IID, void** Obj) {
  if (Conteneur) return Conteneur->QueryInterface(IID, Obj);
  *Obj = nullptr;
  return detail::ChercherInterface<IInterface>(this, IID, Obj) ? S_OK : E_NOINTERFACE;
}

Integer TListeObjetsInterfacable::Add(TObject* Objet) {
  Elements.push_back(Objet);
  return Count() - 1;
}

void TListeObjetsInterfacable::Insert(Integer Index, TObject* Objet) {
  if (Index < 0 || Index > Count()) throw std::out_of_range("Indice de liste hors limites");
  Elements.insert(Elements.begin() + Index, Objet);
}

Integer TListeObjetsInterfacable::IndexOf(const TObject* Objet) const {
  auto it = std::find(Elements.begin(), Elements.end(), Objet);
  return it == Elements.end() ? -1 : static_cast<Integer>(it - Elements.begin());
}

void TListeObjetsInterfacable::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Indice de liste hors limites");
  TObject* Objet = Elements[static_cast<std::size_t>(Index)];
  Elements.erase(Elements.begin() + Index);
  if (PossedeObjets) Liberer(Objet);
}

Integer TListeObjetsInterfacable::Remove(TObject* Objet) {
  Integer i = IndexOf(Objet);
  if (i >= 0) Delete(i);
  return i;
}

TObject* TListeObjetsInterfacable::Extract(TObject* Objet) {
  Integer i = IndexOf(Objet);
  if (i < 0) return nullptr;
  Elements.erase(Elements.begin() + i);
  return Objet;
}

void TListeObjetsInterfacable::Clear() {
  std::vector<TObject*> Anciens;
  Anciens.swap(Elements);
  if (PossedeObjets)
    for (auto it = Anciens.rbegin(); it != Anciens.rend(); ++it) Liberer(*it);
}

// Class finalisation

namespace {
struct TInscription {
  TClass Classe;
  TClasseFinalisable::TFinaliseur Finaliser;
};
// Immortal: the list may be asked for during the finalisation of others.
std::vector<TInscription>*& ListeFinalisation() {
  static std::vector<TInscription>* Liste = nullptr;
  return Liste;
}
// Classes may first serve, and so register, on any thread.
std::mutex& VerrouFinalisation() {
  static auto* Verrou = new std::mutex;
  return *Verrou;
}
}  // namespace

void TClasseFinalisable::InscrireFinalisation(TClass Classe, TFinaliseur Finaliser) {
  std::lock_guard Garde(VerrouFinalisation());
  auto*& Liste = ListeFinalisation();
  if (!Liste) Liste = new std::vector<TInscription>();
  for (const auto& i : *Liste)
    if (i.Classe == Classe) return;
  Liste->push_back({Classe, Finaliser});
}

void TClasseFinalisable::FinaliserClasses() {
  std::unique_lock Garde(VerrouFinalisation());
  auto*& Liste = ListeFinalisation();
  if (!Liste) return;
  const std::size_t Limite = Liste->size() + 101;
  std::size_t Appels = 0;
  while (!Liste->empty() && Appels < Limite) {
    TInscription i = Liste->front();
    Liste->erase(Liste->begin());
    ++Appels;
    // A Finaliser may register its class again: the lock is not held then.
    Garde.unlock();
    try {
      i.Finaliser();
    } catch (...) {
      // A class that fails to finalise must not stop the others.
    }
    Garde.lock();
  }
  std::unique_ptr<std::vector<TInscription>> Ancienne(Liste);
  Liste = nullptr;
}

}  // namespace grd

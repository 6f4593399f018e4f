#include "framework/Collectable.h"

#include <utility>

#include "framework/Resultat.h"
#include "framework/Traceur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomCollectable)

std::string TexteEnsembleOptions(Byte Ensemble, std::string (*Nom)(Integer)) {
  std::string Texte = "[";
  bool Premier = true;
  for (Integer i = 0; i < 8; ++i) {
    if (!(Ensemble & (1u << i))) continue;
    Integer Fin = i;
    while (Fin + 1 < 8 && (Ensemble & (1u << (Fin + 1)))) ++Fin;
    if (!Premier) Texte += ',';
    Premier = false;
    Texte += Nom(i);
    if (Fin > i) {
      Texte += "..";
      Texte += Nom(Fin);
    }
    i = Fin;
  }
  Texte += ']';
  return Texte;
}

// ---- TChaineCollectable

std::string TChaineCollectable::NomOption(Integer Option) {
  switch (Option) {
    case OC_Globale: return "OC_Globale";
    case OC_AvecDestruction: return "OC_AvecDestruction";
    case OC_AvecTrace: return "OC_AvecTrace";
    case OC_AvecMessage: return "OC_AvecMessage";
    default: return "Inconnu";
  }
}

std::string TChaineCollectable::TexteOptions(TypeOptionsCollecte LesOptions) {
  return TexteEnsembleOptions(LesOptions, &NomOption);
}

// ---- TCustomCollectable

TCustomCollectable::TCustomCollectable(bool PossedeObjets, IInterface* LeConteneur)
    : TListeObjetsInterfacable(PossedeObjets, LeConteneur) {}

TCustomCollectable::~TCustomCollectable() {
  if (FTracable) std::exchange(FTracable, nullptr)->Free();
}

HResult TCustomCollectable::QueryInterface(const TGUID& IID, void** Obj) {
  if (Conteneur) return Conteneur->QueryInterface(IID, Obj);
  *Obj = nullptr;
  if (detail::ChercherInterface<ICollectable, ITracable>(this, IID, Obj)) return S_OK;
  return TListeObjetsInterfacable::QueryInterface(IID, Obj);
}

void TCustomCollectable::SetCollecteActive(bool Valeur) {
  if (Valeur == CollecteActive) return;
  CollecteActive = Valeur;
  if (SurChangementCollecteActive) SurChangementCollecteActive(this);
}

IPtr<ICollectable> TCustomCollectable::Collectable(Integer Index) const {
  IPtr<ICollectable> c;
  Supports(Items(Index), c);
  return c;
}

void TCustomCollectable::AjouterOptions(TypeOptionsCollecte Valeur) {
  Options |= Valeur;
  for (Integer i = 0; i < Count(); ++i)
    if (auto c = Collectable(i)) c->AjouterOptions(Valeur);
}

void TCustomCollectable::RetirerOptions(TypeOptionsCollecte Valeur) {
  Options &= static_cast<TypeOptionsCollecte>(~Valeur);
  for (Integer i = 0; i < Count(); ++i)
    if (auto c = Collectable(i)) c->RetirerOptions(Valeur);
}

void TCustomCollectable::Collecter(TypeOptionsCollecte LesOptions, TResultat*& Erreur) {
  const TypeOptionsCollecte Communes = LesOptions & Options;
  if (!CollecteActive || !Communes) return;
  for (Integer i = 0; i < Count(); ++i) {
    IPtr<ICollectable> c = Collectable(i);
    if (!c) continue;
    TResultat* ErreurEnfant = nullptr;
    c->Collecter(Communes, ErreurEnfant);
    ChainerErreur(static_cast<IResultat*>(ErreurEnfant), Erreur, "TCustomCollectable.Collecter");
  }
  if (Erreur && SurErreurCollecte) SurErreurCollecte(this, Erreur);
}

// ---- Tracing

TCustomTracable& TCustomCollectable::Tracable() {
  // Contained: its counts and queries go to this collectable.
  if (!FTracable) FTracable = Creer<TCustomTracable>(static_cast<ICollectable*>(this), false);
  return *FTracable;
}

bool TCustomCollectable::GetTraceActive() { return Tracable().GetTraceActive(); }

void TCustomCollectable::SetTraceActive(bool Valeur) { Tracable().SetTraceActive(Valeur); }

std::string TCustomCollectable::TracerProprietes(TCustomTraceur* Traceur) {
  if (!Traceur) Traceur = TTraceurParDefaut::Traceur();
  std::string Texte = Traceur->EcrireAttribut("Options", TChaineCollectable::TexteOptions(Options));
  Texte += Traceur->EcrireAttribut("CollecteActive", CollecteActive ? "True" : "False");
  return Texte;
}

std::string TCustomCollectable::TracerContenu(Integer Option, TCustomTraceur* Traceur) {
  std::string Texte;
  for (Integer i = 0; i < Count(); ++i) {
    IPtr<ITracable> t;
    if (Supports(Items(i), t)) Texte += t->Tracer(Option, Traceur);
  }
  return Texte;
}

std::string TCustomCollectable::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!GetTraceActive()) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TCustomCollectable::TexteComplementaire() {
  if (!GetTraceActive()) return {};
  return Tracer(0, nullptr);
}

}  // namespace grd

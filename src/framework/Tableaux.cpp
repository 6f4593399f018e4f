#include "framework/Tableaux.h"

#include "framework/Traces.h"

namespace grd {

template class TTableauType<TMethodesObject>;
template class TTableauType<TMethodesInterface>;
template class TTableauType<TMethodesString>;
template class TTableauType<TMethodesCardinal>;
template class TTableauType<TMethodesClass>;
template class TTableauType<TMethodesInteger>;

GRD_DEFINIR_CLASSE(TArrayOfObject)
GRD_DEFINIR_CLASSE(TArrayOfInterface)
GRD_DEFINIR_CLASSE(TArrayOfString)
GRD_DEFINIR_CLASSE(TArrayOfCardinal)
GRD_DEFINIR_CLASSE(TArrayOfClass)
GRD_DEFINIR_CLASSE(TArrayOfInteger)
GRD_DEFINIR_CLASSE(TArrayOfNumero)

// ---- TArrayOfCardinal

bool TArrayOfCardinal::Contient(Cardinal V) const {
  Integer Position = 0;
  return Chercher(V, Position, 0, true);
}

bool TArrayOfCardinal::EstInclusDans(const TArrayOfCardinal& Autre) const {
  if (Tableau.empty()) return false;
  for (Cardinal V : Tableau)
    if (!Autre.Contient(V)) return false;
  return true;
}

bool TArrayOfCardinal::EstEgal(const TArrayOfCardinal& Autre) const { return Tableau == Autre.Tableau; }

void TArrayOfCardinal::VersTableau(TCardinalDynArray& Valeurs) const { Valeurs = Tableau; }

void TArrayOfCardinal::DepuisTableau(std::span<const Cardinal> Valeurs) {
  Tableau.assign(Valeurs.begin(), Valeurs.end());
  Tableau.shrink_to_fit();
  Taille = GetNombreElements();
  Trie = false;
}

void TArrayOfCardinal::AjouterTableau(const TCardinalDynArray& Valeurs) {
  for (Cardinal V : Valeurs) Ajouter(V);
}

// ---- TArrayOfNumero

TArrayOfNumero::TArrayOfNumero(bool LesDoublonsAutorises, bool LeToujoursTrie)
    : TArrayOfCardinal(0, IncrementParDefaut) {
  // This class is the most derived while its constructor runs, so the
  // writers below reach the element operations of the stamp.
  SetDoublonsAutorises(LesDoublonsAutorises);
  SetToujoursTrie(LeToujoursTrie);
}

// ---- Module

void InitialiserModuleTableaux() {
  TracerModule("Initialisation du module Tableaux.");
  TSingletonMetaInfo::TVerrou Verrou;
  IPtr<IMetaInfo> M;
  for (TClass c : {TArrayOfObject::ClasseStatique(), TArrayOfInterface::ClasseStatique(),
                   TArrayOfString::ClasseStatique(), TArrayOfCardinal::ClasseStatique(),
                   TArrayOfClass::ClasseStatique(), TArrayOfInteger::ClasseStatique(),
                   TArrayOfNumero::ClasseStatique()})
    static_cast<const TClasseArray*>(c)->MetaInfo(M);
}

}  // namespace grd

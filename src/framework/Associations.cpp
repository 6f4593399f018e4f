#include "framework/Associations.h"

#include <algorithm>

#include "framework/Comparable.h"
#include "platform/Chaines.h"
#include "platform/Exceptions.h"

namespace grd {

// ---- Orders

int AssocTraitsString::Comparer(const T& a, const T& b) { return ComparerOrdinalUtf16(a, b); }

int AssocTraitsGuid::Comparer(const T& a, const T& b) { return ComparerGuid(a, b); }

// ---- Index arrays

namespace assoc_detail {

void InsererEntier(std::vector<Integer>& Tableau, Integer Utilises, Integer Position, Integer Element) {
  if (static_cast<std::size_t>(Utilises) >= Tableau.size()) Tableau.resize(Tableau.size() + Increment);
  auto Debut = Tableau.begin() + Position;
  std::move_backward(Debut, Tableau.begin() + Utilises, Tableau.begin() + Utilises + 1);
  *Debut = Element;
}

void RetirerEntier(std::vector<Integer>& Tableau, Integer Utilises, Integer Position) {
  std::move(Tableau.begin() + Position + 1, Tableau.begin() + Utilises, Tableau.begin() + Position);
}

void PlacerEntier(std::vector<Integer>& Tableau, Integer Position, Integer Element) {
  if (static_cast<std::size_t>(Position) >= Tableau.size()) Tableau.resize(Tableau.size() + Increment);
  Tableau[static_cast<std::size_t>(Position)] = Element;
}

void LeverIndiceHorsLimites(Integer Indice, Integer Nombre) {
  throw ERangeError("Indice d'association hors limites (" + std::to_string(Indice) + " sur " +
                    std::to_string(Nombre) + ")");
}

}  // namespace assoc_detail

// ---- The stamps

template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsInterface>;
template class TTemplateAssoc<AssocTraitsString, AssocTraitsInterface>;
template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsString>;
template class TTemplateAssoc<AssocTraitsString, AssocTraitsCardinal>;
template class TTemplateAssoc<AssocTraitsString, AssocTraitsObject>;
template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsObject>;
template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsCardinal>;
template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsCardinal>;
template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsObject>;
template class TTemplateAssoc<AssocTraitsInteger, AssocTraitsInteger>;

#define GRD_CONSTRUCTEUR_VALEURS(T, UniqueClefs)                                  \
  GRD_DEFINIR_CLASSE(T)                                                           \
  T::T(TValeur ValeurParDefaut, bool AvecIndexValeurs)                            \
      : Herite(std::move(ValeurParDefaut), UniqueClefs, false, AvecIndexValeurs) {}
#define GRD_CONSTRUCTEUR_OBJETS(T, UniqueClefs)                                   \
  GRD_DEFINIR_CLASSE(T)                                                           \
  T::T(bool LibererValeurs, bool AvecIndexValeurs)                                \
      : Herite(nullptr, UniqueClefs, LibererValeurs, AvecIndexValeurs) {}

GRD_CONSTRUCTEUR_VALEURS(TAssociationGuidInterface, true)
GRD_CONSTRUCTEUR_VALEURS(TMultiAssociationStringInterface, false)
GRD_CONSTRUCTEUR_VALEURS(TAssociationCardinalString, true)
GRD_CONSTRUCTEUR_VALEURS(TAssociationStringCardinal, true)
GRD_CONSTRUCTEUR_OBJETS(TAssociationStringObject, true)
GRD_CONSTRUCTEUR_OBJETS(TAssociationGuidObjet, true)
GRD_CONSTRUCTEUR_VALEURS(TAssociationGuidCardinal, true)
GRD_CONSTRUCTEUR_VALEURS(TAssociationCardinalCardinal, true)
GRD_CONSTRUCTEUR_VALEURS(TMultiAssociationCardinalCardinal, false)
GRD_CONSTRUCTEUR_OBJETS(TAssociationCardinalObjet, true)
GRD_CONSTRUCTEUR_OBJETS(TMultiAssociationCardinalObjet, false)
GRD_CONSTRUCTEUR_VALEURS(TAssociationIntegerInteger, true)
GRD_CONSTRUCTEUR_VALEURS(TMultiAssociationIntegerInteger, false)

#undef GRD_CONSTRUCTEUR_VALEURS
#undef GRD_CONSTRUCTEUR_OBJETS

}  // namespace grd

// The association classes of the framework, one per key and value type pair
// (see framework/Association.h for the behaviour they share).
//
// Each is a stamp of TTemplateAssoc with its own class name; the classes whose
// name begins with TMulti hold several values per key. Two constructors:
// - (ValeurParDefaut, AvecIndexValeurs): values not owned (interfaces and
//   strings are counted as usual);
// - (LibererValeurs, AvecIndexValeurs): object values, default nil, freed by
//   the association when LibererValeurs.
// Other units derive their own classes from these.
#pragma once

#include "framework/Association.h"

namespace grd {

using TTemplateAssocGuidInterface = TTemplateAssoc<AssocTraitsGuid, AssocTraitsInterface>;
using TTemplateAssocStringInterface = TTemplateAssoc<AssocTraitsString, AssocTraitsInterface>;
using TTemplateAssocCardinalString = TTemplateAssoc<AssocTraitsCardinal, AssocTraitsString>;
using TTemplateAssocStringCardinal = TTemplateAssoc<AssocTraitsString, AssocTraitsCardinal>;
using TTemplateAssocStringObject = TTemplateAssoc<AssocTraitsString, AssocTraitsObject>;
using TTemplateAssocGuidObjet = TTemplateAssoc<AssocTraitsGuid, AssocTraitsObject>;
using TTemplateAssocGuidCardinal = TTemplateAssoc<AssocTraitsGuid, AssocTraitsCardinal>;
using TTemplateAssocCardinalCardinal = TTemplateAssoc<AssocTraitsCardinal, AssocTraitsCardinal>;
using TTemplateAssocCardinalObjet = TTemplateAssoc<AssocTraitsCardinal, AssocTraitsObject>;
using TTemplateAssocIntegerInteger = TTemplateAssoc<AssocTraitsInteger, AssocTraitsInteger>;

// The stamps are compiled once, in Associations.cpp.
extern template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsInterface>;
extern template class TTemplateAssoc<AssocTraitsString, AssocTraitsInterface>;
extern template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsString>;
extern template class TTemplateAssoc<AssocTraitsString, AssocTraitsCardinal>;
extern template class TTemplateAssoc<AssocTraitsString, AssocTraitsObject>;
extern template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsObject>;
extern template class TTemplateAssoc<AssocTraitsGuid, AssocTraitsCardinal>;
extern template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsCardinal>;
extern template class TTemplateAssoc<AssocTraitsCardinal, AssocTraitsObject>;
extern template class TTemplateAssoc<AssocTraitsInteger, AssocTraitsInteger>;

// Not owning: Create(ValeurParDefaut, AvecIndexValeurs).
#define GRD_ASSOCIATION_VALEURS(T, Base)                            \
  class T : public Base {                                           \
    GRD_CLASSE(T, Base)                                             \
   public:                                                          \
    T(TValeur ValeurParDefaut, bool AvecIndexValeurs);              \
  };
// Object values: Create(LibererValeurs, AvecIndexValeurs), default nil.
#define GRD_ASSOCIATION_OBJETS(T, Base)                             \
  class T : public Base {                                           \
    GRD_CLASSE(T, Base)                                             \
   public:                                                          \
    T(bool LibererValeurs, bool AvecIndexValeurs);                  \
  };

GRD_ASSOCIATION_VALEURS(TAssociationGuidInterface, TTemplateAssocGuidInterface)
GRD_ASSOCIATION_VALEURS(TMultiAssociationStringInterface, TTemplateAssocStringInterface)
GRD_ASSOCIATION_VALEURS(TAssociationCardinalString, TTemplateAssocCardinalString)
GRD_ASSOCIATION_VALEURS(TAssociationStringCardinal, TTemplateAssocStringCardinal)
GRD_ASSOCIATION_OBJETS(TAssociationStringObject, TTemplateAssocStringObject)
GRD_ASSOCIATION_OBJETS(TAssociationGuidObjet, TTemplateAssocGuidObjet)
GRD_ASSOCIATION_VALEURS(TAssociationGuidCardinal, TTemplateAssocGuidCardinal)
GRD_ASSOCIATION_VALEURS(TAssociationCardinalCardinal, TTemplateAssocCardinalCardinal)
GRD_ASSOCIATION_VALEURS(TMultiAssociationCardinalCardinal, TTemplateAssocCardinalCardinal)
GRD_ASSOCIATION_OBJETS(TAssociationCardinalObjet, TTemplateAssocCardinalObjet)
GRD_ASSOCIATION_OBJETS(TMultiAssociationCardinalObjet, TTemplateAssocCardinalObjet)
GRD_ASSOCIATION_VALEURS(TAssociationIntegerInteger, TTemplateAssocIntegerInteger)
GRD_ASSOCIATION_VALEURS(TMultiAssociationIntegerInteger, TTemplateAssocIntegerInteger)

#undef GRD_ASSOCIATION_VALEURS
#undef GRD_ASSOCIATION_OBJETS

}  // namespace grd

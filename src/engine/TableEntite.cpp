#include "engine/TableEntite.h"

#include "engine/ResultatsBase.h"
#include "platform/Format.h"

namespace grd {

Integer IndexBaseEntite(Integer Index) {
  if (Index < 0 || Index >= NombreBasesEntite)
    LeverAvecErreur<EExceptionNet>(Format("Index de base %d hors des bases des tables (0 à 3)", {Index}));
  return Index;
}

Integer IndexBaseEntite(IPortBase* Base) { return IndexBaseEntite(Base ? Base->IndexBase() : 0); }

}  // namespace grd

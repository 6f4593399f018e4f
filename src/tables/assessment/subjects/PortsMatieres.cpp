#include "tables/assessment/subjects/PortsMatieres.h"

#include <utility>

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {
namespace ports_matieres_detail {

TAttributionMetaMatiere& Attribution() {
  static TAttributionMetaMatiere A;
  return A;
}

}  // namespace ports_matieres_detail
}  // namespace

void DefinirAttributionMetaMatiere(TAttributionMetaMatiere Attribution) {
  ports_matieres_detail::Attribution() = std::move(Attribution);
}

void AttribuerMetaMatiereParCorrespondance(Cardinal NumeroMatiere, Cardinal Couleur) {
  const auto& A = ports_matieres_detail::Attribution();
  if (A && NumeroMatiere) A(NumeroMatiere, Couleur);
}

void EnregistrerCrochetsMatieres() {
  EnregistrerCrochet("AttributionMetaMatiere", "imports (correspondance des méta-matières)",
                     [] { return static_cast<bool>(ports_matieres_detail::Attribution()); });
}

}  // namespace grd

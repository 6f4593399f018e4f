#include "tables/people/VieScolaireEleves.h"

#include "platform/RegistreCrochets.h"

namespace grd {

namespace vie_scolaire_eleves_detail {
IVieScolaireEleves ParDefautVieScolaireEleves;
IVieScolaireEleves* VieScolaireElevesEnCours = nullptr;
}  // namespace vie_scolaire_eleves_detail

IVieScolaireEleves& VieScolaireEleves() {
  using namespace vie_scolaire_eleves_detail;
  return VieScolaireElevesEnCours ? *VieScolaireElevesEnCours : ParDefautVieScolaireEleves;
}

void DefinirVieScolaireEleves(IVieScolaireEleves* VieScolaire) {
  vie_scolaire_eleves_detail::VieScolaireElevesEnCours = VieScolaire;
}

void EnregistrerCrochetsVieScolaireEleves() {
  EnregistrerCrochet("VieScolaireEleves", "tables/schoollife",
                     [] { return vie_scolaire_eleves_detail::VieScolaireElevesEnCours != nullptr; });
}

}  // namespace grd

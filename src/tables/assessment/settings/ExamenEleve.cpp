#include "tables/assessment/settings/ExamenEleve.h"

#include "tables/assessment/settings/ExamenScolaire.h"
#include "tables/assessment/settings/JeuCoefficient.h"
#include "tables/people/Eleve.h"

namespace grd {

namespace {
namespace examen_eleve_detail {
Cardinal ExamenDe(Cardinal Numero) {
  TypeEleve E;
  return Numero && TNetEleve::Lire(Numero, E) ? E.NumeroExamenScolaire : 0;
}
}  // namespace examen_eleve_detail
}  // namespace

std::string LibelleExamenScolaireEleveCourant() {
  grd::Xi<TypeEleve> X = TNetEleve::Courant();
  const Cardinal Examen = X && XiNumeroCourant(X) ? X->NumeroExamenScolaire : 0;
  TypeExamenScolaire A;
  return Examen && TExamenScolaire::Lire(Examen, A) ? A.Abreviation.GetValeur() : std::string();
}

std::string TexteOptionHistoireDesArtsEleve(Cardinal Numero) {
  TypeEleve E;
  if (!Numero || !TNetEleve::Lire(Numero, E) || !E.NumeroExamenScolaire ||
      !TExamenScolaire::ContientHistoireDesArts(E.NumeroExamenScolaire))
    return "";
  return E.OptionHistoireDesArts ? "O" : "N";
}

bool EleveAExamenProfessionnelSciencesPhysiques(Cardinal Numero) {
  const Cardinal Examen = examen_eleve_detail::ExamenDe(Numero);
  return Examen && ExamenProfessionnelSciencesPhysiques(Examen);
}

bool JeuCoefficientCourantUtilise() {
  grd::Xi<TypeJeuCoefficient> J = TNetJeuCoefficient::Courant();
  if (!J || !XiNumeroCourant(J)) return false;
  Integer Nombre = 0;
  ParcourirRelationsJeuCoefficientCourant([&] {
    ++Nombre;
    return false;
  });
  return Nombre > 0;
}

}  // namespace grd

#include "values/PortsGrille.h"

namespace grd {

namespace {

IParametresGrille& ParametresParDefaut() {
  static auto* Defaut = new TParametresGrilleParDefaut;
  return *Defaut;
}

IParametresGrille* FParametres = nullptr;

IParametresGrille& Parametres() { return FParametres ? *FParametres : ParametresParDefaut(); }

IParametresLibelleHeure* FLibellesHeure = nullptr;

}  // namespace

void DefinirParametresGrille(IParametresGrille* Parametres) { FParametres = Parametres; }

Integer MinutesParPasBase(Integer NumeroBase) { return Parametres().MinutesParPas(NumeroBase); }
Integer PasParHeureBase(Integer NumeroBase) { return Parametres().PasParHeure(NumeroBase); }
Integer DureeHeureBase(Integer NumeroBase) { return Parametres().DureeHeure(NumeroBase); }
Integer PlacesParJourBase(Integer NumeroBase) { return Parametres().PlacesParJour(NumeroBase); }
Integer ParametrePDJBase(Integer NumeroBase) { return Parametres().ParametrePDJ(NumeroBase); }
bool HeuresPleinesDepuisPDJBase(Integer NumeroBase) { return Parametres().HeuresPleinesDepuisPDJ(NumeroBase); }

void DefinirParametresLibelleHeure(IParametresLibelleHeure* Parametres) { FLibellesHeure = Parametres; }

IParametresLibelleHeure& ParametresLibelleHeure() {
  static auto* Vides = new TParametresLibelleHeureParDefaut;
  return FLibellesHeure ? *FLibellesHeure : *Vides;
}

}  // namespace grd

#include "values/PortsGrille.h"

#include "platform/RegistreCrochets.h"

namespace grd {

namespace {

IParametresGrille& ParametresParDefaut() {
  static auto* Defaut = new TParametresGrilleParDefaut;
  return *Defaut;
}

IParametresGrille* FParametres = nullptr;

IParametresGrille& ParametresGrille() { return FParametres ? *FParametres : ParametresParDefaut(); }

IParametresLibelleHeure* FLibellesHeure = nullptr;

}  // namespace

void DefinirParametresGrille(IParametresGrille* Parametres) { FParametres = Parametres; }

Integer MinutesParPasBase(Integer NumeroBase) { return ParametresGrille().MinutesParPas(NumeroBase); }
Integer PasParHeureBase(Integer NumeroBase) { return ParametresGrille().PasParHeure(NumeroBase); }
Integer DureeHeureBase(Integer NumeroBase) { return ParametresGrille().DureeHeure(NumeroBase); }
Integer PlacesParJourBase(Integer NumeroBase) { return ParametresGrille().PlacesParJour(NumeroBase); }
Integer ParametrePDJBase(Integer NumeroBase) { return ParametresGrille().ParametrePDJ(NumeroBase); }
bool HeuresPleinesDepuisPDJBase(Integer NumeroBase) { return ParametresGrille().HeuresPleinesDepuisPDJ(NumeroBase); }

void DefinirParametresLibelleHeure(IParametresLibelleHeure* Parametres) { FLibellesHeure = Parametres; }

IParametresLibelleHeure& ParametresLibelleHeure() {
  static auto* Vides = new TParametresLibelleHeureParDefaut;
  return FLibellesHeure ? *FLibellesHeure : *Vides;
}

// The hooks of this file in the program's list of hooks (platform/RegistreCrochets.h).
void EnregistrerCrochetsPortsGrille() {
  EnregistrerCrochet("ParametresGrille", "engine/parametres", [] { return FParametres != nullptr; });
  EnregistrerCrochet("ParametresLibelleHeure", "engine/parametres", [] { return FLibellesHeure != nullptr; });
}

}  // namespace grd

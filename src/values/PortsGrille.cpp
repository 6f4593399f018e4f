#include "values/PortsGrille.h"

namespace grd {

namespace {

TParametresGrilleFactice& ParametresParDefaut() {
  static auto* Defaut = new TParametresGrilleFactice;
  return *Defaut;
}

IParametresGrille* FParametres = nullptr;

IParametresGrille& Parametres() { return FParametres ? *FParametres : ParametresParDefaut(); }

}  // namespace

void DefinirParametresGrille(IParametresGrille* Parametres) { FParametres = Parametres; }

Integer MinutesParPasBase(Integer NumeroBase) { return Parametres().MinutesParPas(NumeroBase); }
Integer PasParHeureBase(Integer NumeroBase) { return Parametres().PasParHeure(NumeroBase); }
Integer DureeHeureBase(Integer NumeroBase) { return Parametres().DureeHeure(NumeroBase); }

}  // namespace grd

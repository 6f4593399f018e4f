#include "values/PortsGrille.h"

namespace grd {

namespace {

TParametresGrilleFactice& ParametresParDefaut() {
  static auto* Defaut = new TParametresGrilleFactice;
  return *Defaut;
}

IParametresGrille* FParametres = nullptr;

IParametresGrille& Parametres() { return FParametres ? *FParametres : ParametresParDefaut(); }

// Before the engine is there, no base has an hour grid to keep.
class TParametresLibelleHeureVides : public IParametresLibelleHeure {
 public:
  void LibelleHeure(Integer, Integer, Integer, TypeChaineCourte5& Libelle) override { Libelle = {}; }
  void DefinirLibelleHeure(Integer, Integer, Integer, const TypeChaineCourte5&) override {}
  TDateTime Heure(Integer, Integer, Integer) override { return 0; }
  void DefinirHeure(Integer, Integer, Integer, TDateTime) override {}
  bool IndicateurVE(Integer, Integer, Integer) override { return false; }
  bool IndicateurVI(Integer, Integer, Integer) override { return false; }
  void DefinirIndicateurVE(Integer, Integer, Integer, bool) override {}
  void DefinirIndicateurVI(Integer, Integer, Integer, bool) override {}
};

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
  static auto* Vides = new TParametresLibelleHeureVides;
  return FLibellesHeure ? *FLibellesHeure : *Vides;
}

// ---- TParametresLibelleHeureFactice

const TParametresLibelleHeureFactice::TEntree* TParametresLibelleHeureFactice::Lire(Integer NumeroBase,
                                                                                    Integer Grille,
                                                                                    Integer Place) const {
  auto i = Entrees.find({NumeroBase, Grille, Place});
  return i == Entrees.end() ? nullptr : &i->second;
}

void TParametresLibelleHeureFactice::Noter(Integer NumeroBase, Integer Grille, Integer Place, const char* Cle) {
  Journal.push_back({NumeroBase, Grille, Place, Cle});
}

void TParametresLibelleHeureFactice::LibelleHeure(Integer NumeroBase, Integer Grille, Integer Place,
                                                  TypeChaineCourte5& Libelle) {
  const TEntree* e = Lire(NumeroBase, Grille, Place);
  Libelle = e ? e->Libelle : TypeChaineCourte5();
}

void TParametresLibelleHeureFactice::DefinirLibelleHeure(Integer NumeroBase, Integer Grille, Integer Place,
                                                         const TypeChaineCourte5& Libelle) {
  TEntree& e = Entree(NumeroBase, Grille, Place);
  if (e.Libelle == Libelle) return;
  e.Libelle = Libelle;
  Noter(NumeroBase, Grille, Place, "CH");
}

TDateTime TParametresLibelleHeureFactice::Heure(Integer NumeroBase, Integer Grille, Integer Place) {
  const TEntree* e = Lire(NumeroBase, Grille, Place);
  return e ? e->Heure : 0;
}

void TParametresLibelleHeureFactice::DefinirHeure(Integer NumeroBase, Integer Grille, Integer Place,
                                                  TDateTime Heure) {
  TEntree& e = Entree(NumeroBase, Grille, Place);
  if (e.Heure == Heure) return;
  e.Heure = Heure;
  Noter(NumeroBase, Grille, Place, "H");
}

bool TParametresLibelleHeureFactice::IndicateurVE(Integer NumeroBase, Integer Grille, Integer Place) {
  const TEntree* e = Lire(NumeroBase, Grille, Place);
  return e && e->VE;
}

bool TParametresLibelleHeureFactice::IndicateurVI(Integer NumeroBase, Integer Grille, Integer Place) {
  const TEntree* e = Lire(NumeroBase, Grille, Place);
  return e && e->VI;
}

void TParametresLibelleHeureFactice::DefinirIndicateurVE(Integer NumeroBase, Integer Grille, Integer Place,
                                                         bool Valeur) {
  TEntree& e = Entree(NumeroBase, Grille, Place);
  if (e.VE == Valeur) return;
  e.VE = Valeur;
  Noter(NumeroBase, Grille, Place, "VE");
}

void TParametresLibelleHeureFactice::DefinirIndicateurVI(Integer NumeroBase, Integer Grille, Integer Place,
                                                         bool Valeur) {
  TEntree& e = Entree(NumeroBase, Grille, Place);
  if (e.VI == Valeur) return;
  e.VI = Valeur;
  Noter(NumeroBase, Grille, Place, "VI");
}

}  // namespace grd

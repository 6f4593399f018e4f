#include "PortsGrilleFactices.h"

namespace grd {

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

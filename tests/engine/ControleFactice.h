// A base controller that keeps everything in memory, and the factories that
// make a TNetBase with it, for tests of the units around the base.
#pragma once

#include <string>
#include <vector>

#include "engine/NetBase.h"

namespace grd::essai {

class TControleFactice : public IFichierBase {
 public:
  std::string NomFichier() override { return Chemin; }
  void DetacherDonnee(TCustomNetDonnee*) override {}
  std::string CheminFichier() override { return Chemin; }
  bool DefinirNomFichier(const std::string& Nom) override {
    Chemin = Nom;
    return true;
  }
  bool Existe() override { return false; }
  bool EstOuvert() override { return Ouvert; }
  bool EstCourant(const TypeVersion&) override { return true; }
  bool Ouvrir(TypeModeOuvertureFichier) override { return Ouvert = true; }
  void Creer(TypeModeOuvertureFichier) override { Ouvert = true; }
  void Fermer() override { Ouvert = false; }
  void Supprimer() override {}
  bool Rouvrir() override { return Ouvert = true; }
  IPtr<IResultat> Lire(IFormatter*, std::vector<std::string>&, IProgressionMoteur*) override { return {}; }
  IPtr<IResultat> Ecrire(IFormatter*, IProgressionMoteur*, bool) override { return {}; }
  void CopierDans(IFormatter&) override {}
  bool AvecDonneesNonEcrites() override { return false; }
  void Flush() override {}
  void AttacherDonnee(TCustomNetDonnee*) override {}
  bool EstControleur() override { return true; }

  std::string Chemin;
  bool Ouvert = false;
};

inline TFabriqueControleBase FabriqueControleFactice() {
  return [](TNetBase&, TClass) -> IFichierBase* { return new TControleFactice(); };
}

}  // namespace grd::essai

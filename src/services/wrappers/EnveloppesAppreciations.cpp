#include "services/wrappers/EnveloppesAppreciations.h"

#include "services/declarations/ServicesReportcards.h"
#include "services/wrappers/Enveloppes.h"

namespace grd {

bool SupprimerTableauAppreciation(const std::vector<Cardinal>& ATableauAppreciations) {
  return AppelTableau<IServiceAppreciation>(
      "SupprimerTableauAppreciation", ATableauAppreciations,
      [](IServiceAppreciation& S, const std::vector<Cardinal>& T, TypeOptionOperationTableau O) {
        return S.SupprimerTableau(T, O);
      });
}

IPtr<IResultat> CreerAppreciationParService(Cardinal Eleve, Cardinal Classe, Cardinal Service, Cardinal Rang,
                                            Cardinal Periode, const std::string& Intitule, Cardinal& NumeroCree) {
  return enveloppes::ServiceCourant<IServiceAppreciation>()->Creer(Eleve, Classe, Service, Rang, Periode, Intitule,
                                                                   NumeroCree);
}

IPtr<IResultat> ModifierAppreciationParService(Cardinal Numero, const TypeAppreciation& Article) {
  IPtr<IServiceAppreciation> S = enveloppes::ServiceCourant<IServiceAppreciation>();
  TObjetNetArticle* Porteur = enveloppes::CreerPorteur<TObjetNetArticle>();
  try {
    enveloppes::Lier(*Porteur, "APPRECIATION", &Article);
    IPtr<IResultat> R = S->Modifier(Numero, Porteur);
    grd::Liberer(Porteur);
    return R;
  } catch (...) {
    grd::Liberer(Porteur);
    throw;
  }
}

IPtr<IResultat> ModifierIntituleAppreciationParService(Cardinal Numero, const std::string& Intitule) {
  return enveloppes::ServiceCourant<IServiceAppreciation>()->ModifierIntitule(Numero, Intitule);
}

IPtr<IResultat> ModifierEvolutionAppreciationParService(Cardinal Numero, Byte Evolution) {
  return enveloppes::ServiceCourant<IServiceAppreciation>()->ModifierEvolution(Numero,
                                                                               static_cast<TypeEvolution>(Evolution));
}

IPtr<IResultat> SupprimerAppreciationParService(Cardinal Numero) {
  return enveloppes::ServiceCourant<IServiceAppreciation>()->Supprimer(Numero);
}

}  // namespace grd

#include "services/wrappers/EnveloppesServicesEnseignement.h"

#include "services/declarations/ServicesSubjects.h"
#include "services/wrappers/Enveloppes.h"

namespace grd {

bool CreerServiceParEnveloppe(const TypeService& Article, const std::vector<Cardinal>& CoEnseignants) {
  return AppelCreationArticle<IServiceService>(
      "CreerService", NomTableService, &Article,
      [&](IServiceService& S, TObjetNetArticle* Porteur, Cardinal& Numero) {
        return S.Creer(Porteur, CoEnseignants, Numero);
      });
}

bool CreerSousServiceParEnveloppe(Cardinal NumeroService, Cardinal NumeroSousMatiere, Cardinal Coefficient,
                                  bool DeplacerDevoirs, bool SurNouveauSousService, Cardinal NumeroProfesseur) {
  return AppelCreation<IServiceService>("CreerSousService", NomTableService, [&](IServiceService& S, Cardinal& Numero) {
    return S.CreerSousService(NumeroService, NumeroSousMatiere, Coefficient, DeplacerDevoirs, SurNouveauSousService,
                              NumeroProfesseur, Numero);
  });
}

bool ModifierServiceParEnveloppe(Cardinal Numero, const TypeService& Article) {
  return AppelArticle<IServiceService>("ModifierService", NomTableService, &Article,
                                       [&](IServiceService& S, TObjetNetArticle* Porteur) {
                                         return S.Modifier(Numero, Porteur);
                                       });
}

bool SupprimerServiceParEnveloppe(Cardinal Numero) {
  return AppelChangement<IServiceService>("SupprimerService",
                                          [&](IServiceService& S) { return S.Supprimer(Numero); });
}

bool AffecterRattachementServiceCourant(Cardinal NumeroServiceRattachement) {
  return AppelChangementCourant<IServiceService>(
      "AffecterRattachementServiceCourant", NomTableService,
      [&](IServiceService& S, Cardinal Numero) { return S.AffecterRattachement(Numero, NumeroServiceRattachement); });
}

bool ModifierOrdreDansReleveService(Cardinal Numero, Integer Ordre) {
  return AppelChangement<IServiceService>("ModifierOrdreDansReleveService", [&](IServiceService& S) {
    return S.ModifierOrdreDansReleve(Numero, static_cast<Cardinal>(Ordre));
  });
}

bool ModifierVisibiliteDansReleveService(Cardinal Numero, bool Visible) {
  return AppelChangement<IServiceService>("ModifierVisibiliteDansReleveService", [&](IServiceService& S) {
    return S.ModifierVisibiliteDansReleve(Numero, Visible);
  });
}

bool ModifierAttributFacultatifServiceCourant(bool Facultatif) {
  return AppelChangementCourant<IServiceService>(
      "ModifierAttributFacultatifServiceCourant", NomTableService,
      [&](IServiceService& S, Cardinal Numero) { return S.ModifierAttributFacultatif(Numero, Facultatif); });
}

bool ModifierVolumeHoraireService(Cardinal Numero, Cardinal VolumeHoraire) {
  return AppelChangement<IServiceService>("ModifierVolumeHoraireService", [&](IServiceService& S) {
    return S.ModifierVolumeHoraire(Numero, VolumeHoraire);
  });
}

}  // namespace grd

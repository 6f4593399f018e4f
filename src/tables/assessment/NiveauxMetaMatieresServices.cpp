#include "tables/assessment/NiveauxMetaMatieresServices.h"

#include <algorithm>
#include <vector>

#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"

namespace grd {

void CreerRelationsNiveauMetaMatiereManquantes() {
  ParcourirTousServices([] {
    if (!TNetService::Courant()->EstService) return false;
    const Cardinal Niveau = NumeroNiveauServiceCourant();
    const Cardinal Meta = NumeroMetaMatiereServiceCourant();
    if (Niveau != 0 && !TRelationNiveauMetaMatiere::Existe(Niveau, Meta)) CreerRelationNiveauMetaMatiere(Niveau, Meta);
    return false;
  });
}

void MettreAJourRelationsNiveauChangementClasse(Cardinal NumeroClasse, Cardinal AncienNiveau, Cardinal NouveauNiveau) {
  std::vector<Cardinal> Metas;
  TypeService S;
  for (const Cardinal n : ListeServicesClasse(NumeroClasse, true)) {
    if (!TService::Lire(n, S) || !S.EstService) continue;
    const Cardinal Meta = NumeroMetaMatiereService(n);
    if (std::find(Metas.begin(), Metas.end(), Meta) == Metas.end()) Metas.push_back(Meta);
  }
  for (const Cardinal Meta : Metas) {
    const bool EncoreEnseignee = ParcourirServicesNiveauMetaMatiere(
        AncienNiveau, Meta, [] { return TNetService::Courant()->EstService != 0; });
    if (!EncoreEnseignee)
      if (const Cardinal Ancienne = TRelationNiveauMetaMatiere::Chercher(AncienNiveau, Meta))
        SupprimerRelationNiveauMetaMatiere(Ancienne);
    if (NouveauNiveau != 0 && !TRelationNiveauMetaMatiere::Existe(NouveauNiveau, Meta))
      CreerRelationNiveauMetaMatiere(NouveauNiveau, Meta);
  }
}

}  // namespace grd

#include "tables/assessment/NiveauxMetaMatieresServices.h"

#include <algorithm>
#include <vector>

#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/subjects/RelationNiveauMetaMatiere.h"
#include "tables/assessment/subjects/RelationsMatieres.h"
#include "tables/people/RelationClasseEleve.h"

namespace grd {

bool ChercherRelationNiveauMetaMatiereDeService(Cardinal NumeroService) {
  if (!TNetService::Existe(NumeroService)) return false;
  const Cardinal Niveau = NumeroNiveauService(NumeroService);
  const Cardinal Meta = NumeroMetaMatiereService(NumeroService);
  if (!Niveau || !Meta) return false;
  const Cardinal n = TRelationNiveauMetaMatiere::Chercher(Niveau, Meta);
  return n && XiAllerANumero(TNetRelationNiveauMetaMatiere::Courant(), n);
}

bool SupprimerRelationNiveauMetaMatiereDeService(Cardinal NumeroService) {
  if (!ChercherRelationNiveauMetaMatiereDeService(NumeroService)) return false;
  return SupprimerRelationNiveauMetaMatiere(XiNumeroCourant(TNetRelationNiveauMetaMatiere::Courant()));
}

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
    const bool EncoreEnseignee =
        ParcourirServicesNiveauMetaMatiere(AncienNiveau, Meta, [] { return TNetService::Courant()->EstService != 0; });
    if (!EncoreEnseignee)
      if (const Cardinal Ancienne = TRelationNiveauMetaMatiere::Chercher(AncienNiveau, Meta))
        SupprimerRelationNiveauMetaMatiere(Ancienne);
    if (NouveauNiveau != 0 && !TRelationNiveauMetaMatiere::Existe(NouveauNiveau, Meta))
      CreerRelationNiveauMetaMatiere(NouveauNiveau, Meta);
  }
}

std::vector<Cardinal> MatieresSuiviesMetaMatiereEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve) {
  const double Debut = PremierJourAnnee(), Fin = Debut + 364;
  std::vector<Cardinal> Suivies;
  for (const Cardinal Matiere : TRelationMetaMatiereEleve::ListerMatieres(NumeroMetaMatiere, NumeroEleve))
    if (ParcourirServicesEleveEntreDates([Matiere] { return NumeroMatiereServiceCourant() == Matiere; }, NumeroEleve,
                                         Debut, Fin))
      Suivies.push_back(Matiere);
  return Suivies;
}

std::string LibellesMatieresMetaMatiereEleve(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve) {
  std::string Texte;
  for (const Cardinal Matiere : MatieresSuiviesMetaMatiereEleve(NumeroMetaMatiere, NumeroEleve))
    Texte += (Texte.empty() ? "" : ", ") + TMatiere::Libelle(Matiere);
  return Texte;
}

}  // namespace grd

#include "tables/assessment/settings/PiliersChangementClasse.h"

#include <algorithm>
#include <utility>

#include "engine/CommandesModification.h"
#include "engine/PortsBase.h"
#include "platform/RegistreCrochets.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/ScolariteEleve.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/InfosBrevetEleve.h"
#include "tables/assessment/subjects/Matiere.h"
#include "tables/assessment/settings/RelationElevePilierDeCompetence.h"
#include "tables/people/Eleve.h"
#include "tables/people/RelationClasseEleve.h"
#include "tables/people/RoutinesAppartenances.h"
#include "tables/structure/Niveau.h"

namespace grd {

namespace {
namespace piliers_classe_detail {

TPortsPiliersEleves& Ports() {
  static TPortsPiliersEleves P;
  return P;
}

std::vector<Cardinal> PiliersClasse(Cardinal Classe) {
  const auto& F = Ports().PiliersClasse;
  return F && Classe ? F(Classe) : std::vector<Cardinal>{};
}

bool Contient(const std::vector<Cardinal>& L, Cardinal V) { return std::find(L.begin(), L.end(), V) != L.end(); }

TNetXi* Relations() { return TableNetXiDeNom(BaseDIndexCourant(), "RELATIONELEVEPILIERDECOMPETENCE"); }

// A refused creation leaves the relation missing: a later class change or
// upgrade creates it again.
void CreerManquantes(Cardinal Eleve, Cardinal Pilier) {
  TNetXi* T = Relations();
  if (!T) return;
  std::vector<Cardinal> Services;
  ServicesPourPilier(Pilier, Eleve, false, Services);
  for (Cardinal S : Services) {
    if (TRelationElevePilierDeCompetence::RelationExiste(Eleve, Pilier, S)) continue;
    TypeRelationElevePilierDeCompetence R;
    R.NumeroEleve = Eleve;
    R.NumeroPilierDeCompetence = Pilier;
    R.NumeroService = S;
    Cardinal n = 0;
    T->CreerArticle(&R, n);
  }
}

void Supprimer(const std::vector<Cardinal>& Liste) {
  if (TNetXi* T = Relations())
    for (Cardinal n : Liste) T->SupprimerArticle(n);
}

template <class F>
Cardinal RelationLangue(Cardinal Eleve, F&& EstLangue) {
  std::vector<Cardinal> L;
  TRelationElevePilierDeCompetence::ListerRelationsElevePilier(Eleve, TParametragePilierDeCompetence::PilierLVEA2(), L);
  TypeRelationElevePilierDeCompetence R;
  TypeService S;
  for (Cardinal n : L)
    if (TRelationElevePilierDeCompetence::Lire(n, R) && R.NumeroService && TService::Lire(R.NumeroService, S) &&
        EstLangue(S.NumeroMatiere))
      return n;
  return 0;
}

}  // namespace piliers_classe_detail
}  // namespace

void DefinirPortsPiliersEleves(TPortsPiliersEleves Ports) { piliers_classe_detail::Ports() = std::move(Ports); }

void EnregistrerCrochetsPiliersEleves() {
  EnregistrerCrochet("PortsPiliersClasse", "tables/assessment", [] {
    const auto& P = piliers_classe_detail::Ports();
    return UnDefini(P.PiliersClasse, P.CreerRelationClassePilier);
  });
}

void ServicesPourPilier(Cardinal Pilier, Cardinal Eleve, bool AvecLV3, std::vector<Cardinal>& Tableau) {
  Tableau.clear();
  if (!TParametragePilierDeCompetence::EstPilierLVEA2(Pilier)) {
    Tableau.push_back(0);
    return;
  }
  std::vector<Cardinal> LV1, LV2, LV3;
  const auto& F = piliers_classe_detail::Ports().ServicesLangues;
  if (F)
    F(Eleve, LV1, LV2, LV3);
  else
    ServicesLanguesVivantesEleve(Eleve, LV1, LV2, LV3);
  Tableau = LV1;
  Tableau.insert(Tableau.end(), LV2.begin(), LV2.end());
  if (AvecLV3) Tableau.insert(Tableau.end(), LV3.begin(), LV3.end());
}

Cardinal TRelationElevePilierDeCompetence::RelationLV1(Cardinal Eleve) {
  return piliers_classe_detail::RelationLangue(Eleve, [](Cardinal M) { return EstMatiereLV1(M); });
}

Cardinal TRelationElevePilierDeCompetence::RelationLV2(Cardinal Eleve) {
  return piliers_classe_detail::RelationLangue(Eleve, [](Cardinal M) { return EstMatiereLV2(M); });
}

void MettreAJourInfosBrevetChangementNiveau(Cardinal Classe, Cardinal AncienNiveau, Cardinal NouveauNiveau) {
  if (AncienNiveau == NouveauNiveau) return;
  const bool Quitte = AncienNiveau && TNiveau::EstNiveauPredefini(AncienNiveau, 4);
  const bool Devient = NouveauNiveau && TNiveau::EstNiveauPredefini(NouveauNiveau, 4);
  TNetXi* Brevets = TableNetXiDeNom(BaseDIndexCourant(), "INFOSBREVETELEVE");
  if (!Brevets || (!Quitte && !Devient)) return;
  std::vector<Cardinal> Eleves;
  ParcourirElevesClasse(
      Classe, [&] { return Eleves.push_back(XiNumeroCourant(TNetEleve::Courant())), false; }, false,
      PremierJourAnnee(), PremierJourAnnee() + 3);
  for (Cardinal E : Eleves) {
    if (Quitte) {
      if (const Cardinal n = TInfosBrevetEleve::NumeroDEleve(E)) Brevets->SupprimerArticle(n);
      continue;
    }
    TypeInfosBrevetEleve I;
    I.NumeroEleve = E;
    I.NumeroRelationElevePilier = TRelationElevePilierDeCompetence::RelationLV1(E);
    Cardinal n = 0;
    Brevets->CreerArticle(&I, n);  // refused for a student who has one
  }
}

void MettreAJourPiliersEleveChangementClasse(Cardinal Eleve, Cardinal NouvelleClasse, Cardinal AncienneClasse) {
  namespace d = piliers_classe_detail;
  std::vector<Cardinal> L;
  if (!NouvelleClasse) {
    ListerToutesRelationsEleve(Eleve, L);
    return d::Supprimer(L);
  }
  const std::vector<Cardinal> Nouveaux = d::PiliersClasse(NouvelleClasse);
  if (!AncienneClasse) {
    for (Cardinal P : Nouveaux) d::CreerManquantes(Eleve, P);
    return;
  }
  const std::vector<Cardinal> Anciens = d::PiliersClasse(AncienneClasse);
  const Cardinal Lve = TParametragePilierDeCompetence::PilierLVEA2();
  for (Cardinal P : Nouveaux)
    if (!d::Contient(Anciens, P) || (P && P == Lve)) d::CreerManquantes(Eleve, P);
  const auto& Creer = d::Ports().CreerRelationClassePilier;
  for (Cardinal P : Anciens)
    if (!d::Contient(Nouveaux, P) && Creer) Creer(NouvelleClasse, P);
  if (!Lve || !d::Contient(Anciens, Lve)) return;
  const auto& F = d::Ports().ServicesEleveAnnee;
  std::vector<Cardinal> Suivis;
  if (F)
    Suivis = F(Eleve);
  else
    TServicesEleve::ServicesDeLEleve(Eleve, Suivis, PremierJourAnnee(), DernierJourAnneeScolaire());
  TypeRelationElevePilierDeCompetence R;
  std::vector<Cardinal> APerdre;
  TRelationElevePilierDeCompetence::ListerRelationsElevePilier(Eleve, Lve, L);
  for (Cardinal n : L)
    if (TRelationElevePilierDeCompetence::Lire(n, R) && !d::Contient(Suivis, R.NumeroService)) APerdre.push_back(n);
  d::Supprimer(APerdre);
}

}  // namespace grd

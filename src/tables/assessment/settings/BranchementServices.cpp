// The settings tables and the teaching services answer each other's
// questions: the services read a service's settings per period from
// RELATIONPERIODESERVICE, and the settings learn from SERVICE what a
// service is (class, group, parent, attachment), which services hang under
// it (the service hierarchy's walks) and which of them the owner of a
// teacher-side file teaches.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PortsBase.h"
#include "engine/UtilisateurConnecte.h"
#include "tables/assessment/HierarchieServices.h"
#include "tables/assessment/PortsServicesEvaluation.h"
#include "tables/assessment/Service.h"
#include "tables/assessment/settings/ModuleReglagesNotes.h"
#include "tables/assessment/settings/RelationDevoirService.h"
#include "tables/assessment/settings/RelationPeriodeService.h"
#include "tables/assessment/settings/SousMatiere.h"
#include "tables/people/Professeur.h"
#include "tables/structure/Classe.h"
#include "tables/structure/RelationNiveauPeriode.h"
#include "values/TempsGRD.h"

namespace grd {

namespace {
namespace branchement_detail {

TInfosServiceReglages Infos(Cardinal Numero) {
  TInfosServiceReglages I;
  TypeService A;
  if (!TService::Lire(Numero, A)) return I;
  I.Existe = true;
  I.EstSousService = !A.EstService;
  I.Classe = A.NumeroClasse;
  I.Groupe = A.NumeroGroupe;
  I.Pere = TService::NumeroServicePere(Numero);
  I.Rattachement = A.IdentServiceRattachement ? TService::NumeroDIdent(A.IdentServiceRattachement) : 0;
  return I;
}

// The group's whole service of a part (its cursor kept); 0 for another.
Cardinal ServiceDuGroupe(Cardinal Numero) {
  grd::Xi<TypeService> X = TNetService::Courant();
  if (!X || !Numero) return 0;
  TNetService::TCurseurGarde Garde;
  return XiAllerANumero(X, Numero) && AccederServiceDeGroupeEntier() ? XiNumeroCourant(X) : 0;
}

std::set<TypeGenreNotation> GenresClassesDuGroupe(Cardinal Groupe) {
  const TDateTime Debut = TTempsGRD::PremiereDate(IndexBaseCourante());
  std::vector<Cardinal> Classes;
  ClassesDesElevesDuGroupe(Groupe, Debut, Debut + 364, Classes);
  std::set<TypeGenreNotation> Genres;
  for (Cardinal C : Classes) {
    TypeClasse Article;
    if (TClasseScolaire::Lire(C, Article)) Genres.insert(Article.GenreNotation);
  }
  return Genres;
}

// The owner of the teacher-side file being merged teaches the service (as
// its teacher or a co-teacher); False outside a merge.
bool EstServiceDuProprietaire(Cardinal Numero) {
  const TFichierProfesseurFusionne Fichier = FichierProfesseurFusionne();
  if (Fichier.IndexBase < 0 || !Numero) return false;
  Cardinal Proprietaire = 0;
  try {
    IPtr<IResultat> Erreur;
    Proprietaire = TProfesseur::ChercherProprietaire(Fichier.IndexBase, Fichier.IdentProprietaire, Erreur);
  } catch (EResultat&) {
    return false;
  }
  return Proprietaire && ProfesseurEnseigneService(Proprietaire, Numero);
}

bool AffecterRattachement(Cardinal Numero, Cardinal Rattachement) {
  TypeService A, R;
  if (!TService::Lire(Numero, A)) return false;
  A.IdentServiceRattachement = Rattachement && TService::Lire(Rattachement, R) ? R.Ident : 0;
  return ModifierService(Numero, A);
}

bool ReglagesDe(Cardinal Service, Cardinal Periode, TypeReglagesPeriodeService& Reglages) {
  TypeRelationPeriodeService R;
  const Cardinal n = TRelationPeriodeService::Numero(Periode, Service);
  if (!n || !TRelationPeriodeService::Lire(n, R)) return false;
  Reglages.PeriodeActive = R.PeriodeActive != 0;
  Reglages.MoyenneParSousMatiere = R.MoyenneParSousMatiere != 0;
  Reglages.AvecBonus = R.AvecBonus != 0;
  Reglages.UniquementNotesSupA10 = R.UniquementNotesSupA10 != 0;
  Reglages.RefBulletinSurLaClasse = R.RefBulletinSurLaClasse != 0;
  Reglages.CoefficientService = R.CoefficientService;
  Reglages.CoefficientNoteHaute = R.CoefficientNoteHaute;
  Reglages.CoefficientNoteBasse = R.CoefficientNoteBasse;
  Reglages.Arrondi = R.Arrondi;
  Reglages.ArrondiMoyClasseGroupe = R.ArrondiMoyClasseGroupe;
  Reglages.VolumeHoraire = static_cast<Cardinal>(R.VolumeHoraire);
  return true;
}

void DonnerMatiereAuxServices(const std::vector<Cardinal>& Services, Cardinal Matiere) {
  for (Cardinal n : Services) {
    TypeService A;
    if (!TService::Lire(n, A) || A.NumeroMatiere) continue;
    A.NumeroMatiere = Matiere;
    ModifierService(n, A);
  }
}

}  // namespace branchement_detail
}  // namespace

Cardinal CompteurIdentBaseOrigine(const std::string& NomTable) {
  return CompteurIdentOrigine(BaseDIndexCourant(), NomTable);
}

void BrancherReglagesEtServices() {
  namespace b = branchement_detail;
  TPortsRelationPeriodeService P;
  P.ServiceCourant = [] {
    grd::Xi<TypeService> X = TNetService::Courant();
    return X ? XiNumeroCourant(X) : 0;
  };
  P.InfosService = b::Infos;
  P.ServiceDuGroupe = b::ServiceDuGroupe;
  P.ServicesRattaches = [](Cardinal Service) { return ListeServicesRattaches(Service, false); };
  P.ServiceADesDevoirsPeriode = [](Cardinal Service, Cardinal Periode) {
    return ServiceADesDevoirsPeriode(Periode, Service);
  };
  P.GenresClassesDuGroupe = b::GenresClassesDuGroupe;
  P.EstServiceDuProprietaire = b::EstServiceDuProprietaire;
  P.SousServices = ListeSousServices;
  P.ServicesAttaches = ListeServicesAttaches;
  P.ServicesDeClasse = [](Cardinal Classe) { return ListeServicesClasse(Classe, true); };
  P.AllerAuService = [](Cardinal Numero) {
    grd::Xi<TypeService> X = TNetService::Courant();
    return X && Numero && XiAllerANumero(X, Numero);
  };
  P.AffecterRattachement = b::AffecterRattachement;
  DefinirPortsRelationPeriodeService(std::move(P));

  TPortsSousMatiere SM = PortsSousMatiere();
  SM.ServicesDeSousMatiere = ListeSousServicesSousMatiere;
  SM.DonnerMatiereAuxServices = b::DonnerMatiereAuxServices;
  SM.CompteurIdentOrigine = CompteurIdentBaseOrigine;
  // An ordinary teacher: any connected teacher but the base's first one.
  SM.EstProfesseurConnecteOrdinaire = [] { return TUtilisateurConnecte::NumeroProfesseurConnecte() > 1; };
  DefinirPortsSousMatiere(std::move(SM));

  TPortsRelationDevoirService D = PortsRelationDevoirService();
  D.LibelleService = [](Cardinal Numero) { return TService::LibelleMatiere(Numero); };
  D.EstServiceDuProprietaire = b::EstServiceDuProprietaire;
  DefinirPortsRelationDevoirService(std::move(D));

  TPortsServicesEvaluation E = PortsServicesEvaluation();
  E.ReglagesPeriodeService = b::ReglagesDe;
  DefinirPortsServicesEvaluation(std::move(E));
}

}  // namespace grd

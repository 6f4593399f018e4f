// The settings tables and the teaching services answer each other's
// questions: the services read a service's settings per period from
// RELATIONPERIODESERVICE, and the settings learn from SERVICE what a
// service is (class, group, parent, attachment), which services hang under
// it and which of them the owner of a teacher-side file teaches.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/NetBase.h"
#include "engine/PortsBase.h"
#include "engine/UtilisateurConnecte.h"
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

// The services whose key-Cle fields start as Cle's; Garde tells whether an
// article still belongs to the group.
template <class FGarde>
std::vector<Cardinal> ServicesDepuis(Integer NumeroCle, const TypeService& Cle, FGarde Garde) {
  std::vector<Cardinal> L;
  grd::Xi<TypeService> X = TNetService::Courant();
  if (!X) return L;
  TIterateurXi It;
  XiIterateurDepuis(It, X, NumeroCle, &Cle);
  TypeService S;
  while (XiIterateurSuivant(It, &S) && Garde(S)) L.push_back(It.Article);
  return L;
}

// The services of the same kind whose parent is the service, itself left out.
std::vector<Cardinal> ServicesSous(Cardinal Numero) {
  TypeService A;
  if (!TService::Lire(Numero, A) || !A.Ident) return {};
  TypeService Cle;
  Cle.IdentServicePere = A.Ident;
  Cle.EstService = A.EstService;
  std::vector<Cardinal> L = ServicesDepuis(7, Cle, [&](const TypeService& S) {
    return S.IdentServicePere == A.Ident && S.EstService == A.EstService;
  });
  std::erase(L, Numero);
  return L;
}

// The sub-services of a whole service (key 7, parent its Ident, kind 0).
std::vector<Cardinal> SousServicesDirects(const TypeService& A) {
  TypeService Cle;
  Cle.IdentServicePere = A.Ident;
  Cle.EstService = 0;
  return ServicesDepuis(7, Cle, [&](const TypeService& S) { return S.IdentServicePere == A.Ident && !S.EstService; });
}

std::vector<Cardinal> SousServices(Cardinal Numero) {
  TypeService A;
  if (!TService::Lire(Numero, A) || !A.EstService) return {};
  if (!(A.NumeroClasse && A.NumeroGroupe)) return SousServicesDirects(A);
  // A part of a group service: the parts of its class under each
  // sub-service of the group service.
  TypeService Pere;
  if (!TService::LireServicePere(Numero, Pere)) return {};
  std::vector<Cardinal> L;
  for (Cardinal SousServiceGroupe : SousServicesDirects(Pere))
    for (Cardinal Partie : ServicesSous(SousServiceGroupe)) {
      TypeService P;
      if (TService::Lire(Partie, P) && P.NumeroClasse == A.NumeroClasse) L.push_back(Partie);
    }
  return L;
}

std::vector<Cardinal> ServicesAttaches(Cardinal Numero) {
  TypeService A;
  if (!TService::Lire(Numero, A) || !A.Ident) return {};
  TypeService Cle;
  Cle.IdentServiceRattachement = A.Ident;
  Cle.EstService = 1;  // key 2 sorts the kind descending: services first
  return ServicesDepuis(2, Cle, [&](const TypeService& S) { return S.IdentServiceRattachement == A.Ident; });
}

std::vector<Cardinal> ServicesDeClasse(Cardinal Classe) {
  if (!Classe) return {};
  TypeService Cle;
  Cle.NumeroClasse = Classe;
  return ServicesDepuis(6, Cle, [&](const TypeService& S) { return S.NumeroClasse == Classe; });
}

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

Cardinal ServiceDuGroupe(Cardinal Numero) {
  TypeService A;
  if (!TService::Lire(Numero, A)) return 0;
  A.NumeroClasse = 0;
  return TService::Chercher(A);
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
  TypeService A;
  if (!Proprietaire || !TService::Lire(Numero, A)) return false;
  return A.NumeroProfesseur == Proprietaire || TService::EstCoEnseignePar(Numero, Proprietaire);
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

std::vector<Cardinal> ServicesDeSousMatiere(Cardinal SousMatiere) {
  if (!SousMatiere) return {};
  TypeService Cle;
  Cle.EstService = 0;
  Cle.NumeroMatiere = SousMatiere;
  return ServicesDepuis(3, Cle, [&](const TypeService& S) { return !S.EstService && S.NumeroMatiere == SousMatiere; });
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
  P.ServicesRattaches = b::ServicesSous;
  P.ServiceADesDevoirsPeriode = [](Cardinal Service, Cardinal Periode) {
    return ServiceADesDevoirsPeriode(Periode, Service);
  };
  P.GenresClassesDuGroupe = b::GenresClassesDuGroupe;
  P.EstServiceDuProprietaire = b::EstServiceDuProprietaire;
  P.SousServices = b::SousServices;
  P.ServicesAttaches = b::ServicesAttaches;
  P.ServicesDeClasse = b::ServicesDeClasse;
  P.AllerAuService = [](Cardinal Numero) {
    grd::Xi<TypeService> X = TNetService::Courant();
    return X && Numero && XiAllerANumero(X, Numero);
  };
  P.AffecterRattachement = b::AffecterRattachement;
  DefinirPortsRelationPeriodeService(std::move(P));

  TPortsSousMatiere SM = PortsSousMatiere();
  SM.ServicesDeSousMatiere = b::ServicesDeSousMatiere;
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

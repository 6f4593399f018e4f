// The links of assignments to services (RELATIONDEVOIRSERVICE, file
// ".RDS"): which services' averages an assignment's marks enter, in which
// period (the primary one) and, optionally, in which second period too.
//
// Stored record: 20 bytes in every version (Ident, then the Idents of the
// assignment, the service, the primary and the secondary period). Keys: 1
// Ident; 2 (assignment, service) unique; 3 (service, assignment); 4
// (service, primary period); 5 (service, secondary period).
//
// The assignments and the services are tables of their own; what the links
// need of them goes through TPortsRelationDevoirService.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationDevoirService {
  Cardinal Ident = 0;
  Cardinal NumeroDevoir = 0;
  Cardinal NumeroService = 0;
  Cardinal NumeroPeriodePrincipale = 0;
  Cardinal NumeroPeriodeSecondaire = 0;
};

inline constexpr Integer TailleRelationDevoirServiceStockee = 20;

class TNetRelationDevoirService;
using TBaseNetRelationDevoirService = TNetTableEntite<TNetRelationDevoirService, TypeRelationDevoirService>;

class TNetRelationDevoirService : public TBaseNetRelationDevoirService {
  GRD_CLASSE_EN_LIGNE(TNetRelationDevoirService, TBaseNetRelationDevoirService)
 public:
  using TBaseNetRelationDevoirService::TBaseNetRelationDevoirService;
  static const TDeclarationTable& Declaration();

  // A teacher-side link: an existing one replaced when the owner teaches
  // the service and no period of it is closed; a new one created, a closed
  // primary period giving way to an open secondary one. Periods that do not
  // fit the genre of the service's class are reported.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // The alerts of the periods of R that do not fit the notation genre of
  // the class of its service, added to Resultat.
  static void VerifierGenresPeriodes(const TypeRelationDevoirService& R, IPtr<IResultat>& Resultat);
  // The service a teacher-side link to Service goes to: for a service with
  // sub-services, its sub-service for the sub-subject named as its subject
  // (both made when missing; the part of its class for a group's); else
  // Service. 0 when that sub-service cannot be had.
  static Cardinal ServiceDImport(Cardinal Service);
  // In a teacher-side base, a created or changed link flags its assignment
  // as changed on the teacher's side.
  void ApresModification(TypeGenreModif GenreModif, Cardinal Numero) override;
  // One difference per reference, compared by the Idents named in each base.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  // The link of this base between the equivalents here of the other link's
  // assignment and service; -1 without them.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationDevoirServiceAvant11_0_0, TNetRelationDevoirService);

class TRelationDevoirService : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Devoir, Cardinal Service) { return Numero(Devoir, Service) != 0; }
  static Cardinal Numero(Cardinal Devoir, Cardinal Service);
  static Cardinal NumeroDansBase(Integer IndexBase, const TypeRelationDevoirService& Article);
  static bool Lire(Cardinal Numero, TypeRelationDevoirService& Article) {
    return TNetRelationDevoirService::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer IndexBase, Cardinal Numero, TypeRelationDevoirService& Article) {
    return TNetRelationDevoirService::LireDansBase(IndexBase, Numero, Article);
  }
};

// What the links ask of the assignments and the services; until set, an
// assignment and a service have no label, no owner and nothing under them.
struct TPortsRelationDevoirService {
  std::function<std::string(Cardinal Devoir)> LibelleDevoir;
  std::function<std::string(Cardinal Service)> LibelleService;
  // The current assignment (0 none).
  std::function<Cardinal()> DevoirCourant;
  // The owner teacher of a teacher-side base teaches the service.
  std::function<bool(Cardinal Service)> EstServiceDuProprietaire;
  // The teacher-side import of a new link R (its service the target): True
  // when the assignment was not changed on the teacher's side, so that no
  // link is created (the assignment then moved to R's service when it may;
  // a refusal added to Resultat).
  std::function<bool(const TypeRelationDevoirService& R, IPtr<IResultat>& Resultat)> ImporterDevoirSansLien;
  // Gives the assignment its own service; False when refused.
  std::function<bool(Cardinal Devoir, Cardinal Service)> DonnerServiceAuDevoir;
  // After a link was created or changed in a teacher-side base.
  std::function<void(Cardinal Relation)> LienModifieEnseignant;
};
void DefinirPortsRelationDevoirService(TPortsRelationDevoirService Ports);
const TPortsRelationDevoirService& PortsRelationDevoirService();
void EnregistrerCrochetsRelationDevoirService();

// Zero, primary period 1.
void InitialiserRelationDevoirService(TypeRelationDevoirService& Article);
void SauverPointeurRelationDevoirService();
bool RestaurerPointeurRelationDevoirService();
// "Ident = <n>;" then " Service = <label>" and " Devoir = <label>" when set.
std::string DescriptionRelationDevoirService(const TypeRelationDevoirService& Article);
bool ChercherRelationDevoirService(Cardinal Devoir, Cardinal Service);
Cardinal PeriodePrimaireRelation(Cardinal Devoir, Cardinal Service);
void ListerRelationsDuDevoir(Cardinal Devoir, std::vector<Cardinal>& Liste);
void ListerRelationsDuService(Cardinal Service, std::vector<Cardinal>& Liste);
std::set<Cardinal> ServicesDuDevoir(Cardinal Devoir);
// The links whose primary (secondary) period is that one, in creation
// order; a link has the current PERIODE article as one of its periods.
void ListerRelationsPeriodePrimaire(Cardinal Periode, std::vector<Cardinal>& Liste);
void ListerRelationsPeriodeSecondaire(Cardinal Periode, std::vector<Cardinal>& Liste);
bool PeriodeCouranteUtiliseeParRelation();
// Every link current in turn, in creation order, until Rappel answers True.
bool ParcourirRelationsDevoirService(const std::function<bool()>& Rappel);
// The first link of the current assignment whose service has the class
// made current; False when none.
bool ChercherRelationDevoirCourantClasse(Cardinal Classe);
// The settings of that link's service in its primary period made the
// current RELATIONPERIODESERVICE article (the link cursor unchanged);
// False when the link or the settings are missing.
bool ChercherRelationPeriodeServiceDevoirCourantClasse(Cardinal Classe);

// The assignments of a service, each passed to Rappel(Devoir, Relation);
// with AvecSousServices its sub-services too, with AvecServicesAttaches
// the services attached to it, and for a service without class the
// services under it. Unless Repetitions, an assignment met through several
// services is passed once. True from Rappel stops.
bool ParcourirDevoirsService(Cardinal Service, const std::function<bool(Cardinal Devoir, Cardinal Relation)>& Rappel,
                             bool AvecSousServices, bool Repetitions = false, bool AvecServicesAttaches = false);
// The same walk with its filters: the links of a service are passed only
// when no teacher is listed or one of them teaches it (or co-teaches it;
// for a sub-service, also its parent), and, with SansPeriodeCloturee,
// only when neither of their periods has its marks closed for the
// service's class.
struct TOptionsParcoursDevoirs {
  bool AvecSousServices = false;
  bool AvecServicesAttaches = false;
  bool Repetitions = false;
  bool SansPeriodeCloturee = false;
  std::vector<Cardinal> Professeurs;
};
bool ParcourirDevoirsService(Cardinal Service, const std::function<bool(Cardinal Devoir, Cardinal Relation)>& Rappel,
                             const TOptionsParcoursDevoirs& Options);
Integer NombreDevoirsService(Cardinal Service, bool AvecSousServices);
// A link of the service (of one under it, or of a sub-service) has the
// period as primary or secondary period.
bool ServiceADesDevoirsPeriode(Cardinal Periode, Cardinal Service);

void InscrireTableRelationDevoirService();

}  // namespace grd

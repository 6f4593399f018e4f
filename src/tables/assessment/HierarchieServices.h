// The links between teaching services, read only through these routines:
// the parts of a group service (one per class of the group, naming the
// group's whole service as parent), the sub-services of a service (one per
// sub-subject or co-teacher; a part has its own part sub-services under each
// sub-service of the group service), the services attached to another, and
// the co-taught services. Navigation routines move the service cursor;
// every other routine saves the cursors it moves and restores them before
// returning, also when a callback raises.
//
// Walks take a callback that answers True to stop; during the call the
// article visited is the current service. A walk answers the last answer
// of its callback (False when it called none). Walks "in place" note the
// next article before each call, so the callback may change or delete the
// current one; walks "collected" gather the Numeros first and visit them in
// ascending order.
//
// The period context of the walks is the period selection's date record
// (SelectionPeriode().FiltreDatePeriode): kinds 0 and 3 no filter, 1 the
// year (any period of notation), other kinds one period.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/assessment/Service.h"
#include "tables/structure/Periode.h"

namespace grd {

using TRappelService = std::function<bool()>;

// ---- Navigation (each moves the service cursor)

// The article of that Ident made current; True on an exact match.
bool AllerAIdentService(Cardinal Ident);
// The current article's parent made current (a whole service stays).
bool AccederServicePere();
bool AllerAuServicePereDe(Cardinal Numero);
// For a part sub-service: the part of its class of the group service it
// hangs on. Other articles stay current; True when the part was reached.
bool AccederServiceDeRattachement();
// For an article with a class and a group: the group's whole article of
// the same kind, subject and teacher.
bool AccederServiceDeGroupeEntier();
// The service the current one is attached to (True and unchanged without
// attachment; the starting article again and False when it is missing).
bool AccederServiceAttache();
bool AccederServiceRattachement();
bool AllerAService(bool EstService, Cardinal NumeroMatiere, Cardinal NumeroClasse, Cardinal NumeroGroupe,
                   Cardinal NumeroProfesseur);

// ---- Lookups (cursor kept)

Cardinal IdentService(Cardinal Numero);
Cardinal NumeroServiceDIdent(Cardinal Ident);
Cardinal NumeroServicePereCourant();
// Whether the current article (read at the level of a service) is
// attached; the attachment's Ident in Ident when one is found.
bool IdentRattachementServiceCourant(Cardinal& Ident);
bool IdentRattachementServiceCourant();
Cardinal NumeroServiceRattachementCourant();
// For a whole-group service: how many of its parts are attached.
Integer NombrePartiesRattachees();
// The subject (of the sub-subject for a sub-service) and its meta-subject.
Cardinal NumeroMatiereServiceCourant();
Cardinal NumeroMetaMatiereServiceCourant();
Cardinal NumeroMetaMatiereService(Cardinal Numero);
// The level of the class, or the one level of every class of the group
// over the school year (0 when they differ or there is none).
Cardinal NumeroNiveauServiceCourant();
Cardinal NumeroNiveauService(Cardinal Numero);
// Bit n set for notation kind n of a class the service reaches.
Byte GenresNotationService(Cardinal Numero);
bool AfficherSousMatiereService(Cardinal Numero);
Integer OrdreDansReleveServiceCourant();
bool VisibleDansReleveServiceCourant();
bool VisibleDansReleveService(Cardinal Numero);
Cardinal VolumeHoraireServiceCourant();
bool FacultatifServiceCourant();
bool EstServiceNonRattache();
Integer NombreServicesParties(const std::vector<Cardinal>& Liste);
bool TousServicesMemeProfesseur();

// ---- Period tests

// The current service (its parent for a part) active in the period context.
bool ServiceCourantActifSelonFiltrePeriode();
// The reference (the service, its parent for a part) is active in a period
// of its class's notation kind or a special period, and the service is
// active wherever the reference is.
bool ServiceCouvrePeriodesDeSaClasse(Cardinal NumeroService);
bool ServiceCourantCompatibleFiltrePeriode();

// ---- Walks

bool ParcourirTousServices(const TRappelService& Rappel);
// The sub-services of the current service in the period context Filtre
// (installed for the walk, then put back); ActifsSeulement keeps those
// active in it. Without a filter: the context in place.
bool ParcourirSousServices(const TRappelService& Rappel, bool ActifsSeulement, const TypeDatePeriode& Filtre);
bool ParcourirSousServices(const TRappelService& Rappel, bool ActifsSeulement = false);
bool ParcourirServicesRattaches(const TRappelService& Rappel);
bool ParcourirPartiesEtSousServices(bool AvecSousServices, const TRappelService& Rappel);
bool ParcourirServicesAttaches(const TRappelService& Rappel);
bool ParcourirServicesDeLaClasseDuService(const TRappelService& Rappel);
bool ParcourirServicesSurMatiereCourante(const TRappelService& Rappel);
bool ParcourirServicesMatiereCourante(const TRappelService& Rappel);
bool ParcourirServicesMatiere(Cardinal NumeroMatiere, const TRappelService& Rappel);
bool ParcourirServicesProfesseurCourant(const TRappelService& Rappel);
bool ParcourirServicesProfesseur(Cardinal NumeroProfesseur, const TRappelService& Rappel);
bool ParcourirServicesClasse(Cardinal NumeroClasse, const TRappelService& Rappel, bool AvecServicesDeGroupe);
bool ParcourirServicesClasseCourante(const TRappelService& Rappel, bool AvecServicesDeGroupe);
bool ParcourirServicesGroupeCourant(const TRappelService& Rappel);
bool ParcourirServicesGroupeEntierCourant(const TRappelService& Rappel);
bool ParcourirServicesEleveCourantEntreDates(const TRappelService& Rappel, double DateDebut, double DateFin);
bool ParcourirServicesEleveEntreDates(const TRappelService& Rappel, Cardinal NumeroEleve, double DateDebut,
                                      double DateFin);

// ---- Counts

Integer NombreSousServices(bool ActifsSeulement, const TypeDatePeriode& Filtre);
Integer NombreSousServices(bool ActifsSeulement = false);
Integer NombreSousServicesDe(Cardinal Numero, bool ActifsSeulement, const TypeDatePeriode& Filtre);
Integer NombreServicesAttaches();
Integer NombreServicesDeLaClasseDuService();
Integer NombreServicesMatiereCourante();
Integer NombreServicesProfesseurCourant();
Integer NombreServicesGroupeCourant();
Integer NombreServicesClasseCourante(bool AvecServicesDeGroupe);
Integer NombreServicesDuProfesseurCourantEleveCourant();
Integer NombreServicesDuProfesseurCourantClasseCourante();
Integer NombreServicesDuProfesseurCourantGroupeCourant();
Integer NombreMaxLignesServicesEleve(double DateDebut, double DateFin);

// ---- Lists (Numeros)

std::vector<Cardinal> ListeServicesClasse(Cardinal NumeroClasse, bool AvecServicesDeGroupe);
std::vector<Cardinal> ListeServicesGroupe(Cardinal NumeroGroupe, bool AvecParties);
std::vector<Cardinal> ListeServicesMatiere(Cardinal NumeroMatiere);
std::vector<Cardinal> ListeSousServicesSousMatiere(Cardinal NumeroSousMatiere);
std::vector<Cardinal> ListeServicesDuProfesseur(Cardinal NumeroProfesseur);
std::vector<Cardinal> ListeServicesRelationMatiereMEF(Cardinal Numero);
std::vector<Cardinal> ListeServicesSurMatiere(Cardinal NumeroSurMatiere);
std::vector<Cardinal> ListeSousServices(Cardinal NumeroService);
std::vector<Cardinal> ListeServicesRattaches(Cardinal NumeroService, bool AvecSousServices);
std::vector<Cardinal> ListeServicesAttaches(Cardinal NumeroService);

// ---- Teachers

bool ProfesseurDansServiceCourant(Cardinal NumeroProfesseur);
bool ProfesseurEnseigneDansSousServicesCourant(Cardinal NumeroProfesseur);
bool ProfesseurEnseigneServiceCourant(Cardinal NumeroProfesseur);
bool ProfesseurEnseigneService(Cardinal NumeroProfesseur, Cardinal NumeroService);
bool ProfesseurEnseigneDansServiceDeBase(Integer Base, Cardinal NumeroProfesseur, Cardinal NumeroService);
bool ProfesseurCoEnseignantDansServiceDeBase(Integer Base, Cardinal NumeroProfesseur, Cardinal NumeroService);
bool ProfesseurEnseigneMatiere(Cardinal NumeroProfesseur, Cardinal NumeroMatiere);
Integer NombreSousServicesDuProfesseur(Cardinal NumeroProfesseur, bool ActifsSeulement, const TypeDatePeriode& Filtre);
bool ProfesseurAuPlusUnSousService(Cardinal NumeroProfesseur, Cardinal NumeroService);
// Adds the teachers of the sub-services (sorted, once each); True when the
// list then holds more than one teacher.
bool ProfesseursSousServicesCourant(std::vector<Cardinal>* Liste);
Integer NombreProfesseursSousServices();
Cardinal AutreProfesseurServiceCourant();
void ListerProfesseursService(std::vector<Cardinal>& Liste, bool AvecResponsable, bool Vider);
std::vector<Cardinal> ListeProfesseursService(Cardinal NumeroService, bool AvecResponsable);
bool EstSeulServiceMetaMatiereNiveauDuProfesseur(Cardinal NumeroService);

// ---- Students

bool ServicesLanguesVivantesEleve(Cardinal NumeroEleve, std::vector<Cardinal>& ListeLV1,
                                  std::vector<Cardinal>& ListeLV2, std::vector<Cardinal>& ListeLV3);

// ---- Labels

// "Anglais (Matière) > MARTIN Anne > 4A > G1".
std::string LibelleServiceCourant();
std::string LibelleServiceNumero(Cardinal Numero);
std::string LibelleCourtMatiereServiceCourant();
std::string LibelleMatiereServiceCourant();
// The teachers of ListerProfesseursService in Numero order, joined.
std::string LibelleProfesseursService(Cardinal Numero, bool AvecResponsable, const std::string& Separateur);
std::string LibelleCoEnseignantsServiceCourant();
// The colour of the subject (of the sub-subject's subject).
Cardinal CouleurMatiereServiceCourant();
// The distinct subjects of the teacher's services, in visiting order.
std::string LibelleMatieresProfesseur(Cardinal NumeroProfesseur, const std::string& Separateur);
// The weekly time (of the parent for a part); empty when 0.
std::string LibelleVolumeHoraireServiceCourant();

// ---- Visibility (memory only)

bool DefinirVisibiliteServiceCourant(Byte Valeur);
void MasquerTousServices();
void AfficherServiceCourant();

// Hides every service, class and group, then shows those the teacher
// teaches (with their class, group, parent, attachment or whole-group
// service), and, when asked, those of the classes he is main teacher of and
// of the classes visible at the call.
void DefinirServicesVisiblesProfesseur(Cardinal NumeroProfesseur, bool AvecClassesProfPrincipal,
                                       bool AvecClassesVisibles);

// ---- Callbacks for other walks (each answers False: the walk goes on)

// Adds the current service's Numero to a sorted list (once).
bool AjouterServiceCourantAListe(std::vector<Cardinal>& Liste);
bool EstServiceCourantDansListe(const std::vector<Cardinal>& Liste);
// Calls Routine on the current service, then with AvecSousServices on each
// of its sub-services (current period context).
bool AppelerServiceEtSousServices(const TRappelService& Routine, bool AvecSousServices);
// A service not attached elsewhere, without class or of that class.
bool FiltreServiceClasse(std::vector<Cardinal>& Liste, Cardinal NumeroClasse);
// A service not attached elsewhere of that meta-subject and, when a teacher
// is given (not 0), that he teaches.
bool FiltreServiceMetaMatiere(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur);
// The same, the meta-subject test being the current student's own relation
// with the service's subject when he has a school exam.
bool FiltreServiceMetaMatiereEleve(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere,
                                   Cardinal NumeroProfesseur);
bool FiltreServiceListeMetaMatieres(std::vector<Cardinal>& Liste, const std::vector<Cardinal>& MetaMatieres,
                                    Cardinal NumeroProfesseur);
// A period relation of the current service marked active whose period is
// closed for its class.
bool ServiceCourantAPeriodeActiveClose();

// ---- Periods closed

bool ClasseServiceCouranteAPeriodeClose();
bool ServiceModifiableDansPeriode(Cardinal NumeroService, Cardinal NumeroPeriode);
bool EleveCourantAServiceModifiableDansPeriode(Cardinal NumeroPeriode);
bool ServiceNonClosPourSelection(Cardinal NumeroService);

// ---- Students and meta-subjects

// The student's meta-subject relation with the service's subject (of the
// sub-subject's subject for a sub-service).
bool EleveSuitMatiereDuService(Cardinal NumeroMetaMatiere, Cardinal NumeroService, Cardinal NumeroEleve);
bool ProfesseurEnseigneMetaMatiereDansClasse(Cardinal NumeroMetaMatiere, Cardinal NumeroProfesseur,
                                             Cardinal NumeroClasse);
bool ProfesseurEnseigneEleveDansClasse(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve,
                                       Cardinal NumeroClasse);
bool ProfesseurEnseigneEleve(Cardinal NumeroProfesseur, Cardinal NumeroMetaMatiere, Cardinal NumeroEleve);
// For the current class membership of the current student: the first
// service (Numero order) of the membership's class of that meta-subject
// between its dates; 0 when none.
Cardinal ServiceEleveCourantDeMetaMatiere(Cardinal NumeroMetaMatiere);
void ServicesEleveCourantDeMetaMatiere(std::vector<Cardinal>& Liste, Cardinal NumeroMetaMatiere);
// One of the assignment's services belongs to the student's class on the
// assignment's date.
bool DevoirDansClasseEleve(Cardinal NumeroEleve, Cardinal NumeroDevoir);
bool ProfesseurEnseigneServiceSauvantCourants(Cardinal NumeroService, Cardinal NumeroProfesseur);

// ---- Assignments

// The current service has no assignment (its sub-services' counted when it
// has sub-services active in the current period context).
bool ServiceCourantSansDevoir();
// An assignment of the current service, of a sub-service or of an attached
// service, on an article taught by that teacher.
bool ExisteDevoirDuProfesseurDansServiceCourant(Cardinal NumeroProfesseur);
// No assignment of the service, its sub-services or its attached services
// in a period closed for the service's classes.
bool ServiceSansDevoirEnPeriodeClose(Cardinal NumeroService);

// ---- Levels and meta-subjects (the values of a level-meta-subject or of a
// teacher-meta-subject relation)

// The articles of the subjects of the meta-subject (subject order, then
// creation order) whose level is Niveau.
bool ParcourirServicesNiveauMetaMatiere(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere,
                                        const TRappelService& Rappel);
// The same for the level and meta-subject of the current level-meta-subject
// relation (none current: nothing visited).
bool ParcourirServicesRelationNiveauMetaMatiereCourante(const TRappelService& Rappel);
// The articles the walk above visits for relation Numero (sorted, once
// each); the relation cursor is kept.
std::vector<Cardinal> ListeServicesRelationNiveauMetaMatiere(Cardinal NumeroRelation);
// The service's level-meta-subject relation exists and the service is the
// only article linked to it; the relation cursor is kept.
bool EstSeulServiceDeSaRelationNiveauMetaMatiere(Cardinal NumeroService);
// The articles of the teacher's services (co-taught ones whole) of that
// level and meta-subject.
bool ParcourirServicesProfesseurNiveauMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroNiveau,
                                                  Cardinal NumeroMetaMatiere, const TRappelService& Rappel);
// Walking the teacher's own articles (key 4): those of that level and
// meta-subject.
std::vector<Cardinal> ListeServicesProfesseurNiveauMetaMatiere(Cardinal NumeroProfesseur, Cardinal NumeroNiveau,
                                                               Cardinal NumeroMetaMatiere);

// ---- Weekly time of the courses

// The courses of the service's subject and class (a service of a whole
// class) or group (otherwise) that its teacher teaches, in places: a course
// of both weeks counts its duration, another half of it. A sub-service
// has none of its own.
double VolumeHoraireCoursService(Cardinal Numero);
double VolumeHoraireCoursClasseCourante();

// ---- The services changed by a request (ServicesModifies) among those of
// the listed subjects, teachers, classes (group services included) or groups

bool ServicesConcernentMatieres(const std::vector<Cardinal>& Liste);
bool ServicesConcernentProfesseurs(const std::vector<Cardinal>& Liste);
bool ServicesConcernentClasses(const std::vector<Cardinal>& Liste);
bool ServicesConcernentGroupes(const std::vector<Cardinal>& Liste);

// ---- What the walks read of tables built later, set at start-up by them.
// Until then: no assignment, no student-meta-subject relation.
struct TPortsHierarchieServices {
  // An assignment of the service (or of a sub-service, or of a part of a
  // service without class) has the period as primary or secondary period.
  std::function<bool(Cardinal NumeroPeriode, Cardinal NumeroService)> ServiceAvecDevoirsDansPeriode;
  // The student's relation with the meta-subject for that subject exists.
  std::function<bool(Cardinal NumeroMetaMatiere, Cardinal NumeroEleve, Cardinal NumeroMatiere)>
      RelationMetaMatiereEleve;
  // The number of assignments of the service, with AvecSousServices those
  // of its sub-services too (and of its parts for a service without class).
  std::function<Integer(Cardinal NumeroService, bool AvecSousServices)> NombreDevoirsService;
};
void DefinirPortsHierarchieServices(TPortsHierarchieServices Ports);
const TPortsHierarchieServices& PortsHierarchieServices();
void EnregistrerCrochetsHierarchieServices();

}  // namespace grd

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

// ---- Visibility (memory only)

bool DefinirVisibiliteServiceCourant(Byte Valeur);
void MasquerTousServices();
void AfficherServiceCourant();

// ---- Callbacks for other walks

// Adds the current service's Numero to a sorted list (once).
bool AjouterServiceCourantAListe(std::vector<Cardinal>& Liste);
bool EstServiceCourantDansListe(const std::vector<Cardinal>& Liste);

}  // namespace grd

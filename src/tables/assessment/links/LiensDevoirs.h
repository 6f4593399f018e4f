// What the links of assignments to services (RELATIONDEVOIRSERVICE) do with
// the assignments and their marks: whether an assignment may still change,
// moving an assignment to another service with its links, setting the
// periods of its links, the repairs of the links after a base is read, and
// the counts of a service's assignments by the current student's marks.
//
// Changes go through the business services' client forms (the article
// gateway until they are plugged in); a refused change leaves the link or
// the assignment as it was and the routine goes on.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/PortsBase.h"
#include "engine/TableEntite.h"
#include "engine/parametres/ParametresEvaluation.h"
#include "tables/assessment/settings/RelationDevoirService.h"

namespace grd {

// Bit 0: the assignment is locked; bit 1: one of its links has its primary
// or secondary period closed for the link's service.
Byte EtatVerrouillageDevoir(Cardinal Devoir);
bool DevoirModifiable(Cardinal Devoir);
// Every link of the assignment has both periods active for the service
// (period 0 counting as active); False without links.
bool PeriodesDevoirActivesPourService(Cardinal Devoir, Cardinal Service);
// Every period of the current assignment's links is active for the current
// service (a part of a group service reading its group's); False without
// links.
bool PeriodesDevoirCourantActives();
// The current assignment has a link to its own service.
bool DevoirCourantAUnService();
// The assignment's own service when a link to it exists; else the service
// of its first link (its group's service for a part); its own service when
// it has no link.
Cardinal ServiceDuDevoir(Cardinal Devoir);
Cardinal ServiceDuDevoirCourant();

// Moves an assignment that may change, whose periods are active for the
// new service, to that service (an ordinary teacher only from one of his
// services); when it lies in the period shown, its links follow: to the
// service of the link's class under a group service, else to the service.
bool ChangerServiceDevoir(Cardinal Devoir, Cardinal Service);
void ChangerServiceDevoirsSelectionnes(const std::vector<Cardinal>& Devoirs, Cardinal Service);
// For each index, the primary then the secondary period of the link of the
// assignment with that service, when it exists. False when the arrays are
// empty or of different lengths.
bool ModifierPeriodesRelations(Cardinal Devoir, const std::vector<Cardinal>& Services,
                               const std::vector<Cardinal>& Primaires, const std::vector<Cardinal>& Secondaires);

// A link without assignment or service is destroyed; an assignment whose
// own service is not its link's reference service takes it when every
// student marked on it was in the service's group (class) on its date,
// else the link is destroyed.
void CorrigerServicesRelationsDevoirs();
// The links of an assignment given to several parts of a group's
// sub-service spread over the parts of their classes; a link to a whole
// service whose sub-service is active in the link's primary period is
// destroyed.
void CorrigerRelationsDevoirsSousServices();
// After a base is read: the first repair, and the second in exclusive mode.
void CorrigerRelationsDevoirsApresChargement(IPortBase* Base);
// The first repair, and the second when Globale.
void CorrigerRelationsDevoirs(bool Globale);

// Counts of a service's assignments through the walk of the links (each
// assignment once; the options' sub-services, attached services, teachers
// and closed periods). "In the period shown" is the assignment's flag of
// the period the screens show.
// Those in the period shown holding a mark of the current student: any
// mark, a numeric one, or one of the codes.
enum class TypeCompteNotes : Byte { Toutes, Numeriques, Absences, Dispenses, NonNotes, Inaptes, NonRendus };
Integer NombreDevoirsNotesEleve(Cardinal Service, TypeCompteNotes Genre, const TOptionsParcoursDevoirs& Options);
// Those of the service in the period shown with a mark of that student
// (any mark), cursors kept.
Integer NombreDevoirsAvecNoteEleveService(Cardinal Service, Cardinal Eleve, const TOptionsParcoursDevoirs& Options);
// Of the current service: every linked one; those in the period shown;
// those in the period shown whose date finds the current student in the
// class or group of the link's service (the attached services counted
// too); whether it has any.
Integer NombreDevoirsServiceCourant(const TOptionsParcoursDevoirs& Options);
Integer NombreDevoirsPeriodeServiceCourant(const TOptionsParcoursDevoirs& Options);
Integer NombreDevoirsEleveServiceCourant(TOptionsParcoursDevoirs Options);
bool ServiceCourantADesDevoirs(const TOptionsParcoursDevoirs& Options);

// The links of the current assignment (key 2), each current with its
// service as the current service, until Rappel answers True; the cursors
// restored.
bool ParcourirRelationsDevoirCourant(const std::function<bool()>& Rappel);
// An assignment of the current service (its sub-services and attached
// services included) has a period of its link closed for the link's
// service.
bool ServiceCourantADevoirEnPeriodeCloturee();

// Walk callbacks of the services' and the classes' operations, on the
// current assignment and its current link:
// - the assignment linked to Service too, with the current link's periods
//   of the year (1 to 6, and none) moved to those of Genre that hold the
//   assignment's date, the secondary one dropped when it is the primary;
bool LierDevoirCourantAuServiceSelonGenre(Cardinal Service, TypeGenreNotation Genre);
// - its link with Service given the period of the current class's genre
//   that holds its date as primary, and no secondary;
bool RecalerLienDevoirCourant(Cardinal Service);
// - each period of the current link that has a genre moved to the period
//   of Genre that holds the assignment's date.
bool ChangerGenrePeriodesLienCourant(TypeGenreNotation Genre);

// The teacher-side import of a new link R whose assignment is known here:
// True when the assignment was not changed on the teacher's side and none
// of R's periods is closed for its own service, so that no link is made;
// the assignment then moves to R's service (its links following) when it
// may change, its service is the owner's and R's periods are active for
// the new one. A refused move is added to Resultat.
bool ImporterDevoirSansLien(const TypeRelationDevoirService& R, IPtr<IResultat>& Resultat);
bool DonnerServiceAuDevoir(Cardinal Devoir, Cardinal Service);
// The assignment of the link, when it came from the school's base, is
// flagged as changed on the teacher's side.
void MarquerDevoirDuLienModifie(Cardinal Relation);

// The links' hooks on the assignments (start-up) and their post-load step.
void InitialiserModuleLiensDevoirs();

}  // namespace grd

// The compound changes of teaching services: a new teacher, new
// co-teachers, a co-teaching switch, a general coefficient, the services of
// the school-life subject, the part of a group service for one class; and
// the upgrades the table driver runs on the services after a base is read.
// Every change goes through the service operations of Service.h (the
// business service's wrappers), never by writing the index; questions and
// messages go through the program's message dialog (values/PortsDialogue.h).
//
// Threads: the GUI thread only; the undo lists of a change of teacher are
// process-wide and assume no interleaving.
#pragma once

#include <functional>
#include <vector>

#include "engine/TableEntite.h"
#include "tables/assessment/Service.h"
#include "values/Version.h"

namespace grd {

// ---- What the changes reach of tables built elsewhere, set at start-up by
// them. Until then: no level-meta-subject relation table (every relation
// counts as present, none can be created), no general coefficient (none
// found, none created), assignments moved by nobody (nothing to move).
struct TPortsChangementsServices {
  // The level-meta-subject relation exists; creates it.
  std::function<bool(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere)> ExisteRelationNiveauMetaMatiere;
  std::function<bool(Cardinal NumeroNiveau, Cardinal NumeroMetaMatiere)> CreerRelationNiveauMetaMatiere;
  // The general coefficient of a subject for a class and a period: its
  // Numero, 0 when there is none; changed, deleted, created.
  std::function<Cardinal(Cardinal NumeroMatiere, Cardinal NumeroClasse, Cardinal NumeroPeriode)>
      ChercherCoefficientGeneral;
  std::function<bool(Cardinal Numero, Word Coefficient)> ModifierCoefficientGeneral;
  std::function<bool(Cardinal Numero)> SupprimerCoefficientGeneral;
  std::function<bool(Cardinal NumeroMatiere, Cardinal NumeroPeriode, Word Coefficient, Cardinal NumeroClasse)>
      CreerCoefficientGeneral;
  // Every assignment of one service moved to another.
  std::function<bool(Cardinal NumeroSource, Cardinal NumeroCible)> DeplacerDevoirsService;
  // Every assignment of a group article also given to its new part.
  std::function<bool(Cardinal NumeroPere, Cardinal NumeroPartie)> DonnerDevoirsAPartie;
  // The relations a service needs besides its own article: the
  // teacher-meta-subject relation of its level and its period relations.
  std::function<void(Cardinal NumeroService)> CompleterRelationsService;
  // The timetable courses of a service: those of its subject and class (a
  // service of a class) or group taught by its teacher; whether one of
  // them has homework-book entries; each of them taught by the old teacher
  // given the new one.
  std::function<std::vector<Cardinal>(Cardinal NumeroService)> CoursDuService;
  std::function<bool(const std::vector<Cardinal>& Cours)> CoursAvecCahierDeTextes;
  std::function<bool(const std::vector<Cardinal>& Cours, Cardinal NumeroAncien, Cardinal NumeroNouveau)>
      ChangerProfesseurCours;
  // Each course given the subject.
  std::function<bool(const std::vector<Cardinal>& Cours, Cardinal NumeroMatiere)> ChangerMatiereCours;
  // An assignment of the service (its sub-services' included) has a mark.
  std::function<bool(Cardinal NumeroService)> ServiceAvecNotes;
  // The averages of the service's period relations by sub-subject.
  std::function<void(Cardinal NumeroService)> MoyenneParSousMatiere;
  // Each assignment link of the service given the period of the class's
  // notation kind at the assignment's date and no secondary period.
  std::function<void(Cardinal NumeroService, Cardinal NumeroClasse)> PeriodesDevoirsSelonClasse;
  // The course keeps that teacher alone among its teachers and gets the
  // co-teachers.
  std::function<bool(Cardinal Cours, Cardinal NumeroProfesseur, const std::vector<Cardinal>& CoEnseignants)>
      AffecterProfesseursCours;
};
void DefinirPortsChangementsServices(TPortsChangementsServices Ports);
const TPortsChangementsServices& PortsChangementsServices();

// The report of the services kept after a teacher-file merge; until the
// marks screens set it, nothing is recorded (False).
using TAjouterInfoCreationService = std::function<bool(Cardinal NumeroService)>;
void DefinirAjouterInfoCreationService(TAjouterInfoCreationService Crochet);
bool AjouterInfoCreationService(Cardinal NumeroService);

// Whether the service upgrades run their conversion corrections for the
// base being read: until the teacher-file exchange sets it (with its own
// forcing key), the base's conversion state alone.
using TCorrectionsForcees = std::function<bool(IPortBase* Base)>;
void DefinirCorrectionsForcees(TCorrectionsForcees Crochet);
bool CorrectionsForcees(IPortBase* Base);

// ---- Sub-subjects

// The sub-subject of that subject bearing the subject's label (created
// when missing); 0 for subject 0. Subject and sub-subject cursors kept.
Cardinal NumeroSousMatiereDeMatiere(Cardinal NumeroMatiere);

// ---- Subject

// The current article gets the subject (Succes and-ed with the change's
// result); a service without class passes it to its parts; an article with
// a class gets its level-meta-subject relation when missing. On success,
// when the service's courses have no homework-book entry, the user is
// asked (GrdServiceMessageModifCoursMatiere) whether they follow.
void ModifierMatiereServiceEtParties(Cardinal NumeroMatiere, bool& Succes);

// The current article gets the super-subject (the attribute "optional"),
// and so do the parts of a service without class.
void ModifierSurMatiereServiceEtParties(Cardinal NumeroSurMatiere);
void ModifierFacultatifServiceEtParties(bool Valeur);

// ---- Teacher

// The current article and, for a service without class, each of its parts
// get the teacher; each change is noted for the undo of a change of
// teacher. True when a change was refused.
bool ModifierProfesseurServiceEtParties(Cardinal NumeroProfesseur);
// The new teacher on the current article (its parts follow it); True on
// success. A service with assignments and no sub-service gets two
// sub-services of its default sub-subject, the new teacher's and the old
// teacher's, which takes the assignments. When ConserverDevoirs and a step
// fails, everything the outermost call did is undone.
bool ChangerProfesseurService(Cardinal NumeroProfesseur, bool ConserverDevoirs);
// The old teacher's sub-services of the current service go to the new
// one (not conserving assignments), until one fails; True without
// sub-service.
bool ChangerProfesseurDesSousServices(Cardinal NumeroNouveau, Cardinal NumeroAncien);
// Deletes the current service's active sub-services of that teacher.
bool SupprimerSousServicesProfesseur(Cardinal NumeroProfesseur);

// ---- Co-teaching

// For a service: teacher, co-teaching and the co-teaching display
// written; a sub-service is written back unchanged. False when absent.
bool ModifierCoEnseignementService(Cardinal NumeroService, Cardinal NumeroProfesseur, bool Valeur);
// The same, then, for a service without class, on each of its parts.
bool ModifierCoEnseignementServiceEtParties(Cardinal NumeroService, Cardinal NumeroProfesseur, bool Valeur);
// Sub-services of the default sub-subject: the responsible teacher's first
// when the service has none (taking its assignments), then one per
// co-teacher. False at the first refusal.
bool CreerSousServicesCoEnseignants(Cardinal NumeroService, Cardinal NumeroProfesseurResponsable,
                                    const std::vector<Cardinal>& CoEnseignants);
// On the current service: the teachers in both sets are left alone; the
// others are paired by ascending Numero, each old one's sub-services going
// to the new one; extra new ones get a sub-service, extra old ones lose
// theirs. The last step's result; True when both sets are empty.
bool ModifierCoEnseignants(std::vector<Cardinal> Nouveaux, std::vector<Cardinal> Anciens);

// True without change when there is no course or one has homework-book
// entries; otherwise each course keeps the teacher and gets the
// co-teachers.
bool ChangerProfesseursCours(const std::vector<Cardinal>& CoEnseignants, Cardinal NumeroProfesseur,
                             const std::vector<Cardinal>& Cours);
// On the current service: co-teaching set or cleared with its own teacher
// responsible, then its teachers given to its courses.
void DefinirCoEnseignementServiceCourant(bool Valeur);
// On the current service: its courses noted, co-teaching set with its own
// teacher responsible, a sub-service per co-teacher (and the responsible
// teacher's first); stops at the first failure.
bool PasserEnCoEnseignement(const std::vector<Cardinal>& CoEnseignants);
// On the current service: the co-teachers' sub-services deleted, then
// co-teaching turned off with the remaining teacher responsible (given the
// service when it is not its teacher); on success the default sub-service
// deleted when it is the only one and has no assignment.
bool RetirerCoEnseignants(const std::vector<Cardinal>& CoEnseignants, Cardinal NumeroProfesseurRestant);
// The only sub-service of the current service deleted when it bears the
// default sub-subject and no assignment.
void SupprimerSousServiceParDefautVide();
// The current article, one of its sub-services or one of its parts has an
// assignment.
bool ServiceOuRattachesAvecDevoirs();
// After CreerService: a whole article names itself as parent (a
// sub-service gets no weekly time); a group article gets its parts; a
// co-taught service the co-teaching display and its co-teachers'
// sub-services; an article with a class its level-meta-subject relation;
// a service its other relations; the parent of a first sub-service its
// averages by sub-subject.
void CompleterServiceCree(Cardinal NumeroService, const std::vector<Cardinal>& CoEnseignants);

// ---- Default settings

// Every service not customised gets the display settings of the base's
// configuration (the responsible teacher's by the number of teachers of
// its sub-services).
void AppliquerParametrageParDefautServices();
// When Nombre is above 0: every service without subject average and
// without sub-service gets it.
void ActiverMoyenneMatiereServicesSansSousService(Integer Nombre);

// Callback: a current service of the old class moves to the new one (its
// assignment links then take the new class's periods); deleted when the
// change is refused or the new class is 0. Never stops a walk.
bool ChangerClasseServiceCourant(Cardinal AncienneClasse, Cardinal NouvelleClasse);

// ---- Transcript order and display

// Each service of the target classes gets the transcript order and
// visibility of the first service of the model class (without attachment,
// group services included) of its subject; -1 and visible when the model
// class has none of that subject. Nothing when the model class has no
// service.
void AppliquerOrdreReleveClasseAuxClasses(Cardinal NumeroClasse, const std::vector<Cardinal>& Classes);
// The first listed service whose fifteen display and grouping fields
// (OrdreRegroupement, OrdreDansRegroupement, NumeroSurMatiere,
// AfficherSurMatiere, AfficherSousMatiere, AfficherMoyenneSousMatiere,
// AvecMoyenneMatiere, AfficherMoyenneRegroupement,
// AppreciationParSousService, AfficherProfResponsable,
// AfficherProfSousMatiere, AfficherToutProfSurLigneResponsable,
// AfficherMatiereProfSurMemeLigne, AfficherMatiereSousService,
// EstPersonnalise) equal Modele's.
bool ExisteServiceAvecParametrage(const std::vector<Cardinal>& Services, const TypeService& Modele);
bool OrdreDansReleveDiffere(const std::vector<Cardinal>& Services, Integer OrdreDansReleve);
// Callback: the current service's attachment removed; never stops a walk.
bool AnnulerRattachementServiceCourant();

// ---- Coefficients, school life

// On the current service: for a service without class, on each part; for
// a service with a class (unless the period is special and not linked to
// the class's level) the general coefficient of its subject, class and
// period set, deleted for 256, created when missing and not 256.
void ModifierCoefficientGeneralServiceEtParties(Word Coefficient, Cardinal NumeroPeriode);
void ModifierCoefficientGeneralService(Cardinal NumeroService, Word Coefficient, Cardinal NumeroPeriode);

// The school-life subject's service of each existing class that has a
// main teacher; when Interactif and a class was skipped, the message of
// GrdServiceLeServiceVieScolaireCreeUniquementPourClassesAyantProfPrinc.
void CreerServicesVieScolaire(const std::vector<Cardinal>& Classes, bool Interactif);

// The part of a group article (group, no class) for that class: a copy
// with the class whose parent is the group article, given the group
// article's assignments. False when not a group article or refused.
bool CreerPartieServiceClasse(Cardinal NumeroService, Cardinal NumeroClasse);

// After a teacher file was merged: each service of Ident above IdentDebut
// up to IdentFin is deleted unless one of its assignments has a mark; the
// kept ones go to the report of created services (AjouterInfoCreationService)
// and the answer is then True. Deletions are made with no connected
// teacher.
bool SupprimerServicesCreesSansNotes(Cardinal IdentDebut, Cardinal IdentFin);

// ---- Upgrades after loading

// The table driver's step of the services for the version read. With
// the forced corrections (CorrectionsForcees) every article is mended
// (CorrigerServiceApresChargement), the group articles get their missing
// parts and every service its relations; older versions get their display
// and order settings; a base converted, or older than 11.0.0.9 with teacher
// bases, has its sub-services' sub-subjects put under their services'
// subjects.
void ApresChargementServices(const TypeVersion& VersionStockee, IPortBase* Base);
// On article Numero, during the forced corrections: a lost parent
// cleared, then given again by the article's shape (a part: its group
// article; a whole service: itself; a whole sub-service: the service of
// its sub-subject's subject, class, group and teacher); a part of a class
// no longer in its group deleted; a sub-service whose sub-subject belongs to
// another subject moved to a "Correction<n>" sub-subject of its parent's
// subject; an article under a parent of another class or group moved under
// the service of its own subject, class and group (created when missing),
// else deleted. The whole-group articles are added to Groupes (sorted).
void CorrigerServiceApresChargement(Cardinal Numero, std::vector<Cardinal>& Groupes);
// Each sub-service whose sub-subject is not under its service's subject
// (its group sub-service's, for a part sub-service) gets the sub-subject of
// the same label under that subject (created when missing); the parts of
// a group sub-service follow. The number of changes.
Integer CorrigerSousMatieresSousServices();
// Registers the step and the hooks of this unit (start-up).
void InitialiserChangementsServices();

}  // namespace grd

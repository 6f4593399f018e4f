// The class operations that reach beyond the class table: students,
// teachers, services, courses, the history and the marks-statement models,
// the level change and the deletion of a selection of classes, and the
// follow-up of a genre change. What belongs to tables built later is asked
// through TPortsOperationsClasses, whose defaults answer as a base without
// those tables would. Routines marked (*) save the class cursor and
// restore it on every path.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/structure/Classe.h"
#include "tables/structure/Periode.h"

namespace grd {

// What the class operations use of tables built later, set at start-up by
// those tables; until then the answers are the ones given.
struct TPortsOperationsClasses {
  // The class has a teaching service (its groups' included): False.
  std::function<bool(Cardinal Classe)> ClasseAServices;
  // The students of the class over [Debut, Fin], without duplicates: none.
  std::function<void(Cardinal Classe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Eleves)>
      ElevesDeClasse;
  // The student-class relations of the class meeting [Debut, Fin]: none.
  std::function<void(Cardinal Classe, TDateTime Debut, TDateTime Fin, std::vector<Cardinal>& Relations)>
      RelationsElevesDeClasse;
  // The class of a student on a date: 0 (none).
  std::function<Cardinal(Cardinal Eleve, TDateTime Date)> ClasseDEleve;
  // The class has an article in the history table: False.
  std::function<bool(Cardinal Classe)> ClasseAHistorique;
  // The teacher's civility (when asked and set), name and first name (when
  // asked), joined by blanks: empty.
  std::function<std::string(Cardinal Professeur, bool AvecCivilite, bool AvecPrenom)> NomCompletProfesseur;
  // The teachers of the class's services: none.
  std::function<void(Cardinal Classe, std::vector<Cardinal>& Professeurs)> ProfesseursDesServicesDeClasse;
  // A service of the class teaches the subject: False.
  std::function<bool(Cardinal Classe, Cardinal Matiere)> ClasseEnseigneMatiere;
  // The connected user's teacher (0: not a teacher) and whether he is
  // article 1 of the teacher table: 0, False.
  std::function<Cardinal()> ProfesseurConnecte;
  std::function<bool()> EstProfesseurConnecteNumeroUn;
  // The teacher table's current article: 0.
  std::function<Cardinal()> ProfesseurCourant;
  // The marks-statement model exists: False; its label: empty; its option
  // flag 1 or 2: False.
  std::function<bool(Cardinal Maquette)> MaquetteReleveExiste;
  std::function<std::string(Cardinal Maquette)> LibelleMaquetteReleve;
  std::function<bool(Cardinal Maquette, Integer Option)> OptionMaquetteReleve;
  // The first class-pillar relation of the class the pillar settings
  // accept: 0. The pillar relation moved (kind 0 or 1) or both settings
  // applied (2): nothing.
  std::function<Cardinal(Cardinal Classe)> RelationPilierCompetence;
  std::function<void(Cardinal Classe, Integer Genre)> ChangerPilierCompetence;
  // The class service's level change of a selection (orientation wishes of
  // the students over [Debut, Fin] removed): each class's level written
  // through the article gateway; True when every write succeeded.
  std::function<bool(const std::vector<Cardinal>& Classes, Cardinal Niveau, TDateTime Debut, TDateTime Fin)>
      ModifierNiveauTableau;
  // The class service's deletion of a selection: each class deleted
  // through the article gateway; True when every deletion succeeded.
  std::function<bool(const std::vector<Cardinal>& Classes)> SupprimerTableau;
  // After a genre change: the marks of the class's assignments, its
  // students and its groups over the year brought into line: nothing.
  std::function<void(Cardinal Classe, TypeGenreNotation Ancien, TypeGenreNotation Nouveau)> AdapterAuGenre;
  // The service-period relations of a class gone annual updated: nothing.
  std::function<void(Cardinal Classe)> MettreAJourServicesPeriodesAnnuels;
};
void DefinirPortsOperationsClasses(TPortsOperationsClasses Ports);
// The ports in place, for a layer that sets only its own fields (copy,
// change, give back to DefinirPortsOperationsClasses).
TPortsOperationsClasses PortsOperationsClasses();
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsOperationsClassesLiees();

// ---- Class functions on other tables (the TClasseOperations ones are
// declared with the class functions and built with these)

// A teaching service or a student at any date.
bool ClasseUtilisee(Cardinal Numero);
// The main teachers of the student's class on that date, each as civility,
// a blank and the name, joined by ", "; "GrdClasseSans" translated when
// the class has neither.
std::string ProfsPrincipauxDeEleve(Cardinal Eleve, TDateTime Date);
// The council date of the selected official period for the current class
// when the selection is of its genre and the date is set; else empty.
std::string TexteDateConseilSelection();
// Kinds 0 and 1 move the pillar relation, 2 applies both; others nothing.
void ChangerPilierCompetenceClasse(Cardinal Numero, Integer Genre);

// ---- Marks-statement models

bool ClasseAMaquetteReleve(Cardinal Numero);              // (*)
std::string LibelleMaquetteReleveClasse(Cardinal Numero);  // (*)
// True when the class has no existing model.
bool OptionMaquetteReleveClasse1(Cardinal Numero);
// False when the class has no existing model.
bool OptionMaquetteReleveClasse2(Cardinal Numero);
// Whether option 1 is True for a class of the list.
bool OptionMaquetteReleveClasses1(const std::vector<Cardinal>& Liste);

// ---- Lists and counts

// A service of a class of the level teaches the subject.
bool NiveauUtiliseMatiere(Cardinal Niveau, Cardinal Matiere);
// The teachers of the class's services, then those of its courses
// (duplicates kept).
void ProfesseursDeClasse(Cardinal Numero, std::vector<Cardinal>& Liste);
void ElevesClasseEntreDates(Cardinal Numero, TDateTime DateDebut, TDateTime DateFin, std::vector<Cardinal>& Liste);
void CoursDeClasse(Cardinal Numero, std::vector<Cardinal>& Liste);
// Extracted, not historical classes of the level "3EME"; with FiltreProf
// and a connected teacher, those of which he is a main teacher.
Integer NombreClasses3EMEExtraites(bool FiltreProf);
Integer NombreClassesGroupeCourant(TDateTime DateDebut, TDateTime DateFin);
Integer NombreClassesProfPrincipalCourant();

// ---- Walks (each class current in turn until Rappel() answers True; the
// last answer; the cursor restored)

bool ParcourirClassesProfPrincipalCourant(const std::function<bool()>& Rappel);
// Each key stops at its first class not of the level "3EME".
bool ParcourirClassesProfPrincipalCourantDe3EME(const std::function<bool()>& Rappel);
// The classes of the group's students over the dates.
bool ParcourirClassesGroupe(Cardinal Groupe, TDateTime DateDebut, TDateTime DateFin,
                            const std::function<bool()>& Rappel);
bool ParcourirClassesGroupeCourant(TDateTime DateDebut, TDateTime DateFin, const std::function<bool()>& Rappel);

// ---- Changes

// Extrait := not historical, without teaching service and without student
// over the school year, for every class.
void ExtraireClassesInutilisees();
// The classes of the list get the level; when one already had a level the
// user confirms first (the students' orientation wishes over the selected
// period are lost). False when the user said No.
bool ChangerNiveauClasses(Cardinal Niveau, const std::vector<Cardinal>& Liste);  // (*)
// The classes not in use are deleted once the user confirms; the
// historical ones kept leave the extraction; Liste becomes the classes
// kept. The user's answer (False when nothing could be deleted).
bool SupprimerClasses(std::vector<Cardinal>& Liste);
// What follows a change of the class's genre (report-card dates, marks,
// students, groups, class-period relations, roundings when annual).
void AppliquerChangementGenreNotation(Cardinal Numero, TypeGenreNotation Ancien,
                                      TypeGenreNotation Nouveau);  // (*)

// ---- Dates

// The date record of period Periode, its dates those of the period for
// the class.
void DatesPeriodeClasseDeSelection(Cardinal Numero, Cardinal Periode, TypeDatePeriode& Dates);

}  // namespace grd

// The questions the timetable, attendance and statistics screens ask of the
// course table, and the bulk changes applied when the time grid or the
// working days change.
//
// Walks (Parcourir…): the course cursor is saved and restored; the next
// course is noted before each callback, so a callback may change or delete
// the visited course; True from a callback stops the walk, and the walk
// answers the last callback result (False when none ran).
//
// Week numbers: only weeks 1 to 52 are ever held.
//
// What the courses need of tables not built yet (subjects, teachers,
// students, the course service) comes through TPortsCours (Cours.h).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tables/structure/Classe.h"
#include "tables/structure/Cours.h"
#include "tables/structure/Groupe.h"

namespace grd {

using FRappelCours = std::function<bool()>;

// ---- Cancelled or replaced

// The course is normal and one of its cancellations (cause −2 aside) or of
// its substitutions holds the week.
bool EstCoursCourantAnnuleOuRemplaceSemaine(Cardinal Cours, Integer Semaine);
// The same on the current course.
bool CoursCourantAnnuleOuRemplaceSemaine(Integer Semaine);
// The substitute courses holding the week of a course cancelled or replaced
// in it; emptied first.
void ListeCoursSubstitutsSemaine(Cardinal Cours, Integer Semaine, std::vector<Cardinal>& Indices);

// ---- Walks

bool ParcourirCours(const FRappelCours& Rappel);
bool ParcourirCoursClasseCourante(const FRappelCours& Rappel);
bool ParcourirCoursGroupeCourant(const FRappelCours& Rappel);
bool ParcourirCoursMatiereCourante(const FRappelCours& Rappel);
bool ParcourirCoursDeStatut(TypeStatutCours Statut, const FRappelCours& Rappel);
// The permanences held in the week.
bool ParcourirPermanencesSemaine(Integer Semaine, const FRappelCours& Rappel);
// The courses held in the week and not cancelled or replaced in it; a
// cancelled or replaced one still when no replacement or permanence of the
// current student stands over it that week (CoursCourantRemplaceOuPermanence,
// RequetesCoursPlages.h).
bool ParcourirCoursClasseCouranteSemaine(Integer Semaine, const FRappelCours& Rappel);
bool ParcourirCoursGroupeCourantSemaine(Integer Semaine, const FRappelCours& Rappel);

// ---- Lists and lookups

std::vector<Cardinal> ListeCoursDeClasse(Cardinal Classe);
std::vector<Cardinal> ListeCoursDeGroupe(Cardinal Groupe);
std::vector<Cardinal> ListeCoursDeMatiere(Cardinal Matiere);
// Appends the group's courses not yet in the list.
void AjouterCoursDeGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste);
// The first course of the status (place order); 0 when none.
Cardinal PremierCoursDeStatut(TypeStatutCours Statut);
// The week is in the current course's roll-call weeks / in both its
// roll-call weeks and its teacher roll-call weeks.
bool AppelFaitSemaine(Integer Semaine);
bool AppelFaitParProfesseurSemaine(Integer Semaine);

// Both courses exist with the same subject, class, group, place, length,
// alternation and status, and the same teachers (in any order); Idents,
// week sets and rooms are not compared.
bool CoursEquivalents(Cardinal Cours1, Cardinal Cours2);

// The course's class (group) made the current article of its table, whose
// handle is answered; the cursor stays where it was when the course has no
// class (group) or it does not exist.
grd::Xi<TypeClasse> AllerAClasseDuCours(const TypeCours& Article);
grd::Xi<TypeGroupe> AllerAGroupeDuCours(const TypeCours& Article);

// ---- Texts

// How a replacement course stands to its normal course, from 0 (same
// lesson: to be handled) to 7 (modified, or missing); 6 when it replaces
// nothing.
Integer QualificationCoursRemplacement(Cardinal Remplacement);
// The key of a status's caption ("" for a value outside the four).
const char* CleStatutCours(Integer Statut);
// The caption of a status; Texte unchanged for a value outside the four.
void LibelleStatutCours(Integer Statut, std::string& Texte);
// The key of a lesson's caption in a week ("" for a normal course held
// normally); a course label of that week goes before it (LibelleCoursSemaine).
const char* CleLibelleCoursSemaine(Cardinal Cours, Integer Semaine, bool AvecProfesseur);
std::string LibelleCoursSemaine(Cardinal Cours, Integer Semaine, bool AvecProfesseur);

// ---- Grid changes

// The place and length of a course on the new grid from the old one
// (minutes per place, places per day); False when it no longer fits in a
// day.
bool RecalerPlaceEtDuree(Cardinal AncienMPP, Cardinal AncienPPJ, Cardinal MPP, Cardinal PPJ, Cardinal& Place,
                         Cardinal& Duree);
// Every course moved to the current grid from the old one; a course that
// no longer fits is deleted, or left unchanged (SansSuppression, also when
// its new length is 0).
void RecalerCoursGrille(Cardinal AncienMPP, Cardinal AncienPPJ);
void RecalerCoursGrilleSansSuppression(Cardinal AncienMPP, Cardinal AncienPPJ);
// The courses meeting a half-day (0 morning, 1 afternoon) of a working day
// of the week grid: deleted / whether one exists.
void SupprimerCoursDemiJournee(Integer JourOuvre, Integer DemiJournee);
bool CoursSurDemiJournee(Integer JourOuvre, Integer DemiJournee);
// Deletes every replacement and permanence course.
void SupprimerRemplacementsEtPermanences();
// Deletes a course with the same class, group, place, alternation, status
// and weeks as another one.
void SupprimerCoursEnDouble();

class TGestionCours : public TClasseNonInstanciable {
 public:
  // Deletes every course without a week.
  static void SupprimerCoursSansSemaine();
};

}  // namespace grd

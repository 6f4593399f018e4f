// The lists the timetable, marks and attendance screens draw from the
// courses: the teachers of a course, the subjects of the current teacher,
// the teachers of the current subject, the students of a course and the
// lessons of a student (TCours, declared in Cours.h).
//
// The current teacher and subject are the current articles of the tables
// "PROFESSEUR" and "MATIERE" of the current base (none when the table is
// missing). What comes from tables not built yet — the course-teacher
// relations, the students' class and group memberships — is asked through
// TPortsListesCours, whose defaults are the safe ones: no teacher, no
// student.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "tables/structure/Cours.h"

namespace grd {

struct TPortsListesCours {
  // The teachers of a course / the courses of a teacher (course-teacher
  // relations). Default: none.
  std::function<std::vector<Cardinal>(Cardinal Cours)> ProfesseursDuCours;
  std::function<std::vector<Cardinal>(Cardinal Professeur)> CoursDuProfesseur;
  // The students of a class / a group with a membership meeting [Debut,
  // Fin]. Default: none.
  std::function<std::vector<Cardinal>(Cardinal Classe, TDateTime Debut, TDateTime Fin)> ElevesDeClasse;
  std::function<std::vector<Cardinal>(Cardinal Groupe, TDateTime Debut, TDateTime Fin)> ElevesDeGroupe;
  // The classes / the groups of a student whose membership meets [Debut,
  // Fin]. Default: none.
  std::function<std::vector<Cardinal>(Cardinal Eleve, TDateTime Debut, TDateTime Fin)> ClassesDeLEleve;
  std::function<std::vector<Cardinal>(Cardinal Eleve, TDateTime Debut, TDateTime Fin)> GroupesDeLEleve;
};
void DefinirPortsListesCours(TPortsListesCours Ports);

// The teachers of a course; emptied first.
void ListeProfesseursDuCours(Cardinal Cours, std::vector<Cardinal>& Liste);
// The current course has more than one teacher.
bool CoursCourantAPlusieursProfesseurs();
// The current teacher has courses, all of one subject.
bool MatiereUniqueProfesseurCourant();
// The subjects of the current teacher's courses with a lesson in the days
// Debut to Fin, whose class and group are Classe and Groupe (both 0: the
// courses without class and group); each subject once, added to Indices.
void ListeMatieresCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                        TDateTime Debut);
// The teachers of the current subject's courses other than permanences, of
// the class (Classe not 0) or of the group (Groupe not 0), held in a week
// of the days Debut to Fin; each teacher once, added to Indices.
void ListeProfesseursCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                           TDateTime Debut);
// The course is the class's, or a group course one of whose students
// belongs to the class at some time of the school year.
bool CoursConcerneClasse(Cardinal Cours, Cardinal Classe);

}  // namespace grd

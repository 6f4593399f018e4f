// The lists the timetable, marks and attendance screens draw from the
// courses: the teachers of a course, the subjects of the current teacher,
// the teachers of the current subject, the students of a course and the
// lessons of a student (TCours, declared in Cours.h).
//
// The current teacher and subject, the course-teacher relations and the
// students' memberships come through TPortsCours (Cours.h); with their
// defaults there is no teacher, subject or student.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include "tables/structure/Cours.h"

namespace grd {

// The teachers of a course; emptied first.
void ListeProfesseursDuCours(Cardinal Cours, std::vector<Cardinal>& Liste);
// The current course has more than one teacher.
bool CoursCourantAPlusieursProfesseurs();
// The current teacher has courses, all of one subject.
bool MatiereUniqueProfesseurCourant();
// The subjects of the current teacher's courses with a lesson (cancelled
// ones too) on an open place of the days Debut to Fin, whose class and group are Classe and Groupe (both 0: the
// courses without class and group); each subject once, added to Indices.
void ListeMatieresCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                        TDateTime Debut);
// The teachers of the current subject's courses other than permanences, of
// the class (Classe not 0) or of the group (Groupe not 0), held in a week
// of the days Debut to Fin (ParcourirCoursMatiereCouranteEntre, cancelled
// lessons too); each teacher once, added to Indices.
void ListeProfesseursCours(Cardinal Classe, Cardinal Groupe, std::vector<Cardinal>& Indices, TDateTime Fin,
                           TDateTime Debut);
// The course is the class's, or a group course one of whose students
// belongs to the class at some time of the school year.
bool CoursConcerneClasse(Cardinal Cours, Cardinal Classe);

}  // namespace grd

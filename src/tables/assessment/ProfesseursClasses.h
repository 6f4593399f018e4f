// The teacher routines that look at the classes, groups, services,
// courses and disciplines: main teachers, the teachers of a class, a group or a subject,
// whether a teacher has services, and the selections made from them. The
// course-teacher links are read through the courses' ports
// (tables/structure/Cours.h: ProfesseursDuCours, CoursDuProfesseur).
//
// The class, group, service and teacher cursors are left where they were.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

// Class functions (a static class: the names stay apart from the users'
// and the structure's own questions about main teachers).
class TProfesseurClasses : public TClasseNonInstanciable {
 public:
  // The teacher is the first or second main teacher of the class; False for 0
  // or an absent class.
  static bool EstProfPrincipalDeClasse(Cardinal Professeur, Cardinal Classe);
  static bool EstProfPrincipalDeClasseCourante(Cardinal Professeur);
  // The teacher is a main teacher of at least one class.
  static bool EstProfPrincipal(Cardinal Professeur);
  // The student's class over the school year (its first day to 364 days
  // later) has the teacher as a main teacher; False when either is 0.
  static bool EstProfPrincipalDeEleve(Cardinal Professeur, Cardinal Eleve);
  static bool EstProfPrincipalDeEleveCourant(Cardinal Professeur);
  // The teacher is a main teacher of a class of the level "3EME".
  static bool EstProfPrincipalDeTroisieme(Cardinal Professeur);
  // The current teacher taken out of the current class's main teachers:
  // the class keeps the other one.
  static void RetirerProfesseurCourantDesProfsPrincipaux();
  // The teacher has at least one service.
  static bool ProfesseurAServices(Cardinal Professeur);
  static bool ProfesseurCourantAServices();
  // The teachers of the class's services (parts of group services
  // included) and of its courses, sorted, each once; empty for an absent
  // class.
  static std::vector<Cardinal> ProfesseursDeClasseTableau(Cardinal Classe);
  // The teachers of the group's services, sorted, each once.
  static std::vector<Cardinal> ProfesseursDeGroupe(Cardinal Groupe);
  // The teachers of the subject's services, sorted, each once.
  static std::vector<Cardinal> ProfesseursDeMatiere(Cardinal Matiere);
  static bool EstProfesseurDeClasse(Cardinal Professeur, Cardinal Classe);
  static bool EstProfesseurDeGroupe(Cardinal Professeur, Cardinal Groupe);
  // The selection emptied; for each listed class (DeClasses) its two main
  // teachers selected unless the class is historical, and for each class or
  // group the teachers of its services selected unless they are historical.
  static void ExtraireProfesseursDeClassesOuGroupes(const std::vector<Cardinal>& Liste, bool DeClasses);
  // Every teacher selected when it has no service, no course and is not
  // historical; left out otherwise.
  static void ExtraireProfesseursSansServiceNiCours();
  // Every teacher but the first article made: selected when it has a
  // service (not a sub-service) of a subject of one of the meta-subjects,
  // and is not historical; left out otherwise.
  static void ExtraireProfesseursDesMetaMatieres(const std::vector<Cardinal>& MetaMatieres);
  // The teachers of the class having there a service (not a sub-service) of
  // a subject of one of the meta-subjects, each once; empty for class 0 or
  // no meta-subject.
  static std::vector<Cardinal> ProfesseursDeClasseParMetaMatieres(Cardinal Classe,
                                                                  const std::vector<Cardinal>& MetaMatieres);
  // The present teachers of the current discipline (DISCIPLINE's current
  // article), by name, given to Rappel; True from Rappel stops the walk.
  static bool ParcourirProfesseursDisciplineCourante(const std::function<bool()>& Rappel);
  // The label of the current teacher's discipline; empty without one.
  static std::string LibelleDisciplineProfesseurCourant();
};

}  // namespace grd

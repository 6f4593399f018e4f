// Which teachers give which course (RELATIONCOURSPROFESSEUR, file ".RCP"):
// a course may have several teachers and a teacher many courses. The
// timetable, the roll call, the teachers' absences and the workload read
// the courses' teachers through the routines below.
//
// Stored record in every version: 12 bytes (Ident, the course's Ident, the
// teacher's Ident); bases before 11.0.0 read the same layout without the
// article canary (TNetRelationCoursProfesseurAvant11_0_0). Both references
// are required: 0 is refused on reading and on writing, and a link whose
// course or teacher is lost is deleted by the checkers. The table's own
// version is 9.0.0.0. Keys: 1 Ident; 2 (course, teacher) unique; 3
// (teacher, course).
//
// The teachers are reached through the table named "PROFESSEUR" of the
// current base (its cursor is the current teacher), so that the links do
// not depend on how that table is built.
//
// Routines that move the course, teacher or link cursor save it before and
// restore it after. A Numero 0 or absent gives False, 0, an empty list or
// an empty text.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationCoursProfesseur {
  Cardinal Ident = 0;
  Cardinal NumeroCours = 0;
  Cardinal NumeroProfesseur = 0;
};

inline constexpr Integer TailleRelationCoursProfesseurStockee = 12;

class TNetRelationCoursProfesseur;
using TBaseNetRelationCoursProfesseur = TNetTableEntite<TNetRelationCoursProfesseur, TypeRelationCoursProfesseur>;

class TNetRelationCoursProfesseur : public TBaseNetRelationCoursProfesseur {
  GRD_CLASSE_EN_LIGNE(TNetRelationCoursProfesseur, TBaseNetRelationCoursProfesseur)
 public:
  using TBaseNetRelationCoursProfesseur::TBaseNetRelationCoursProfesseur;
  static const TDeclarationTable& Declaration();
  // A differing course or teacher (by Ident, each in its own base) under
  // "Différence repérée sur l'article d'Ident = <n>".
  IPtr<IResultat> ComparerArticles(const void* Article1, const void* Article2) override;
  // The link of this base between the equivalent course and the
  // equivalent teacher; -1 when either or the link is missing.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
  // A link of a teacher-side base: its course and teacher translated (an
  // unknown one becomes 0), the link of this base between them, else one
  // created through the link service; the pair recorded in the
  // translator. Any exception other than EResultat becomes the error
  // result.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // The link missing from the second base, told with its teacher's name
  // and its course's room, weeks, subject and class (or group).
  std::string ErreurArticleIntrouvableDe(const void* Article) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationCoursProfesseurAvant11_0_0, TNetRelationCoursProfesseur);

class TRelationCoursProfesseur : public TClasseNonInstanciable {
 public:
  static bool Lire(Cardinal Numero, TypeRelationCoursProfesseur& Article) {
    return TNetRelationCoursProfesseur::Lire(Numero, Article);
  }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeRelationCoursProfesseur& Article) {
    return TNetRelationCoursProfesseur::LireDansBase(Base, Numero, Article);
  }
  // The link of that base with the same course and teacher; 0 when none.
  static Cardinal ChercherEquivalent(Integer Base, const TypeRelationCoursProfesseur& Article);
  static void Initialiser(TypeRelationCoursProfesseur& Article) { Article = TypeRelationCoursProfesseur{}; }
};

class TListeRelationCoursProfesseur : public TRelationCoursProfesseur {
 public:
  // The links of the course, key 2 order.
  static std::vector<Cardinal> RelationsDuCours(Cardinal Cours);
  // The teachers of those links, each once, in link order (0 skipped).
  static std::vector<Cardinal> ProfesseursDuCours(Cardinal Cours);
};

void SauverPointeurRelationCoursProfesseur();
void RestaurerPointeurRelationCoursProfesseur();

// The links of a course (key 2) / of a teacher (key 3).
std::vector<Cardinal> RelationsDuCours(Cardinal Cours);
std::vector<Cardinal> RelationsDuProfesseur(Cardinal Professeur);
// The link cursor on (Cours, Professeur) in key 2; True when found exactly.
bool ChercherRelationCoursProfesseur(Cardinal Cours, Cardinal Professeur);

// For each link of the current course (key 2 order) the teacher cursor is
// put on its teacher and Rappel called; for each link of the current
// teacher (key 3 order) the course cursor is put on its course. True from
// Rappel stops the walk and is answered.
bool ParcourirProfesseursDuCoursCourant(const std::function<bool()>& Rappel);
bool ParcourirCoursDuProfesseurCourant(const std::function<bool()>& Rappel);

// The teachers of the current course / of a course, in key 2 order (the
// lowest teacher Numero first).
std::vector<Cardinal> ProfesseursDuCoursCourant();
std::vector<Cardinal> ProfesseursDuCours(Cardinal Cours);
// The display names by Format (PortsCours().LibelleProfesseur) of the
// teachers of the current course / of a course, in the order above, joined
// by Separateur; empty for an absent course.
std::string LibelleProfesseursDuCoursCourant(Integer Format, std::string_view Separateur, bool AvecCivilite);
std::string LibelleProfesseursDuCours(Cardinal Cours, Integer Format, std::string_view Separateur,
                                      bool AvecCivilite);
Cardinal PremierProfesseurDuCoursCourant();
Cardinal PremierProfesseurDuCours(Cardinal Cours);
Integer NombreProfesseursDuCoursCourant();
Integer NombreCoursDuProfesseurCourant();
bool EstProfesseurDuCoursCourant(Cardinal Professeur);
bool EstProfesseurDuCours(Cardinal Professeur, Cardinal Cours);
// Both courses non-zero, with as many teachers, none of the first missing
// from the second (two courses without teachers have the same).
bool CoursOntMemesProfesseurs(Cardinal Cours1, Cardinal Cours2);

// At least one teacher of the course is in the teachers' working subset
// (extracted).
bool CoursAProfesseurExtrait(Cardinal Cours);

// Every link of the current course to another teacher than Professeur
// deleted (going on after a failure); when that succeeded and Tableau is
// not empty, the course linked to each teacher of Tableau that it is not
// linked to yet. The result of the last step.
bool RemplacerProfesseursDuCoursCourant(const std::vector<Cardinal>& Tableau, Cardinal Professeur);

// The courses of the current teacher, in the course table's place order
// (key 6): all of them; those whose week set holds Semaine, a course
// cancelled or replaced that week only when the teacher has no replacement
// and no permanence over it that week.
bool ParcourirCoursProfesseurCourantParPlace(const std::function<bool()>& Rappel);
bool ParcourirCoursProfesseurCourantSemaine(Integer Semaine, const std::function<bool()>& Rappel);

// Each weekly lesson of the current teacher's courses between two absolute
// places: in a week of the course, on an open place, not in a closed
// half-day, and unless AvecAnnules neither cancelled nor replaced; within
// the week from grid place 0 to PPC, except that the first week starts at
// the first working place at or after PlaceDebut and the last ends at the
// last working place at or before PlaceFin. Rappel gets the week number
// when AvecSemaine (0 otherwise); True stops the walk and is answered.
bool ParcourirCoursProfesseurCourantEntrePlaces(const std::function<bool(Integer Semaine)>& Rappel,
                                                Cardinal PlaceDebut, Cardinal PlaceFin, bool AvecAnnules,
                                                bool AvecSemaine);
// The open places of the current teacher's courses between two absolute
// places (the courses' own count), summed over the teacher's links; the
// second leaves out the replacements and permanences.
Integer NombrePlacesCoursProfesseurCourant(Cardinal PlaceDebut, Cardinal PlaceFin);
Integer NombrePlacesCoursNormauxProfesseurCourant(Cardinal PlaceDebut, Cardinal PlaceFin);

// "IdentRelation = <Ident>;NoCours = <course>;NoProf = <teacher>;".
std::string DescriptionRelationCoursProfesseurCourante();

// Client wrappers of the link service (in-process gateway until the
// service exists): True on success.
bool CreerRelationCoursProfesseur(Cardinal Cours, Cardinal Professeur);
bool CreerTableauProfesseursCours(Cardinal Cours, const std::vector<Cardinal>& Professeurs);
bool SupprimerRelationCoursProfesseurCourante();
bool SupprimerTableauRelationsCoursProfesseur(const std::vector<Cardinal>& Relations);
bool SupprimerRelationsCoursSaufProfesseur(Cardinal Cours, Cardinal Professeur);

// Registers the table and gives the courses their teachers through the
// links (the course ports' reads of the teachers).
void InitialiserRelationCoursProfesseur();

}  // namespace grd

// The timetable of the school year (COURS, file ".COU"): one article per
// weekly lesson, a subject taught to a class or to a group at a place of
// the working-week grid for a number of places, in the weeks of its week
// set. The teachers are relations of another table.
//
// Stored record from 11.0.0 on: 116 bytes, the memory fields in order,
// each week set in 8 bytes (the 7 bytes of the set, then a zero byte), the
// subject, class and group stored as Idents. Older readers: 84 bytes
// (10.x), 76 bytes (9.x, no teacher roll-call weeks), 84 bytes with two
// teacher Idents (8.0.1 to 9.0.0) and the same without the status (before
// 8.0.1); the last two hand their teachers to the course-teacher relation
// through TPortsCours.
//
// Week sets: only weeks 1 to 52 count; bit 0 and bits 53 to 55 are kept as
// read but never make a week held, nor two sets different.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/TypeDomaine.h"

namespace grd {

enum TypePeriodeCours : Byte { SemaineA, SemaineB, SemaineAB, SemaineQ };
enum TypeStatutCours : Byte { CoursNormal, CoursAnnule, CoursRemplacement, CoursPermanence };

struct TypeCours {
  Cardinal Ident = 0;
  Cardinal IdentTMX = 0;
  Cardinal NumeroMatiere = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroGroupe = 0;
  Cardinal Place = 0;
  Cardinal Duree = 0;
  TypePeriodeCours Periode = SemaineA;
  TypeDomaine DomaineCours;
  TypeChaineCourte<30> LibelleSalle;
  TypeDomaine DomaineAppel;
  TypeStatutCours StatutCours = CoursNormal;
  TypeDomaine DomaineAppelSaisieProf;
};

inline constexpr Integer TailleCoursStockee = 116;

// ---- Week sets: weeks 1 to 52 only

// Week Semaine (1 .. 52) is in the set.
bool SemaineDans(const TypeDomaine& Domaine, Integer Semaine);
// The two sets share a week among weeks 1 to 52.
bool DomainesSeRencontrent(const TypeDomaine& A, const TypeDomaine& B);
// The two sets hold the same weeks 1 to 52.
bool DomainesEgaux(const TypeDomaine& A, const TypeDomaine& B);
// No week 1 to 52.
bool DomaineVide(const TypeDomaine& Domaine);
// The set of the one week (nothing for a number outside 1 .. 52).
TypeDomaine DomaineDeSemaine(Integer Semaine);

// What the courses need of tables and services not built yet (subjects,
// teachers, students, the course service, the course-teacher relations and
// the students' memberships): one set for every course file, whose defaults
// are the safe ones: no current subject, student, teacher or service, no
// relation, and every change refused.
struct TPortsCours {
  // ---- The course service: False on a refusal (default: every change
  // refused).
  // The week set / the roll-call weeks of a course stored.
  std::function<bool(Cardinal Cours, const TypeDomaine& Domaine)> ModifierDomaine;
  std::function<bool(Cardinal Cours, const TypeDomaine& Domaine)> ModifierDomaineAppel;
  // A course's place and length stored, a course deleted.
  std::function<bool(Cardinal Cours, Cardinal Place, Cardinal Duree)> ModifierPlaceEtDuree;
  std::function<bool(Cardinal Cours)> Supprimer;

  // ---- The course-teacher relations
  // Made for these teachers (numbers) when an older file held them in the
  // course (default: none are made).
  std::function<void(Cardinal Cours, const std::vector<Cardinal>& Professeurs)> CreerProfesseursDuCours;
  // The teachers of a course / the courses of a teacher (default: none).
  std::function<std::vector<Cardinal>(Cardinal Cours)> ProfesseursDuCours;
  std::function<std::vector<Cardinal>(Cardinal Professeur)> CoursDuProfesseur;
  // A teacher's display name by format, the civility first when asked
  // (default: empty).
  std::function<std::string(Cardinal Professeur, Integer Format, bool AvecCivilite)> LibelleProfesseur;

  // ---- The students' memberships meeting the dates [Debut, Fin]
  // (default: none)
  // The classes / groups of a student.
  std::function<std::vector<Cardinal>(Cardinal Eleve, TDateTime Debut, TDateTime Fin)> ClassesEleve;
  std::function<std::vector<Cardinal>(Cardinal Eleve, TDateTime Debut, TDateTime Fin)> GroupesEleve;
  // The students of a class / a group.
  std::function<std::vector<Cardinal>(Cardinal Classe, TDateTime Debut, TDateTime Fin)> ElevesDeClasse;
  std::function<std::vector<Cardinal>(Cardinal Groupe, TDateTime Debut, TDateTime Fin)> ElevesDeGroupe;
  // The groups of the students of a class.
  std::function<std::vector<Cardinal>(Cardinal Classe, TDateTime Debut, TDateTime Fin)> GroupesDesElevesDeClasse;

  // ---- What is current
  // The current subject's number (0: none, nothing walked).
  std::function<Cardinal()> MatiereCourante;
  // The current student, teacher and teaching service (0: none).
  std::function<Cardinal()> EleveCourant;
  std::function<Cardinal()> ProfesseurCourant;
  std::function<Cardinal()> ServiceCourant;
  // A service's subject, class (0: none), group (0: none) and teacher;
  // False when the service does not exist (default: none exists).
  std::function<bool(Cardinal Service, Cardinal& Matiere, Cardinal& Classe, Cardinal& Groupe, Cardinal& Professeur)>
      LireService;
};
// The ports in force, and their replacement (every port at once).
const TPortsCours& PortsCours();
void DefinirPortsCours(TPortsCours Ports);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsCours();
// The course service's changes: False when refused, failed (an exception
// included) or without a service.
bool ModifierDomaineDuCours(Cardinal Cours, const TypeDomaine& Domaine);
bool ModifierDomaineAppelDuCours(Cardinal Cours, const TypeDomaine& Domaine);

class TNetCours;
using TBaseNetCours = TNetTableEntite<TNetCours, TypeCours>;

class TNetCours : public TBaseNetCours {
  GRD_CLASSE_EN_LIGNE(TNetCours, TBaseNetCours)
 public:
  using TBaseNetCours::TBaseNetCours;
  static const TDeclarationTable& Declaration();
  // Every field that differs, under "Différence repérée sur l'article
  // d'Ident = <n>"; nothing when all are equal (week sets on weeks 1..52).
  IPtr<IResultat> ComparerArticles(const void* Article1, const void* Article2) override;
  // The course of this base equivalent to a course of another base (a
  // TArticleDansBase): its class (else its group) by its equivalent here,
  // then TCours::ChercherEquivalent; -1 when none.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

// 10.x: 84 bytes, 7-byte week sets, ANSI room.
GRD_LECTEUR_ANCIEN(TNetCoursAvant11_0_0, TNetCours);
// 9.x: 76 bytes, no teacher roll-call weeks.
GRD_LECTEUR_ANCIEN(TNetCoursAvant10_0_0, TNetCours);
// 8.0.1 to 9.0.0: two teacher Idents in the course.
class TNetCoursAvant9_0_0 : public TNetCours {
  GRD_CLASSE_EN_LIGNE(TNetCoursAvant9_0_0, TNetCours)
 public:
  using TNetCours::TNetCours;
  // The stored teachers become course-teacher relations.
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;
};
// Before 8.0.1: as above, the status not stored (every course normal).
GRD_LECTEUR_ANCIEN(TNetCoursAvant8_0_1, TNetCoursAvant9_0_0);

class TCours : public TClasseNonInstanciable {
 public:
  static void Initialiser(TypeCours& Article) { Article = TypeCours{}; }
  static bool Existe(Cardinal Numero) { return TNetCours::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeCours& Article) { return TNetCours::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeCours& Article) {
    return TNetCours::LireDansBase(Base, Numero, Article);
  }
  // The first course of key 2 from the record's class, group and place
  // with the same class, group, place, alternation and status and the same
  // weeks 1..52; 0 when none.
  static Cardinal ChercherEquivalent(Integer Base, const TypeCours& Article);
  static bool EstNormal(Cardinal Numero);
  static bool EstCoursDeClasse(Cardinal Numero);
  static void Domaine(Cardinal Numero, TypeDomaine& Domaine);

  // The courses of a class / a group in key order (place), into Liste
  // (emptied first). ListesCours.cpp.
  static void ListeCoursClasse(Cardinal Classe, std::vector<Cardinal>& Liste);
  static void ListeCoursGroupe(Cardinal Groupe, std::vector<Cardinal>& Liste);

  // ---- Students' lessons (ListesCours.cpp; students through
  // TPortsCours). A and B are absolute places.

  // The students of the course's class (without a class, of its group) on
  // the date.
  static void ElevesDuCours(Cardinal Cours, std::vector<Cardinal>& Liste, TDateTime Date);
  // The weeks between those of A and B in which the course is held, whose
  // lesson place is open and not in a closed half-day, whose lesson meets
  // [A, B] and, unless AvecAnnules, which is not cancelled or replaced;
  // True when there is one.
  static bool SemainesEleve(Cardinal Cours, Cardinal A, bool AvecAnnules, TypeDomaine& Semaines, Cardinal B);
  // The courses of the student's classes (groups, both) whose memberships
  // meet the range and that have such a week; each course once.
  static void ListeCoursEleveClasse(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
                                    Cardinal B);
  static void ListeCoursEleveGroupe(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
                                    Cardinal B);
  static void ListeCoursEleve(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::vector<Cardinal>& Liste,
                              Cardinal B);
  // The same courses with their weeks (added to those already in the map).
  static void SeancesEleveClasse(Cardinal Eleve, Cardinal A, bool AvecAnnules,
                                 std::map<Cardinal, TypeDomaine>& Seances, Cardinal B);
  static void SeancesEleveGroupe(Cardinal Eleve, Cardinal A, bool AvecAnnules,
                                 std::map<Cardinal, TypeDomaine>& Seances, Cardinal B);
  static void SeancesEleve(Cardinal Eleve, Cardinal A, bool AvecAnnules, std::map<Cardinal, TypeDomaine>& Seances,
                           Cardinal B);
};

void SauverPointeurCours();
void RestaurerPointeurCours();
bool TrouverCoursDIdent(Cardinal Ident);
Cardinal NumeroCoursDIdent(Cardinal Ident);
bool CoursExiste(Cardinal Numero);
TypeStatutCours StatutDuCours(Cardinal Numero);
Cardinal DureeDuCours(Cardinal Numero);
Cardinal ClasseDuCours(Cardinal Numero);
Cardinal GroupeDuCours(Cardinal Numero);
void DomaineDuCours(Cardinal Numero, TypeDomaine& Domaine);
void DomaineAppelDuCours(Cardinal Numero, TypeDomaine& Domaine);
// The course's subject made the current article of the subject table of
// the current base, whose handle is answered (nil without that table); the
// cursor stays where it was when the subject is 0 or does not exist.
TPoigneeXi AllerAMatiereDuCours(const TypeCours& Article);

// The weeks of Domaine (1..52) in which the course is held from the
// absolute place PlaceLimite on: all the course's weeks within Domaine,
// less the first week of Domaine when the lesson of that week ends at or
// before PlaceLimite. Domaine is meant to start at the limit's week: an
// earlier week of Domaine, other than its first, is taken as it is.
// Empty for an absent course.
TypeDomaine SemainesDuCoursApres(Cardinal Cours, Cardinal PlaceLimite, const TypeDomaine& Domaine);
// Before a timetable is imported from Date on: the weeks of Domaine in
// which each course is held from that date's place on leave the course's
// cancellations and substitutions (an emptied one deleted), its labels of
// those weeks are deleted, and last the course's own week set loses them
// (through the course service).
void RetirerSemainesApres(const TypeDomaine& Domaine, TDateTime Date);

// The names of the values, as the comparison of two bases shows them.
const char* NomPeriodeCours(TypePeriodeCours Periode);
const char* NomStatutCours(TypeStatutCours Statut);

// Registers the course, cancellation, substitution and label tables.
void InitialiserTablesCours();

}  // namespace grd

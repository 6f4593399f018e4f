// Which student is in which class on which days (RELATIONCLASSEELEVE, file
// ".RCE"): one article per membership, a class over an inclusive range of
// whole days; a range of a walk overlaps a membership when neither ends
// before the other begins (both bounds inclusive). The no-end date 2^63 is
// a bound only: it is never formatted nor used in calendar arithmetic.
//
// Stored record from 11.0.0 on: 28 bytes; older bases: 32 bytes, 4 unread
// bytes before the dates (TNetRelationClasseEleveAvant11_0_0). Class and
// student are required; a membership whose class or student is lost is
// deleted by the checkers. Keys: 1 Ident; 2 (class, DateFin, student)
// unique; 3 (student, DateFin, class); 4 (student, class, DateFin).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationClasseEleve {
  Cardinal Ident = 0;
  Cardinal NumeroClasse = 0;
  Cardinal NumeroEleve = 0;
  double DateDebut = 0;
  double DateFin = 0;
};

// No end: 2^63 days.
inline constexpr double DateSansFin = 9223372036854775808.0;
inline constexpr Integer TailleRelationClasseEleveStockee = 28;
inline constexpr Integer TailleRelationClasseEleveAvant11_0_0 = 32;

class TNetRelationClasseEleve;
using TBaseNetRelationClasseEleve = TNetTableEntite<TNetRelationClasseEleve, TypeRelationClasseEleve>;

class TNetRelationClasseEleve : public TBaseNetRelationClasseEleve {
  GRD_CLASSE_EN_LIGNE(TNetRelationClasseEleve, TBaseNetRelationClasseEleve)
 public:
  using TBaseNetRelationClasseEleve::TBaseNetRelationClasseEleve;
  static const TDeclarationTable& Declaration();
  // A teacher-side membership matched on its translated class, student and
  // end, never created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // Each difference of class, student (by Ident) and dates reported.
  IPtr<IResultat> ComparerArticles(const void* Article1, const void* Article2) override;
  // The membership of this base with the equivalent class, the other's
  // DateFin and the equivalent student.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationClasseEleveAvant11_0_0, TNetRelationClasseEleve);

// Zeros, and no end.
void InitialiserRelationClasseEleve(TypeRelationClasseEleve& Article);

// The students of a class over a range. Directement: in key 2 order, as
// often as they have an overlapping membership; otherwise each once, in
// ascending Numero order.
std::vector<Cardinal> ElevesDeClasse(Cardinal NumeroClasse, double DateDebut, double DateFin, bool Directement);
// The classes of a student over a range, the same way (key 3 order).
std::vector<Cardinal> ClassesDEleve(Cardinal NumeroEleve, double DateDebut, double DateFin, bool Directement);
// The class of the overlapping membership that ends last (a tie: the
// greater class Numero) / first; 0 when none.
Cardinal ClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
Cardinal PremiereClasseEleve(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The class of the student's first membership covering Date; 0 when none.
Cardinal ClasseEleveALaDate(Cardinal NumeroEleve, double Date);
// The earliest start and latest end of the student's memberships that
// overlap the school year (its first day to that day + 364), kept within
// it; without any, the reversed pair (first day + 364, first day).
void BornesScolariteEleve(Cardinal NumeroEleve, double& DateDebut, double& DateFin);
// The student has a membership of the class covering Date; False when he
// does not exist.
bool EleveDansClasseALaDate(Cardinal NumeroEleve, Cardinal NumeroClasse, double Date);
// Distinct students of the class over the range.
Integer NombreElevesClasse(Cardinal NumeroClasse, double DateDebut, double DateFin);
// The student's memberships that overlap another of his memberships, once
// per membership overlapped.
std::vector<Cardinal> RelationsSeChevauchantDeLEleve(Cardinal NumeroEleve);
bool EleveARelationsSeChevauchant(Cardinal NumeroEleve);
// The class of the year of the first student when every listed student
// has it; otherwise (or for an empty list) 0 and False.
bool ClasseCommuneDesEleves(Cardinal& NumeroClasse, const std::vector<Cardinal>& Eleves);
// DateDebut / DateFin of the student's last membership of the class (key 4
// from the year's first day), formatted with Format (platform/DateHeure.h);
// empty when none. The end is also empty when SaufFinDAnnee and it is the
// year's first day + 364, and always for the no-end date.
std::string TexteDateDebutEleveDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse, std::string_view Format);
std::string TexteDateFinEleveDansClasse(Cardinal NumeroEleve, Cardinal NumeroClasse, std::string_view Format,
                                        bool SaufFinDAnnee);

// The school year of the current base: its first day and that day + 364.
double PremierJourAnnee();
double DernierJourAnneeScolaire();

// ---- Changes, through the article gateway

// The marks of a student whose date lies in a range, answered by the marks
// tables once they exist; until then no mark.
using TNotesEleveSurPeriode = std::function<Integer(Cardinal NumeroEleve, double DateDebut, double DateFin)>;
void DefinirNotesEleveSurPeriode(TNotesEleveSurPeriode Notes);
bool NotesEleveSurPeriodeDefinies();
Integer NombreNotesEleveSurPeriode(Cardinal NumeroEleve, double DateDebut, double DateFin);

// False when the student does not exist; with marks in the range, True
// only when he has no class over the school year.
bool PeutAffecterEleveALaClasse(Cardinal NumeroEleve, double DateDebut, double DateFin);
// The update of a student's competences after his class of the year
// changed (new class, former class), by the assessment tables once they
// exist; until then nothing.
using TActualiserCompetencesChangementClasse =
    std::function<void(Cardinal NumeroEleve, Cardinal NouvelleClasse, Cardinal AncienneClasse)>;
void DefinirActualiserCompetencesChangementClasse(TActualiserCompetencesChangementClasse Actualiser);
bool ActualiserCompetencesChangementClasseDefini();

// Gives the student the class over the range (0: takes him out of every
// class over it): memberships cut, moved, created or deleted so that the
// range is his in that class alone, then consecutive memberships of one
// class merged. Days of a membership that covers the range on both sides
// stay in its class after the range. Stops at the first refused change.
// Then, when his class of the year changed, his competences are updated;
// and when his classes over the range changed, the services of his groups
// follow (ActualiserServicesGroupesApresChangementClasse).
void AffecterClasseEleve(TNetRelationClasseEleve& Table, Cardinal NumeroEleve, Cardinal NumeroClasse,
                         double DateDebut, double DateFin);
// Merges the student's memberships of one class where one begins the day
// after the other ends.
void FusionnerRelationsClasseEleve(TNetRelationClasseEleve& Table, Cardinal NumeroEleve);

// ---- After loading

// The Historique mark of a class cleared through its service, by the
// classes' unit once it sets it; until then nothing is cleared.
using TEffacerHistoriqueClasse = std::function<void(Cardinal NumeroClasse)>;
void DefinirEffacerHistoriqueClasse(TEffacerHistoriqueClasse Effacer);
bool EffacerHistoriqueClasseDefini();
// True when the class is marked Historique, answered by the same unit.
using THistoriqueClasse = std::function<bool(Cardinal NumeroClasse)>;
void DefinirHistoriqueClasse(THistoriqueClasse Historique);

// The repair after a base is loaded (VersionLue: its stored version), only
// when the base is open for writing in exclusive mode. With
// the base's option flag OptionBaseReparerAppartenances: a membership
// without class or student deleted; one of a student marked Historique
// clears his mark when he has marks over the school year, else is
// deleted; then the class's Historique mark cleared. Otherwise, for a base
// older than 11.0.0.3, the Historique mark of every class of a membership
// cleared. Changes through the article gateway.
void ApresChargementRelationClasseEleve(TNetRelationClasseEleve& Table, const TypeVersion& VersionLue);

}  // namespace grd

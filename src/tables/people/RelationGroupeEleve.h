// Which student is in which teaching group on which days
// (RELATIONGROUPEELEVE, file ".RGE"): the shape of the class memberships,
// a group in place of the class; a new record has every byte 0.
//
// Stored record from 11.0.0 on: 28 bytes; older bases: 32 bytes, 4 unread
// bytes before the dates (TNetRelationGroupeEleveAvant11_0_0). Group and
// student are required; a membership whose group or student is lost is
// deleted by the checkers. Keys: 1 Ident; 2 (group, DateFin, student)
// unique; 3 (student, DateFin, group); 4 (student, group, DateFin).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/TableEntite.h"

namespace grd {

struct TypeRelationGroupeEleve {
  Cardinal Ident = 0;
  Cardinal NumeroGroupe = 0;
  Cardinal NumeroEleve = 0;
  double DateDebut = 0;
  double DateFin = 0;
};

inline constexpr Integer TailleRelationGroupeEleveStockee = 28;
inline constexpr Integer TailleRelationGroupeEleveAvant11_0_0 = 32;

class TNetRelationGroupeEleve;
using TBaseNetRelationGroupeEleve = TNetTableEntite<TNetRelationGroupeEleve, TypeRelationGroupeEleve>;

class TNetRelationGroupeEleve : public TBaseNetRelationGroupeEleve {
  GRD_CLASSE_EN_LIGNE(TNetRelationGroupeEleve, TBaseNetRelationGroupeEleve)
 public:
  using TBaseNetRelationGroupeEleve::TBaseNetRelationGroupeEleve;
  static const TDeclarationTable& Declaration();
  // A teacher-side membership matched on its translated group, student and
  // end, never created.
  void ImporterArticle(Cardinal& Numero, IPtr<IResultat>& Resultat, TTranslateurCle* Traducteur,
                       const void* Enregistrement) override;
  // After the declared reference checkers: "Bornes incorrectes <group> /
  // <name> <first name>" when the dates are reversed or leave the school
  // year; the correction deletes the membership.
  void Initialiser() override;
  // Each difference of group, student (by Ident) and dates reported.
  IPtr<IResultat> ComparerArticles(const void* Article1, const void* Article2) override;
  // The membership of this base with the equivalent group, the other's
  // DateFin and the equivalent student.
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

GRD_LECTEUR_ANCIEN(TNetRelationGroupeEleveAvant11_0_0, TNetRelationGroupeEleve);

void InitialiserRelationGroupeEleve(TypeRelationGroupeEleve& Article);

// The students of a group / the groups of a student over a range:
// directly (key order, repeats kept) or collected (ascending, each once).
std::vector<Cardinal> ElevesDuGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin, bool Directement);
std::vector<Cardinal> GroupesDEleve(Cardinal NumeroEleve, double DateDebut, double DateFin, bool Directement);

// The student has a membership of the group covering Date; False when he
// does not exist.
bool EleveDansGroupeALaDate(Cardinal NumeroEleve, Cardinal NumeroGroupe, double Date);
// The class over the range of each student of the group over the year
// (its first to its last date), each once, in the order met (0 once for the students without
// class over the range).
std::vector<Cardinal> ClassesDuGroupe(Cardinal NumeroGroupe, double DateDebut, double DateFin);
// The classes of the group's students over the range (each student's
// classes over it) are more than one.
bool GroupeMultiClasses(Cardinal NumeroGroupe, double DateDebut, double DateFin);
// DateDebut / DateFin of the student's last membership of the group (key 4
// from the year's first day), formatted; empty when none, the end also
// when SaufFinDAnnee and it is the year's first day + 364, or no end.
std::string TexteDateDebutEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, std::string_view Format);
std::string TexteDateFinEleveDansGroupe(Cardinal NumeroEleve, Cardinal NumeroGroupe, std::string_view Format,
                                        bool SaufFinDAnnee);

// The deletion of a student's marks in a group's services dated within a
// range, done by the marks tables once they exist; until then there is
// no mark to delete.
using TSuppressionNotesGroupe =
    std::function<void(Cardinal NumeroEleve, Cardinal NumeroGroupe, double DateDebut, double DateFin)>;
void DefinirSuppressionNotesGroupe(TSuppressionNotesGroupe Suppression);
bool SuppressionNotesGroupeDefinie();

// The services of the groups, given by the services' tables once they
// exist (until then a group has no service and nothing is done).
struct TPortServicesGroupes {
  // The group's services attached to the class (0: those without class).
  std::function<std::vector<Cardinal>(Cardinal NumeroGroupe, Cardinal NumeroClasse)> ServicesDeClasse;
  // Attaches the service to another class; False when refused.
  std::function<bool(Cardinal NumeroService, Cardinal NumeroClasse)> Deplacer;
  std::function<void(const std::vector<Cardinal>& NumerosServices)> Supprimer;
  // A copy of the service for the class.
  std::function<void(Cardinal NumeroService, Cardinal NumeroClasse)> Dupliquer;
};
void DefinirPortServicesGroupes(TPortServicesGroupes Port);
bool PortServicesGroupesDefini();

// The group's services attached to the class deleted (through the port).
void SupprimerServicesGroupeDeClasse(Cardinal NumeroGroupe, Cardinal NumeroClasse);

// The student's memberships of the group whose DateFin is not before
// Depuis, in key 4 order (Numero and record).
std::vector<std::pair<Cardinal, TypeRelationGroupeEleve>> RelationsEleveDansGroupe(Cardinal NumeroEleve,
                                                                                  Cardinal NumeroGroupe,
                                                                                  double Depuis);

// The distinct students of the class over the range who are in the group
// during their membership of the class.
Integer NombreElevesClasseDansGroupe(Cardinal NumeroClasse, Cardinal NumeroGroupe, double DateDebut, double DateFin);

// After a student's change of class over a range: for each of his groups
// over the range, the services attached to a class he left (no student of
// it left in the group over the year) move to a class he joined (one
// still in the group), in order; those left over are deleted; each
// further class joined gets a copy of the group's services without class.
void ActualiserServicesGroupesApresChangementClasse(Cardinal NumeroEleve, const std::vector<Cardinal>& Quittees,
                                                    const std::vector<Cardinal>& Rejointes, double DateDebut,
                                                    double DateFin);

// Takes a membership out over a range (its intersection with the
// membership; nothing when they do not meet): the student's marks in the
// group's services over it deleted, then the membership deleted, started
// later or ended earlier, its days after the range kept in a new
// membership; the group's services of a class with no student left in the
// group over the year deleted. False when the membership does not exist or
// a change is refused.
bool RetirerRelationGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroRelation, double DateDebut,
                                double DateFin);
// Every membership of the student in the group that overlaps the range.
void RetirerEleveDuGroupe(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe,
                          double DateDebut, double DateFin);
// Merges the student's memberships of the group where one begins the day
// after the other ends.
void FusionnerRelationsGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe);

// After loading a base open for writing in exclusive mode whose option
// flags ask for it
// (OptionBaseReparerAppartenances): memberships without group or student,
// or of a group without name, deleted; then dates brought within the
// school year and the memberships left reversed deleted. Through the
// article gateway.
void ApresChargementRelationGroupeEleve(TNetRelationGroupeEleve& Table);

}  // namespace grd

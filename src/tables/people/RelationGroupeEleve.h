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

// The deletion of a student's marks in a group's services dated within a
// range, done by the marks tables once they exist; until then there is
// no mark to delete.
using TSuppressionNotesGroupe =
    std::function<void(Cardinal NumeroEleve, Cardinal NumeroGroupe, double DateDebut, double DateFin)>;
void DefinirSuppressionNotesGroupe(TSuppressionNotesGroupe Suppression);
bool SuppressionNotesGroupeDefinie();

// Takes a membership out over a range (its intersection with the
// membership; nothing when they do not meet): the student's marks in the
// group's services over it deleted, then the membership deleted, started
// later or ended earlier, its days after the range kept in a new
// membership. False when the membership does not exist or a change is
// refused.
bool RetirerRelationGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroRelation, double DateDebut,
                                double DateFin);
// Every membership of the student in the group that overlaps the range.
void RetirerEleveDuGroupe(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe,
                          double DateDebut, double DateFin);
// Merges the student's memberships of the group where one begins the day
// after the other ends.
void FusionnerRelationsGroupeEleve(TNetRelationGroupeEleve& Table, Cardinal NumeroEleve, Cardinal NumeroGroupe);

// After loading a base whose option flags ask for it
// (OptionBaseReparerAppartenances): memberships without group or student,
// or of a group without name, deleted; then dates brought within the
// school year and the memberships left reversed deleted. Through the
// article gateway.
void ApresChargementRelationGroupeEleve(TNetRelationGroupeEleve& Table);

}  // namespace grd

// A student's mention for a notation period (RELATIONPERIODEELEVE, file
// ".RPE"): an honour or a warning chosen from the mention table, with a
// free comment, read and set by the report cards. A student has at most
// one link per period.
//
// Stored record from 11.0.0 on: 528 bytes (the period, the student and the
// mention as Idents, the comment in UTF-16); older bases: 272 bytes, the
// comment an ANSI short string (TNetRelationPeriodeEleveAvant11_0_0). The
// period and the student are required; the mention is 0 when there is
// none. The table's own version is 10.0.0.0. Keys: 1 Ident; 2 (student,
// period) unique.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeRelationPeriodeEleve {
  Cardinal Ident = 0;
  Cardinal NumeroPeriode = 0;
  Cardinal NumeroEleve = 0;
  Cardinal NumeroMention = 0;
  TypeChaineCourte<255> Commentaire;
};

inline constexpr Integer TailleRelationPeriodeEleveStockee = 528;
inline constexpr Integer TailleRelationPeriodeEleveAvant11_0_0 = 272;

GRD_TABLE_ENTITE(TNetRelationPeriodeEleve, TypeRelationPeriodeEleve);
GRD_LECTEUR_ANCIEN(TNetRelationPeriodeEleveAvant11_0_0, TNetRelationPeriodeEleve);

void InitialiserRelationPeriodeEleve(TypeRelationPeriodeEleve& Article);
// Writes both into the current record and searches key 2; True when found
// exactly (the cursor stays where the search left it).
bool ChercherRelationPeriodeEleve(Cardinal NumeroEleve, Cardinal NumeroPeriode);
// The links with that mention / of that period, in creation order.
std::vector<Cardinal> NumerosRelationsPeriodeEleveDeMention(Cardinal NumeroMention);
std::vector<Cardinal> NumerosRelationsPeriodeEleveDePeriode(Cardinal NumeroPeriode);
// Each existing link with that mention made current in turn (cursor
// saved and restored); every link is visited whatever the answers; the
// last answer (False when none).
bool ParcourirRelationsPeriodeEleveDeMention(Cardinal NumeroMention, const std::function<bool()>& Rappel);
bool ExisteRelationPeriodeEleveAvecMention(Cardinal NumeroMention);
// The label of the mention (the mention table's name of the article) of
// the current link / of a link / of the student's link for the period;
// empty when there is none.
std::string LibelleMentionRelationPeriodeEleveCourante();
std::string LibelleMentionRelationPeriodeEleve(Cardinal NumeroRelation);
std::string LibelleMentionEleveALaPeriode(Cardinal NumeroEleve, Cardinal NumeroPeriode);
// "RelationPeriodeEleve : N°<Numero>;".
std::string DecrireRelationPeriodeEleve(Cardinal Numero);

// The wrapper of the link service (in-process gateway until the service
// exists): the current link deleted; True on success.
bool SupprimerRelationPeriodeEleveCourante();

}  // namespace grd

// The partial fill of a base: while the base sends itself partially
// (ebEnEnvoiPartiel), each table writes only the articles of its
// partial-send list; RemplirBasePartiellement fills those lists with what
// one teacher needs to work on his own (the teacher-side file exchange makes
// a teacher's extract of the school's base with it).
//
// The walks over the teacher's services, classes, students and their records
// belong to the units of those tables: each registers its part of the fill
// by name (EnregistrerEtapeRemplissage) and selects articles with
// SelectionnerArticle, which answers false for an article already selected,
// so that every walk stops there (finite on cyclic relations). A part no
// unit registered selects nothing: a table that no part selects from writes
// no article (a table not built yet writes an empty table), so that nothing
// of it leaves the base.
//
// The Ident translation index used by the post-load steps and the merges
// is engine/TraductionIdents.h.
//
// Threads: the GUI thread.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/NetBase.h"

namespace grd {

// Adds the Ident to the partial-send list of the named table (exact name);
// false when it was already there or the table does not select (absent, or
// not built yet).
bool SelectionnerArticle(TNetBase& Base, const std::string& NomTable, Cardinal Ident);
bool ArticleSelectionne(TNetBase& Base, const std::string& NomTable, Cardinal Ident);
// The named table leaves partial send: all its articles are written.
void EnvoyerTableEntiere(TNetBase& Base, const std::string& NomTable);

// One part of the fill, given the base and the teacher's article number.
using TEtapeRemplissage = std::function<void(TNetBase& Base, Cardinal Professeur)>;
void EnregistrerEtapeRemplissage(std::string_view Nom, TEtapeRemplissage Etape);
// The parts in their order (step numbers of the fill): the reference
// articles, the teacher, his services, his classes as principal teacher,
// the records of his students, sub-subjects, marks, meta-subject and level
// relations, coefficients and appreciations, generic appreciations.
std::span<const std::string_view> EtapesRemplissage();

// Raises Exception "ebEnEnvoiPartiel non activé avant appel à
// RemplirBasePartiellement" before selecting anything when the base is not
// sending itself partially. Then: every article of "CIVILITE" in key-1
// order, "PERIODE" and "SEQUENCEABSENCE" whole, and the registered parts in
// their order; the parts that concern the base's own students are skipped
// for a teacher-side base (Carnelis: true).
void RemplirBasePartiellement(TNetBase& Base, Cardinal Professeur, bool Carnelis = false);

}  // namespace grd

// The table driver of the program's base: the post-load steps every entity
// unit runs after a base was read, in their fixed order (each step is the
// unit's own, registered by name in engine/RegistreTablesBase.h: a step of a
// unit not built yet does nothing); the same for the teacher-side bases; the
// push and pop of every table's current article; and the per-table counter
// record that bases of versions up to 10 stored among their parameters.
//
// Threads: the GUI thread.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/NetBase.h"
#include "engine/parametres/BlocParametres.h"

namespace grd {

// The names of the 44 post-load steps in their order: step 1 creates the
// Ident translation index, step 44 frees it; steps 2 to 43 are the units'.
std::span<const std::string_view> EtapesApresChargement();

// Runs the steps in order with the version read and the base. The steps 38
// and 39 (the course-summary selection contexts) are skipped while the base
// is being read (ebEnLecture). An exception of a step ends the driver (the
// translation index is freed) and passes on.
void TraitementsApresChargement(const TypeVersion& VersionLue, TNetBase* Base);
// The teacher-side base's steps: the services', the assignments', the
// assignment-service relations'.
void TraitementsApresChargementCarnelis(const TypeVersion& VersionLue, TNetBase* Base);

// Every table of the current program's base pushes / pops its current
// article.
void SauverArticlesCourants();
void RestaurerArticlesCourants();

// The per-table counter record of bases up to version 10: 154 counters.
inline constexpr Integer NombreCompteursArticles = 154;
using TypeCompteursArticles = std::array<Cardinal, NombreCompteursArticles>;
// The stored layout for a version read at a base index is chosen by
// DispositionCompteursArticles (engine/parametres/BlocParametres.h), its
// size answered by TailleCompteursArticles.
// Zero-fills the record, reads the stored layout chosen by the version and
// the base index (the current one by default) through the formatter's raw
// read, places its words and answers in Nombre the layout's count less one
// (137, 139, 141, 142 or 153). Raises EReadError when the bytes are missing.
void LireCompteursArticles(IFormatter& Formatter, TypeCompteursArticles& Compteurs, Integer& Nombre,
                           const TypeVersion& VersionLue, Integer IndexBase);
void LireCompteursArticles(IFormatter& Formatter, TypeCompteursArticles& Compteurs, Integer& Nombre,
                           const TypeVersion& VersionLue);

}  // namespace grd

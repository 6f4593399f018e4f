// The demonstration school: a program base filled with what the tables
// built so far can hold (establishments, towns, disciplines, exit reasons,
// provenances, holidays, hour sequences, course labels, MEF, classes of
// collège and lycée with their MEF, language groups with their classes,
// students). Courses, their cancellations, substitutions and labels, and
// the report-card periods of the classes need subjects, teachers and
// report-card models, which are not built yet: those tables stay empty.
// Generated from a fixed seed and written
// under a fixed clock, so that the same options always give the same school
// (the protected forms of logins and passwords are salted afresh at each
// write, as everywhere in the program, so the bytes of the file differ).
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

class IProgressionMoteur;

struct TOptionsDemonstration {
  Integer Classes = 90;
  Integer Eleves = 2500;
  Cardinal Graine = 2026;
};

// What was put in the base, table by table.
struct TBilanDemonstration {
  Integer Classes = 0;
  Integer Eleves = 0;
  Integer MEF = 0;
  Integer Groupes = 0;
  Integer Etablissements = 0;
  Integer Lieux = 0;
};

// Starts the modules whose tables the school fills (the engine, the
// program's base, people, structure); each start runs once.
void InitialiserModulesDemonstration();

// Creates the base file Fichier (refused when it exists) and fills it.
// Raises with a French message on failure.
TBilanDemonstration CreerBaseDemonstration(const std::string& Fichier, const TOptionsDemonstration& Options,
                                           IProgressionMoteur* Progression);

}  // namespace grd

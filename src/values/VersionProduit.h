// The version of this build and the title texts made from a version.
#pragma once

#include <string>

#include "platform/Types.h"
#include "values/Version.h"

namespace grd {

// The version record of this build: "Gradalis Monoposte", 11.0.1.5.
void VersionProduitClient(TypeVersion& Version);

// The year label of a major version: "2009" for 11, else major + 1998.
std::string AnneeEdition(Cardinal Majeur);

// The title of a version. From major 9 on: " Client Gradalis" (Client) or
// "Gradalis", " VS " when AvecVS, a blank and the year label when
// AvecAnnee (major 11 is "2009", any other major + 1998), " - " when
// NombreNumeros > 1, then the minor, release and build numbers joined by "."
// (NombreNumeros - 1 of them). Below major 9: "Gradalis " + major, then "."
// and the other numbers when more are asked.
std::string TitreVersion(const TypeVersion& Version, bool Client, int NombreNumeros, bool AvecAnnee, bool AvecVS);

}  // namespace grd

// The modes in which a base file may be opened. The base engine states the
// modes a base accepts as an array of them (one element, read-write, for the
// bases of this program).
#pragma once

#include <vector>

#include "platform/InfoType.h"

namespace grd {

enum TypeModeOuvertureFichier : Byte {
  GOF_Aucun,
  GOF_LectureSeule,
  GOF_LectureEcriture,
  GOF_LectureEcritureExclusive,
  GOF_LectureSeuleExclusive
};

using TModeOuvertureFichierDynArray = std::vector<TypeModeOuvertureFichier>;

// Run-time descriptions, so that the formatters can write them.
extern const TInfoType InfoTypeModeOuvertureFichier;
extern const TInfoType InfoTypeModeOuvertureFichierDynArray;

}  // namespace grd

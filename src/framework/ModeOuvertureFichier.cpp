#include "framework/ModeOuvertureFichier.h"

namespace grd {

namespace {
constexpr TInfoType DecrireMode() {
  TInfoType t;
  t.Kind = tkEnumeration;
  t.Nom = "TypeModeOuvertureFichier";
  t.TypeOrdinal = otUByte;
  t.Minimum = GOF_Aucun;
  t.Maximum = GOF_LectureSeuleExclusive;
  return t;
}
}  // namespace

const TInfoType InfoTypeModeOuvertureFichier = DecrireMode();
const TInfoType InfoTypeModeOuvertureFichierDynArray =
    InfoTypeTableau<TypeModeOuvertureFichier>("TModeOuvertureFichierDynArray", &InfoTypeModeOuvertureFichier);

}  // namespace grd

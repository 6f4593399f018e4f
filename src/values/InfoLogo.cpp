#include "values/InfoLogo.h"

namespace grd {

bool Different(const TypeInfosLogo& A, const TypeInfosLogo& B) {
  if (A.AL != B.AL || A.CI != B.CI || A.TR != B.TR || A.TB != B.TB) return true;
  if (A.ALT != B.ALT || A.PR != B.PR || A.AD != B.AD || A.AC != B.AC) return true;
  if (A.Polices != B.Polices) return true;
  for (std::size_t i = 0; i < 5; ++i)
    if (A.Textes[i] != B.Textes[i] || A.Alignements[i] != B.Alignements[i] || A.Hauteurs[i] != B.Hauteurs[i] ||
        A.Styles[i] != B.Styles[i] || A.Couleurs[i] != B.Couleurs[i])
      return true;
  return A.AT != B.AT;
}

}  // namespace grd

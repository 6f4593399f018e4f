#include "values/VersionProduit.h"

#include <algorithm>

namespace grd {

void VersionProduitClient(TypeVersion& Version) {
  InitialiserVersion(Version);
  Version.Nom = "Gradalis Monoposte";
  Version.Numeros[0] = 11;
  Version.Numeros[1] = 0;
  Version.Numeros[2] = 1;
  Version.Numeros[3] = 5;
}

std::string AnneeEdition(Cardinal Majeur) { return std::to_string(Majeur == 11 ? 2009u : Majeur + 1998u); }

std::string TitreVersion(const TypeVersion& V, bool Client, int NombreNumeros, bool AvecAnnee, bool AvecVS) {
  const int N = std::clamp(NombreNumeros, 1, 4);
  std::string R;
  if (V.Numeros[0] >= 9) {
    R = Client ? " Client Gradalis" : "Gradalis";
    if (AvecVS) R += " VS ";
    if (AvecAnnee) R += " " + AnneeEdition(V.Numeros[0]);
    if (N > 1) R += " - ";
    for (int i = 1; i < N; ++i) {
      if (i > 1) R += ".";
      R += std::to_string(V.Numeros[i]);
    }
    return R;
  }
  R = "Gradalis " + std::to_string(V.Numeros[0]);
  for (int i = 1; i < N; ++i) R += "." + std::to_string(V.Numeros[i]);
  return R;
}

}  // namespace grd

#include "values/Version.h"

#include <algorithm>

namespace grd {

namespace {

// -1, 0 or 1: V's first Nombre numbers against Liste (Nombre held to 0..4).
int ComparerNumeros(const TypeVersion& V, const Cardinal* Liste, Integer Nombre) {
  Nombre = std::clamp<Integer>(Nombre, 0, 4);
  for (Integer i = 0; i < Nombre; ++i) {
    if (V.Numeros[i] < Liste[i]) return -1;
    if (V.Numeros[i] > Liste[i]) return 1;
  }
  return 0;
}

Integer NombreDeListe(std::initializer_list<Cardinal> Liste) { return static_cast<Integer>(Liste.size()) - 1; }

}  // namespace

void TypeVersion::EcrireOctets(Byte* Destination) const {
  Nom.EcrireOctets(Destination);
  for (int i = 0; i < 4; ++i) {
    Byte* p = Destination + 256 + 4 * i;
    const Cardinal n = Numeros[i];
    p[0] = static_cast<Byte>(n);
    p[1] = static_cast<Byte>(n >> 8);
    p[2] = static_cast<Byte>(n >> 16);
    p[3] = static_cast<Byte>(n >> 24);
  }
}

TypeVersion TypeVersion::LireOctets(const Byte* Source) {
  TypeVersion V;
  V.Nom = TypeChaineCourte255Ansi::LireOctets(Source);
  for (int i = 0; i < 4; ++i) {
    const Byte* p = Source + 256 + 4 * i;
    V.Numeros[i] = static_cast<Cardinal>(p[0]) | static_cast<Cardinal>(p[1]) << 8 |
                   static_cast<Cardinal>(p[2]) << 16 | static_cast<Cardinal>(p[3]) << 24;
  }
  return V;
}

void InitialiserVersion(TypeVersion& V) { V = TypeVersion{}; }

bool VersionInferieure(const TypeVersion& V, const Cardinal* Liste, Integer Dernier) {
  return Dernier >= 0 && ComparerNumeros(V, Liste, Dernier + 1) < 0;
}
bool VersionInferieure(const TypeVersion& V, std::initializer_list<Cardinal> Liste) {
  return VersionInferieure(V, Liste.begin(), NombreDeListe(Liste));
}
bool VersionInferieureA(const TypeVersion& V1, const TypeVersion& V2, Integer N) {
  return N > 0 && ComparerNumeros(V1, V2.Numeros, N) < 0;
}
bool VersionInferieureNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D, Integer N) {
  const Cardinal Liste[4] = {A, B, C, D};
  return N > 0 && ComparerNumeros(V, Liste, N) < 0;
}

bool VersionInferieureOuEgale(const TypeVersion& V, const Cardinal* Liste, Integer Dernier) {
  return Dernier >= 0 && ComparerNumeros(V, Liste, Dernier + 1) <= 0;
}
bool VersionInferieureOuEgale(const TypeVersion& V, std::initializer_list<Cardinal> Liste) {
  return VersionInferieureOuEgale(V, Liste.begin(), NombreDeListe(Liste));
}
bool VersionInferieureOuEgaleA(const TypeVersion& V1, const TypeVersion& V2, Integer N) {
  return N > 0 && ComparerNumeros(V1, V2.Numeros, N) <= 0;
}
bool VersionInferieureOuEgaleNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D,
                                     Integer N) {
  const Cardinal Liste[4] = {A, B, C, D};
  return N > 0 && ComparerNumeros(V, Liste, N) <= 0;
}

bool VersionSuperieureNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D) {
  const Cardinal Liste[4] = {A, B, C, D};
  return ComparerNumeros(V, Liste, 4) > 0;
}

bool VersionEgale(const TypeVersion& V, const Cardinal* Liste, Integer Dernier) {
  return Dernier >= 0 && ComparerNumeros(V, Liste, Dernier + 1) == 0;
}
bool VersionEgale(const TypeVersion& V, std::initializer_list<Cardinal> Liste) {
  return VersionEgale(V, Liste.begin(), NombreDeListe(Liste));
}
bool VersionsEgales(const TypeVersion& V1, const TypeVersion& V2, Integer N) {
  return N > 0 && ComparerNumeros(V1, V2.Numeros, N) == 0;
}

void TexteVersion(const TypeVersion& V, bool AvecNom, Integer N, std::string& Texte, std::string_view Mot) {
  Texte.clear();
  if (AvecNom) {
    const std::string Nom = V.Nom.GetValeur();
    if (!Nom.empty()) {
      Texte = Nom;
      Texte += ' ';
      Texte += Mot;
      Texte += ' ';
    }
  }
  const Integer Nombre = std::clamp<Integer>(N, 0, 4);
  for (Integer i = 0; i < Nombre; ++i) {
    if (i > 0) Texte += '.';
    Texte += std::to_string(V.Numeros[i]);
  }
}

std::string TexteVersion(const TypeVersion& V, bool AvecNom, Integer N, std::string_view Mot) {
  std::string Texte;
  TexteVersion(V, AvecNom, N, Texte, Mot);
  return Texte;
}

}  // namespace grd

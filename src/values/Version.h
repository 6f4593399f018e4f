// The version record: a product name and four numbers, written in base files
// and their sections, in exchanged files and in the server's information, and
// compared against thresholds to choose the reader of an older layout.
//
// Stored form, 272 bytes: the name as a 255-capacity ANSI string (256 bytes),
// then the four numbers as unsigned 32-bit little-endian words. A cleared
// version is all zero bytes: empty name, 0.0.0.0.
//
// "The first N numbers" are Numeros[0] .. Numeros[N-1], compared in that order,
// unsigned. Lists of numbers hold 1 to 4 entries; the forms of the list kind
// take the index of the last one (Dernier). Counts beyond 4 and last indexes
// beyond 3 are held to the four numbers the record has.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "values/ChaineCourte.h"

namespace grd {

struct TypeVersion {
  static constexpr Integer TailleOctets = 272;

  TypeChaineCourte255Ansi Nom;
  Cardinal Numeros[4] = {};

  void EcrireOctets(Byte* Destination) const;
  static TypeVersion LireOctets(const Byte* Source);
};
static_assert(sizeof(TypeVersion) == 272);

void InitialiserVersion(TypeVersion& V);

// V < the list over its Dernier + 1 first numbers; false when Dernier < 0.
bool VersionInferieure(const TypeVersion& V, const Cardinal* Liste, Integer Dernier);
bool VersionInferieure(const TypeVersion& V, std::initializer_list<Cardinal> Liste);
// V1 < V2 over the first N numbers; false when N <= 0.
bool VersionInferieureA(const TypeVersion& V1, const TypeVersion& V2, Integer N);
// V < A.B.C.D over the first N numbers; false when N <= 0.
bool VersionInferieureNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D, Integer N);

// The same, equality accepted.
bool VersionInferieureOuEgale(const TypeVersion& V, const Cardinal* Liste, Integer Dernier);
bool VersionInferieureOuEgale(const TypeVersion& V, std::initializer_list<Cardinal> Liste);
bool VersionInferieureOuEgaleA(const TypeVersion& V1, const TypeVersion& V2, Integer N);
bool VersionInferieureOuEgaleNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D,
                                     Integer N);

// V > A.B.C.D over all four numbers.
bool VersionSuperieureNumeros(const TypeVersion& V, Cardinal A, Cardinal B, Cardinal C, Cardinal D);

// Equality of the first numbers; false when Dernier < 0 or N <= 0.
bool VersionEgale(const TypeVersion& V, const Cardinal* Liste, Integer Dernier);
bool VersionEgale(const TypeVersion& V, std::initializer_list<Cardinal> Liste);
bool VersionsEgales(const TypeVersion& V1, const TypeVersion& V2, Integer N);

// "<Nom> <Mot> 1.2.3.4": the name part only when AvecNom and the name is not
// empty (callers pass "Version" as Mot), then the first N numbers (0 to 4)
// separated by ".".
void TexteVersion(const TypeVersion& V, bool AvecNom, Integer N, std::string& Texte, std::string_view Mot);
std::string TexteVersion(const TypeVersion& V, bool AvecNom, Integer N, std::string_view Mot = "Version");

}  // namespace grd

#include "values/FieldHelpers.h"

#include <algorithm>

namespace grd {

namespace {
TDateTime GDateListeCourante = 0;

// Copies Nombre bytes from Source[De] to Cible[Vers].
template <std::size_t S, std::size_t C>
void CopierChamp(std::span<const Byte, S> Source, std::size_t De, std::span<Byte, C> Cible, std::size_t Vers,
            std::size_t Nombre) {
  std::copy_n(Source.begin() + static_cast<std::ptrdiff_t>(De), Nombre,
              Cible.begin() + static_cast<std::ptrdiff_t>(Vers));
}
}  // namespace

bool ParcoursArreter(const void*, void*) { return true; }

bool ParcoursCompter(const void*, void* Donnee) {
  if (Donnee != nullptr) ++*static_cast<Integer*>(Donnee);
  return false;
}

TDateTime DateListeCourante() { return GDateListeCourante; }
void DefinirDateListeCourante(TDateTime Date) { GDateListeCourante = Date; }

void CopierOctets3(std::span<const Byte, 3> Source, std::span<Byte, 3> Cible) { CopierChamp(Source, 0, Cible, 0, 3); }
void CopierOctets7(std::span<const Byte, 7> Source, std::span<Byte, 7> Cible) { CopierChamp(Source, 0, Cible, 0, 7); }
void CopierOctets8(std::span<const Byte, 8> Source, std::span<Byte, 8> Cible) { CopierChamp(Source, 0, Cible, 0, 8); }

Cardinal LireMot32(std::span<const Byte, 4> Source) {
  return static_cast<Cardinal>(Source[0]) | static_cast<Cardinal>(Source[1]) << 8 |
         static_cast<Cardinal>(Source[2]) << 16 | static_cast<Cardinal>(Source[3]) << 24;
}

void ConvertirSousBlocAutorisationA(std::span<const Byte, 16> Source, std::span<Byte, 19> Cible) {
  std::fill(Cible.begin(), Cible.end(), Byte{0});
  CopierChamp(Source, 0, Cible, 0, 2);
  CopierChamp(Source, 4, Cible, 2, 4);
  CopierChamp(Source, 8, Cible, 6, 4);
  Cible[10] = Source[12];
  Cible[11] = Source[12] != 0 ? 1 : 0;  // a 32-bit little-endian flag at 11..14
  CopierChamp(Source, 13, Cible, 15, 3);
}

void ConvertirSousBlocAutorisationB(std::span<const Byte, 8> Source, std::span<Byte, 7> Cible) {
  CopierChamp(Source, 0, Cible, 0, 3);
  CopierChamp(Source, 4, Cible, 3, 4);
}

void ConvertirBlocAutorisation(std::span<const Byte, 77> Source, std::span<Byte, 85> Cible) {
  std::fill(Cible.begin(), Cible.end(), Byte{0});
  CopierChamp(Source, 0, Cible, 0, 16);
  ConvertirSousBlocAutorisationA(Source.subspan<16, 16>(), Cible.subspan<16, 19>());
  CopierChamp(Source, 32, Cible, 35, 4);
  CopierChamp(Source, 36, Cible, 39, 3);
  ConvertirSousBlocAutorisationB(Source.subspan<40, 8>(), Cible.subspan<42, 7>());
  CopierChamp(Source, 48, Cible, 49, 7);
  Cible[56] = Source[55];
  Cible[57] = Source[56];
  CopierChamp(Source, 57, Cible, 58, 4);
  CopierChamp(Source, 61, Cible, 62, 5);
  Cible[71] = Source[66];
  Cible[67] = Source[67];
  Cible[68] = Source[68];
  CopierChamp(Source, 69, Cible, 77, 8);
}

void ConvertirBlocAutorisationCourt(std::span<const Byte, 15> Source, std::span<Byte, 15> Cible) {
  CopierOctets8(Source.subspan<0, 8>(), Cible.subspan<0, 8>());
  CopierOctets7(Source.subspan<8, 7>(), Cible.subspan<8, 7>());
}

}  // namespace grd

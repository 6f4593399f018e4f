// Rounding to integers the way the stored values expect it, and the
// checksums of the stored and exchanged formats.
//
// Rounding goes through Plancher, which forgives the last bits of a real
// (2.9999999999999996 is 3): marks and durations computed in floating point
// land just below a whole number more often than on it.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/ObjetInterfacable.h"
#include "platform/Types.h"

namespace grd {

class TMethodesMathematique : public TClasseNonInstanciable {
 public:
  // The floor of X with the tolerance of reals, kept within -2147483647 ..
  // 2147483647. Not-a-number gives 0.
  static Integer Plancher(double X);
  // Mode 0: floor; 1: halves upwards (Plancher(X + 0.5): -2.5 gives -2);
  // 2: ceiling; any other: the nearest integer, halves to the even one.
  static Integer Arrondir(Integer Mode, double X);
  // Arrondir(1, N x X).
  static Integer ArrondiProduit(double X, Integer N);
  static double ProduitReel(double X, Integer N) { return N * X; }
  // M / N.
  static double DiviserEnReel(Integer N, Integer M) { return static_cast<double>(M) / N; }

  // CRC-16/ARC (0xBB3D for "123456789").
  static Word CRC16(const void* Donnees, std::size_t Taille);
  // Reflected CRC-32, initial value 0, no final inversion (0x2DFD2D88 for
  // "123456789"); not the zlib CRC.
  static Cardinal CRC32(const void* Donnees, std::size_t Taille);
  // CRC32 over the UTF-16 little-endian bytes of the text.
  static Cardinal CRC32Chaine(std::string_view Texte);

  // The floating-point control word of the processor the program was first
  // written for. Reals are computed in double precision here whatever the
  // word says, so it is only remembered (per thread), never applied.
  static Word LireMotDeControle();
  // Keeps the bits of 0x1F3F and sets 0x40.
  static void DefinirMotDeControle(Word Mot);
};

}  // namespace grd

// A minimal bitmap: a buffer of 32-bit pixels that saves itself as a BMP
// file image and reads one back, and the two operations that carry a bitmap
// in a binary formatter (the base-parameter sections that hold pictures).
//
// Pixels are 0xAARRGGBB. SaveToStream writes a bottom-up 32 bits per pixel
// uncompressed BMP; an empty bitmap writes nothing. LoadFromStream reads
// uncompressed 24 and 32 bits per pixel images, bottom-up or top-down (24-bit
// pixels become opaque); anything else raises EInvalidGraphic and leaves the
// bitmap as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Flux.h"
#include "values/BinaryFormatter.h"

namespace grd {

class EInvalidGraphic : public Exception {
  GRD_EXCEPTION(EInvalidGraphic, Exception)
};

class TBitmap : public TObject {
  GRD_CLASSE(TBitmap, TObject)
 public:
  // Larger images are refused when read.
  static constexpr Integer DimensionMaximale = 32768;

  Integer GetWidth() const { return Largeur; }
  Integer GetHeight() const { return Hauteur; }
  bool Empty() const { return Largeur == 0 || Hauteur == 0; }
  // New pixels are transparent black. Negative sizes count as 0; raises
  // EInvalidGraphic beyond DimensionMaximale.
  void SetSize(Integer Largeur, Integer Hauteur);
  std::uint32_t Pixel(Integer X, Integer Y) const;
  void SetPixel(Integer X, Integer Y, std::uint32_t Couleur);

  void SaveToStream(TStream& Flux) const;
  // Reads a BMP image from the stream's position.
  void LoadFromStream(TStream& Flux);

  friend bool operator==(const TBitmap& a, const TBitmap& b) {
    return a.Largeur == b.Largeur && a.Hauteur == b.Hauteur && a.Pixels == b.Pixels;
  }

 private:
  Integer Largeur = 0;
  Integer Hauteur = 0;
  std::vector<std::uint32_t> Pixels;  // row by row from the top
};

// Writes the 4-byte size of Bitmap's stream image (of an empty bitmap when
// nil), then, when it is not 0, the image, both through EcrireBuffer.
void EcrireBitmap(TBinaryFormatter& Formateur, const TBitmap* Bitmap);
// Reads what EcrireBitmap wrote into Bitmap. A size of 0 leaves Bitmap
// unchanged; so does a failed read of the image's bytes (a size beyond the
// bytes left in the stream counts as one), the stream being then positioned
// after what was read. An image that is not a valid BMP raises
// EInvalidGraphic.
void LireBitmap(TBinaryFormatter& Formateur, TBitmap& Bitmap);

}  // namespace grd

// Named pictures of the program (buttons, cursors, list icons), loaded once
// from the resource folder; a key colour marks the transparent pixels.
#pragma once

#include <string>

#include "ui/ihm/Couleurs.h"

class QImage;

namespace grd::ihm {

// Pixels of the key colour become transparent; clNone keeps every pixel.
QImage AppliquerCouleurTransparente(const QImage& Source, TColor Cle);

// Registers (or replaces) a picture under Nom.
void EnregistrerImage(const std::string& Nom, const QImage& Image, TColor Cle = clNone);
// Loads a picture file and registers it; false when the file is not a
// readable picture.
bool ChargerImage(const std::string& Nom, const std::string& Chemin, TColor Cle = clFuchsia);
// The registered picture, or a null image.
QImage ImageNommee(const std::string& Nom);
void OublierImages();

}  // namespace grd::ihm

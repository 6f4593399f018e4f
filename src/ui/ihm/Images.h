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
// The registered picture; else the program's picture file of that name
// (Nom.bmp, then Nom.png, in the pictures folder), registered as it is;
// else a null image.
QImage ImageNommee(const std::string& Nom);

// The folder of the program's picture files: "images" beside the program
// unless set.
std::string DossierImages();
void DefinirDossierImages(const std::string& Dossier);
// The file Nom.Extension of the pictures folder, or "" when there is none.
std::string CheminImageRessource(const std::string& Nom, const std::string& Extension);
void OublierImages();

}  // namespace grd::ihm

// The drawing routines every owner-drawn control and nearly every list cell
// paints with: texts in a rectangle (the ordinary way a column writes its
// cell), centred word-wrapped titles, turned texts, hatching, a centred
// picture and the empty title of a filler column. They keep no state and
// change only what each says on the canvas they are given.
#pragma once

#include <string>
#include <vector>

#include "ui/ihm/Canevas.h"

class QImage;

namespace grd::controls {

class TTmxCustomAbstractList;

// The text in R on a transparent background. A centred text wider than R is
// left-aligned 3 pixels in and clipped instead of being cut on both sides;
// without DT_WORDBREAK it stays on one line; "&" is always drawn as itself.
void EcrireTexte(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, unsigned Format);
// Fills R with the brush, then writes the text in R shrunk by MargeX at left
// and right and by MargeY at the top only.
void EcrireTexteRectangle(ihm::Canevas& C, const ihm::TRect& R, int MargeX, int MargeY, const std::string& Texte,
                          unsigned Format);
void EcrireTexteRectangleSansFond(ihm::Canevas& C, const ihm::TRect& R, int MargeX, int MargeY,
                                  const std::string& Texte, unsigned Format);
// Fills R, then a word-wrapped text centred both ways; embossed grey when not
// Actif (the font colour is then left at clBtnShadow).
void EcrireTexteCentre(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, bool Actif);
// The same turned by 90 degrees, reading upwards.
void EcrireTexteCentreVertical(ihm::Canevas& C, ihm::TRect R, const std::string& Texte, bool Actif);
// Texte (at most 255 characters) turned by Angle degrees from
// (R.Left + DecalageX, R.Bottom - DecalageY), clipped to R; the canvas keeps
// the turned font.
void EcrireTexteOriente(ihm::Canevas& C, const ihm::TRect& R, int DecalageX, int DecalageY, int Angle,
                        const std::string& Texte);
// Texte turned by Angle degrees at (X, Y); the canvas font is put back.
void EcrireTexteAngle(ihm::Canevas& C, const std::string& Texte, int X, int Y, int Angle);
// The font turned by Angle degrees.
ihm::TPolice CreerPoliceOrientee(const ihm::TPolice& Police, int Angle);
// 45-degree hatching of R, a line every Pas pixels, the pen toggling between
// Couleur1 and Couleur2 after each line (the first line in the pen's colour).
void Hachurer(ihm::Canevas& C, const ihm::TRect& R, int Pas, ihm::TColor Couleur1, ihm::TColor Couleur2);
// One picture of a list, centred in R (at its left or top edge when larger).
void DessinerImageCentree(const std::vector<QImage>& Images, ihm::Canevas& C, const ihm::TRect& R, int Indice);
// The title procedure of a narrow filler column: the title cell, one pixel
// taller, in the list's fixed colour.
void DessinerTitreVide(TTmxCustomAbstractList& Liste, ihm::TRect R);

}  // namespace grd::controls

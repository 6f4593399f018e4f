// The program's small pictures: the image manager loads a fixed set of
// bitmaps once and keeps each as a bitmap and as an image list ready for
// list cells; ChargerImageRessource makes one picture of a given kind from
// a named picture of the program, for a caller that keeps it.
#pragma once

#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/ihm/Couleurs.h"

namespace grd::controls {

// Images of one size cut out of a bitmap, their key colour transparent.
class TListeImages {
 public:
  TListeImages(int Largeur, int Hauteur) : FLargeur(Largeur), FHauteur(Hauteur) {}
  // Adds the bitmap's cells, left to right.
  void AjouterMasque(const QImage& Bitmap, ihm::TColor Masque);
  int Count() const { return static_cast<int>(FImages.size()); }
  int Largeur() const { return FLargeur; }
  int Hauteur() const { return FHauteur; }
  const QImage& Image(int Index) const { return FImages.at(static_cast<std::size_t>(Index)); }

 private:
  int FLargeur, FHauteur;
  std::vector<QImage> FImages;
};

class TGrdGestionnaireImage {
 public:
  // Loads every entry; raises when a picture is missing.
  TGrdGestionnaireImage();
  // The entry's bitmap and image list; raises for a name that is no entry.
  const QImage& Bitmap(const std::string& Nom) const;
  const TListeImages& ListeImages(const std::string& Nom) const;
  int NombreBitmaps() const { return static_cast<int>(FBitmaps.size()); }
  // The two check marks share one list.
  int NombreListes() const { return FNombreListes; }

 private:
  std::map<std::string, QImage> FBitmaps;
  std::map<std::string, std::shared_ptr<TListeImages>> FListes;
  int FNombreListes = 0;
};

// The manager, made at the first call. A missing picture raises and keeps
// nothing: the next call tries again.
TGrdGestionnaireImage& GestionnaireImage();
// Frees the manager (the end of the program; a later call makes a new one).
void FinaliserGestionnaireImage();
bool GestionnaireImageExiste();

// The kind of picture asked: the kind of file looked up.
enum class TGenreImage { Bitmap, Icone, Png, Jpeg, Autre };

// A new picture of that kind from the program's picture Nom. Never raises:
// a missing or unreadable picture gives a 2 × 2 placeholder, an unknown
// kind an empty picture.
QImage ChargerImageRessource(TGenreImage Genre, const std::string& Nom);

// A PNG drawn over a background colour, that colour then transparent.
QImage ConvertirPngEnBitmap(const QImage& Png, ihm::TColor CouleurFond);

}  // namespace grd::controls

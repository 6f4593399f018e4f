#include "ui/ihm/Images.h"

#include <QImage>

#include <map>

namespace grd::ihm {
namespace {
namespace images_detail {
std::map<std::string, QImage>& Registre() {
  static std::map<std::string, QImage> R;
  return R;
}
}  // namespace images_detail
}  // namespace

QImage AppliquerCouleurTransparente(const QImage& Source, TColor Cle) {
  QImage Resultat = Source.convertToFormat(QImage::Format_ARGB32);
  if (Cle == clNone || Resultat.isNull()) return Resultat;
  const TColor C = ColorToRGB(Cle);
  const QRgb Clef = qRgb(GetRValue(C), GetGValue(C), GetBValue(C));
  for (int Y = 0; Y < Resultat.height(); ++Y) {
    auto* Ligne = reinterpret_cast<QRgb*>(Resultat.scanLine(Y));
    for (int X = 0; X < Resultat.width(); ++X)
      if ((Ligne[X] & 0xFFFFFF) == (Clef & 0xFFFFFF)) Ligne[X] = 0;
  }
  return Resultat;
}

void EnregistrerImage(const std::string& Nom, const QImage& Image, TColor Cle) {
  images_detail::Registre()[Nom] = AppliquerCouleurTransparente(Image, Cle);
}

bool ChargerImage(const std::string& Nom, const std::string& Chemin, TColor Cle) {
  QImage I;
  if (!I.load(QString::fromStdString(Chemin))) return false;
  EnregistrerImage(Nom, I, Cle);
  return true;
}

QImage ImageNommee(const std::string& Nom) {
  auto It = images_detail::Registre().find(Nom);
  return It == images_detail::Registre().end() ? QImage() : It->second;
}

void OublierImages() { images_detail::Registre().clear(); }

}  // namespace grd::ihm

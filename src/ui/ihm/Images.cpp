#include "ui/ihm/Images.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include <map>

namespace grd::ihm {
namespace {
namespace images_detail {
std::map<std::string, QImage>& Registre() {
  static std::map<std::string, QImage> R;
  return R;
}
std::string& Dossier() {
  static std::string D;
  return D;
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
  if (It != images_detail::Registre().end()) return It->second;
  for (const char* Extension : {"bmp", "png"}) {
    const std::string Chemin = CheminImageRessource(Nom, Extension);
    QImage I;
    if (!Chemin.empty() && I.load(QString::fromStdString(Chemin))) {
      images_detail::Registre()[Nom] = I;
      return I;
    }
  }
  return QImage();
}

std::string DossierImages() {
  if (!images_detail::Dossier().empty()) return images_detail::Dossier();
  const QString Programme = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(".");
  return (Programme + "/images").toStdString();
}

void DefinirDossierImages(const std::string& Dossier) { images_detail::Dossier() = Dossier; }

std::string CheminImageRessource(const std::string& Nom, const std::string& Extension) {
  // Only plain names: a name never leads out of the pictures folder.
  if (Nom.empty() || Nom.find_first_of("/\\") != std::string::npos || Nom.rfind("..", 0) == 0) return {};
  const QString Chemin = QString::fromStdString(DossierImages() + "/" + Nom + "." + Extension);
  return QFileInfo(Chemin).isFile() ? Chemin.toStdString() : std::string();
}

void OublierImages() { images_detail::Registre().clear(); }

}  // namespace grd::ihm

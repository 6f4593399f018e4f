#include "ImageApprouvee.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>

#include "DossierSource.h"

namespace grd::aide_tests {

long long PixelsDifferents(const QImage& PremiereImage, const QImage& SecondeImage) {
  const QImage A = PremiereImage.convertToFormat(QImage::Format_RGB32);
  const QImage B = SecondeImage.convertToFormat(QImage::Format_RGB32);
  if (A.size() != B.size()) return -1;
  long long Differents = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      if (std::abs(qRed(P) - qRed(Q)) > 8 || std::abs(qGreen(P) - qGreen(Q)) > 8 || std::abs(qBlue(P) - qBlue(Q)) > 8)
        ++Differents;
    }
  return Differents;
}

::testing::AssertionResult ImageApprouvee(const QImage& Image, const std::string& Dossier, const std::string& Nom) {
  const QString Approuvee = QString::fromStdString(DossierSource() + "/tests/" + Dossier + "/images/" + Nom + ".png");
  const QString Candidat = QDir::currentPath() + "/" + QString::fromStdString(Nom) + ".candidat.png";
  const QImage Courante = Image.convertToFormat(QImage::Format_RGB32);
  auto Echec = [&](const std::string& Raison) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << Raison << " ; candidate : " << Candidat.toStdString()
                                         << " (à regarder, puis à copier sur " << Approuvee.toStdString()
                                         << " si elle est juste)";
  };
  QImage Reference;
  if (!QFileInfo::exists(Approuvee) || !Reference.load(Approuvee)) return Echec("pas d'image approuvée");
  const long long Differents = PixelsDifferents(Courante, Reference);
  if (Differents < 0) return Echec("taille différente");
  const long long Total = static_cast<long long>(Courante.width()) * Courante.height();
  if (Differents * 200 > Total)
    return Echec(std::to_string(Differents) + " pixels différents sur " + std::to_string(Total));
  return ::testing::AssertionSuccess();
}

}  // namespace grd::aide_tests

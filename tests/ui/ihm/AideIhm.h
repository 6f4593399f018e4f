// Helpers of the screen tests: running the toolkit's loop until something
// happens, the process's CPU time, and the golden-image compare.
#pragma once

#include <gtest/gtest.h>
#include <time.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>

namespace grd::ihm::essai {

// Runs the toolkit's loop until Condition holds. The deadline only bounds a
// broken test; a working one ends as soon as the events have run.
inline bool TournerJusqua(const std::function<bool()>& Condition, int LimiteMs = 5000) {
  QDeadlineTimer Fin(LimiteMs);
  while (!Condition()) {
    if (Fin.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Outside the main loop, objects released with deleteLater wait for an
    // explicit turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

inline double TempsCpuProcessus() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) / 1e9;
}

// Compares Image with the approved picture tests/ui/ihm/images/<Nom>.png:
// at most 0.5 % of the pixels may differ, each by at most 8 per channel
// (font rasterisers differ slightly between versions). A missing or
// differing picture is written beside the build as <Nom>.candidat.png, to be
// looked at and, if right, copied over the approved one.
inline ::testing::AssertionResult ImageConforme(const QImage& Image, const std::string& Nom) {
  const QString Source = QString::fromUtf8(std::getenv("GRD_SOURCE_DIR") ? std::getenv("GRD_SOURCE_DIR") : GRD_SOURCE_DIR);
  const QString Approuvee = Source + "/tests/ui/ihm/images/" + QString::fromStdString(Nom) + ".png";
  const QString Candidat = QDir::currentPath() + "/" + QString::fromStdString(Nom) + ".candidat.png";
  const QImage Courante = Image.convertToFormat(QImage::Format_RGB32);
  QImage Reference;
  if (!QFileInfo::exists(Approuvee) || !Reference.load(Approuvee)) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << "pas d'image approuvée ; candidate : " << Candidat.toStdString();
  }
  Reference = Reference.convertToFormat(QImage::Format_RGB32);
  if (Reference.size() != Courante.size()) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << "taille différente ; candidate : " << Candidat.toStdString();
  }
  long long Differents = 0;
  for (int Y = 0; Y < Courante.height(); ++Y)
    for (int X = 0; X < Courante.width(); ++X) {
      const QRgb A = Courante.pixel(X, Y), B = Reference.pixel(X, Y);
      if (std::abs(qRed(A) - qRed(B)) > 8 || std::abs(qGreen(A) - qGreen(B)) > 8 || std::abs(qBlue(A) - qBlue(B)) > 8)
        ++Differents;
    }
  const long long Total = static_cast<long long>(Courante.width()) * Courante.height();
  if (Differents * 200 > Total) {
    Courante.save(Candidat);
    return ::testing::AssertionFailure() << Differents << " pixels différents sur " << Total
                                         << " ; candidate : " << Candidat.toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace grd::ihm::essai

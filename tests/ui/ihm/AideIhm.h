// Helpers of the screen tests: running the toolkit's loop until something
// happens, the process's CPU time, and the golden-image compare.
#pragma once

#include "DossierSource.h"
#include "ImageApprouvee.h"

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

// The golden-image comparison of every screen test, with its approval rule.
inline ::testing::AssertionResult ImageConforme(const QImage& Image, const std::string& Nom) {
  return aide_tests::ImageApprouvee(Image, "ui/ihm", Nom);
}

}  // namespace grd::ihm::essai

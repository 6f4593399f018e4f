// The one golden-image comparison of the screen tests.
//
// A picture is compared with the approved one, tests/<Dossier>/images/<Nom>.png:
// the sizes must be equal, and at most 0.5 % of the pixels may differ, each
// by at most 8 per channel (font rasterisers differ slightly between
// versions). Approval: a missing or differing picture is written beside the
// test program as <Nom>.candidat.png and the failure names it with the
// approved path; someone looks at it and, when it is right, copies it over
// the approved one. Nothing is ever approved by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <string>

class QImage;

namespace grd::aide_tests {

// Dossier: the folder under tests/ that holds the images folder
// ("ui/ihm", "ui/controls", "app").
::testing::AssertionResult ImageApprouvee(const QImage& Image, const std::string& Dossier, const std::string& Nom);

// The comparison alone: the number of pixels beyond the tolerance, or -1
// when the sizes differ.
long long PixelsDifferents(const QImage& A, const QImage& B);

}  // namespace grd::aide_tests

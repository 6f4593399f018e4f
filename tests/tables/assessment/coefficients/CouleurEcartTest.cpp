// The colour of a value against its reference, thresholds in quarter
// points.
#include <gtest/gtest.h>

#include "tables/assessment/coefficients/CouleurEcart.h"

namespace grd {
namespace {

TEST(CouleurEcart, SeuilsEnQuartsDePoint) {
  struct Cas {
    TypeNote Valeur, Reference;
    Cardinal Haut, Bas, Attendu;
  };
  for (const Cas& c : {
           Cas{0x0C00, 0x0B32, 2, 2, CouleurEcartVert},   // 12.00 against 11.50
           Cas{0x0B4B, 0x0C00, 2, 2, CouleurEcartNoir},   // 11.75 against 12.00: one quarter
           Cas{0x0B32, 0x0C00, 2, 2, CouleurEcartRouge},  // 11.50 against 12.00
           Cas{0x0C00, 0x0C00, 2, 2, CouleurEcartNoir},   // equal
           Cas{0x0C00, 0x0C00, 2, 0, CouleurEcartRouge},  // equal, lower threshold 0
           Cas{NoteVide, 0x0C00, 0, 0, CouleurEcartNoir},
           Cas{0x0C00, NoteVide, 0, 0, CouleurEcartNoir},
       }) {
    EXPECT_EQ(CouleurEcartNotes(c.Valeur, c.Reference, c.Haut, c.Bas), c.Attendu)
        << std::hex << c.Valeur << " " << c.Reference << " " << c.Bas;
  }
}

}  // namespace
}  // namespace grd

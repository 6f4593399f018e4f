// The loop served by the toolkit passes the same cases as the poll loop.
#include "ui/ihm/BoucleQt.h"

#include "platform/BoucleEvenementsCas.h"

namespace grd {
namespace {

using boucle_cas::BoucleTest;
INSTANTIATE_TEST_SUITE_P(Qt, BoucleTest, ::testing::Values(&ihm::CreerBoucleQt));

}  // namespace
}  // namespace grd

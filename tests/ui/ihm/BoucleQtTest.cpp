// The loop served by the toolkit passes the same cases as the poll loop.
#include "ui/ihm/BoucleQt.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include "platform/BoucleEvenementsCas.h"

namespace grd {
namespace {

using boucle_cas::BoucleTest;

// A pass that handled window events does not sleep (they may have changed
// what its caller waits for): each case starts with the toolkit quiet, as
// the poll loop always is.
std::unique_ptr<TBoucleEvenements> CreerBoucleQtAuCalme() {
  while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
  }
  return ihm::CreerBoucleQt();
}

INSTANTIATE_TEST_SUITE_P(Qt, BoucleTest, ::testing::Values(&CreerBoucleQtAuCalme));

}  // namespace
}  // namespace grd

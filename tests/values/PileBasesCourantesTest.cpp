#include "values/PileBasesCourantes.h"

#include <gtest/gtest.h>

#include "values/PortsApplication.h"

namespace grd {
namespace {

class PileBasesCourantes_ : public ::testing::Test {
 protected:
  void SetUp() override { Ancienne = IndexBaseCourante(); }
  void TearDown() override {
    PileBasesCourantes().Vider();
    DefinirIndexBaseCourante(Ancienne);
  }
  Integer Ancienne = 0;
};

TEST_F(PileBasesCourantes_, BasculeEtRetour) {
  DefinirIndexBaseCourante(3);
  EmpilerBaseCourante();
  DefinirIndexBaseCourante(7);
  EmpilerBaseCourante();
  DefinirIndexBaseCourante(-2);  // any number, as the shell accepts it
  DepilerBaseCourante();
  EXPECT_EQ(IndexBaseCourante(), 7);
  DepilerBaseCourante();
  EXPECT_EQ(IndexBaseCourante(), 3);
  // Nothing pushed: the current base stays.
  DepilerBaseCourante();
  EXPECT_EQ(IndexBaseCourante(), 3);
  DefinirIndexBaseCourante(-2);
  EmpilerBaseCourante();
  DefinirIndexBaseCourante(0);
  DepilerBaseCourante();
  EXPECT_EQ(IndexBaseCourante(), -2);
}

}  // namespace
}  // namespace grd

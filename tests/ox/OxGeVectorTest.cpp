// Points and vectors: the fixed perpendicular, direction tests, angles and rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ox/OxGeExpect.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"

using oxge_test::near;

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(OxGeVector3d, PerpVectorIsOneFixedHorizontalUnitPerpendicular) {
  struct Case {
    OxGeVector3d v;
    OxGeVector3d perp;
  };
  const double r = 1.0 / std::sqrt(2.0);
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}},   // a quarter turn counter-clockwise seen from above
      {{0, 3, 0}, {-1, 0, 0}},  // unit whatever the length
      {{1, 1, 5}, {-r, r, 0}},  // sloped: still horizontal
      {{0, 0, 2}, {1, 0, 0}},   // vertical: the X axis
      {{0, 0, -1}, {1, 0, 0}}, {{1e-20, 0, 1}, {1, 0, 0}},  // vertical within the tolerance
      {{0, 0, 0}, {0, 0, 0}},                               // no perpendicular
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(oxge_test::show(c.v));
    const OxGeVector3d p = c.v.perpVector();
    EXPECT_TRUE(near(p, c.perp, 1e-15));
    EXPECT_NEAR(p.dotProduct(c.v), 0.0, 1e-15);
  }
  // The plan perpendicular of the 3D rule agrees with the 2D one for horizontal vectors.
  EXPECT_TRUE(near(OxGeVector3d(3, 4, 0).perpVector().convert2d(), OxGeVector2d(3, 4).perpVector() / 5.0));
}

TEST(OxGeVector3d, CodirectionalNeedsTheSameSenseParallelDoesNot) {
  const OxGeVector3d v(1, 2, 3);
  EXPECT_TRUE(v.isCodirectionalTo(v * 4.0));
  EXPECT_FALSE(v.isCodirectionalTo(-v));
  EXPECT_TRUE(v.isParallelTo(-v));
  EXPECT_FALSE(v.isParallelTo({1, 2, 3.001}));
  EXPECT_TRUE(OxGeVector2d(1, 1).isCodirectionalTo({3, 3}));
  EXPECT_FALSE(OxGeVector2d(1, 1).isCodirectionalTo({-3, -3}));
  EXPECT_TRUE(OxGeVector2d(1, 1).isParallelTo({-3, -3}));
  EXPECT_TRUE(OxGeVector2d(1, 1).isPerpendicularTo({-2, 2}));
}

TEST(OxGeVector3d, AngleToAboutReferenceRunsCounterClockwise) {
  const OxGeVector3d x = OxGeVector3d::kXAxis, y = OxGeVector3d::kYAxis, z = OxGeVector3d::kZAxis;
  EXPECT_NEAR(x.angleTo(y, z), kPi / 2, 1e-15);
  EXPECT_NEAR(y.angleTo(x, z), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(y.angleTo(x, -z), kPi / 2, 1e-15);
  EXPECT_NEAR(x.angleTo(x, z), 0.0, 1e-15);
  EXPECT_NEAR(x.angleTo(y), kPi / 2, 1e-15);
}

TEST(OxGeVector3d, RotationsTurnByTheRightHand) {
  OxGeVector3d v(1, 0, 0);
  EXPECT_TRUE(near(v.rotateBy(kPi / 2, OxGeVector3d::kZAxis), OxGeVector3d(0, 1, 0)));
  OxGePoint3d p(2, 0, 5);
  EXPECT_TRUE(near(p.rotateBy(kPi, OxGeVector3d::kZAxis, {1, 0, 0}), OxGePoint3d(0, 0, 5)));
  OxGeVector2d w(1, 0);
  EXPECT_TRUE(near(w.rotateBy(kPi / 2), OxGeVector2d(0, 1)));
  OxGePoint2d q(2, 1);
  EXPECT_TRUE(near(q.rotateBy(-kPi / 2, {1, 1}), OxGePoint2d(1, 0)));
  EXPECT_NEAR(OxGeVector2d(1, 0).angleTo({-1, -1e-300}), kPi, 1e-15);
}

TEST(OxGePoint2d, TransformByMatchesTheMatrixProduct) {
  const OxGeMatrix2d m = OxGeMatrix2d::translation({1, 2}) * OxGeMatrix2d::rotation(kPi / 2);
  OxGePoint2d p(1, 0);
  EXPECT_TRUE(near(p.transformBy(m), OxGePoint2d(1, 3)));
  OxGeVector2d v(1, 0);
  EXPECT_TRUE(near(v.transformBy(m), OxGeVector2d(0, 1)));
  // A plan point raised to an elevation and dropped again.
  const OxGePoint3d raised(OxGePoint2d(4, 5), 6);
  EXPECT_TRUE(near(raised, OxGePoint3d(4, 5, 6)));
  EXPECT_TRUE(near(raised.convert2d(), OxGePoint2d(4, 5)));
}

// A finite vector whose length overflows keeps its direction when normalised (its length
// squared is infinite, which made every component zero); a vector with a component that
// is not finite has no direction and normalises to the zero vector.
TEST(OxGeVector3d, NormalOfAVectorWhoseLengthOverflowsKeepsItsDirection) {
  struct Case {
    OxGeVector3d v;
    OxGeVector3d unit;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {{0, 8.4e298, 1}, {0, 1, 0}},
      {{-1e300, 1e300, 0}, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
      {{1.7e308, 1.7e308, 1.7e308}, {std::sqrt(1.0 / 3), std::sqrt(1.0 / 3), std::sqrt(1.0 / 3)}},
      {{0, 3, 4}, {0, 0.6, 0.8}},
      {{0, 0, 0}, {0, 0, 0}},
      {{nan, 1, 0}, {0, 0, 0}},
      {{1, 0, INFINITY}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const OxGeVector3d n = c.v.normal();
    EXPECT_NEAR(n.x, c.unit.x, 1e-15);
    EXPECT_NEAR(n.y, c.unit.y, 1e-15);
    EXPECT_NEAR(n.z, c.unit.z, 1e-15);
  }
  const OxGeVector2d flat = OxGeVector2d(1.7e308, -1.7e308).normal();
  EXPECT_NEAR(flat.x, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(flat.y, -std::sqrt(0.5), 1e-15);
  EXPECT_EQ(OxGeVector2d(nan, 1).normal().length(), 0.0);
}

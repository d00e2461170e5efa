// 4x4 transformations: what each construction does to points, composition order, inversion.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "ox/OxGeExpect.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"

using oxge_test::near;

namespace {

constexpr double kPi = std::numbers::pi;

// The matrix must carry from onto to; the name appears in the trace when a row fails.
struct MapCase {
  std::string name;
  OxGeMatrix3d matrix;
  OxGePoint3d from;
  OxGePoint3d to;
};

}  // namespace

TEST(OxGeMatrix3d, EachConstructionMovesPointsAsNamed) {
  // The slanted mirror has normal n = (1, 1, 0), and p - 2(p.n)/(n.n) n takes (1, 0, 0) to (0, -1,
  // 0). The half turn about the line y = 1, z = 0 keeps x and turns (5, 2, 1) into (5, 0, -1). An
  // axis of length 5 turns by the same angle as a unit one, and a zero axis, which gives no
  // direction, is expected to move nothing.
  const std::vector<MapCase> cases = {
      {"translation", OxGeMatrix3d::translation({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
      {"quarter turn about Z through (1,0,0)",
       OxGeMatrix3d::rotation(kPi / 2, OxGeVector3d::kZAxis, {1, 0, 0}),
       {2, 0, 0},
       {1, 1, 0}},
      {"quarter turn about X", OxGeMatrix3d::rotation(kPi / 2, OxGeVector3d::kXAxis), {0, 1, 0}, {0, 0, 1}},
      {"rotation axis need not be unit", OxGeMatrix3d::rotation(kPi, {0, 0, 5}), {1, 0, 7}, {-1, 0, 7}},
      {"rotation about a zero axis stays put",
       OxGeMatrix3d::rotation(kPi, {0, 0, 0}, {1, 1, 1}),
       {3, 2, 1},
       {3, 2, 1}},
      {"uniform scaling about (1,1,1)", OxGeMatrix3d::scaling(2.0, {1, 1, 1}), {2, 1, 0}, {3, 1, -1}},
      {"non-uniform scaling", OxGeMatrix3d::scaling(2, 3, 4), {1, 1, 1}, {2, 3, 4}},
      {"mirror in the plane x = 2",
       OxGeMatrix3d::mirroring(OxGePlane({2, 0, 0}, {1, 0, 0})),
       {3, 5, 6},
       {1, 5, 6}},
      {"mirror in a slanted plane",
       OxGeMatrix3d::mirroring(OxGePlane({0, 0, 0}, {1, 1, 0})),
       {1, 0, 0},
       {0, -1, 0}},
      {"point reflection", OxGeMatrix3d::mirroring(OxGePoint3d(1, 1, 1)), {2, 3, 4}, {0, -1, -2}},
      {"half turn about a line",
       OxGeMatrix3d::mirroring(OxGeLine3d({0, 1, 0}, OxGeVector3d::kXAxis)),
       {5, 2, 1},
       {5, 0, -1}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(near(c.matrix * c.from, c.to));
    // transformBy changes the point in place, so it works on a copy and must agree with the matrix
    // product above.
    OxGePoint3d moved = c.from;
    EXPECT_TRUE(near(moved.transformBy(c.matrix), c.to));
  }
}

TEST(OxGeMatrix3d, CompositeTimesInverseIsIdentity) {
  const OxGeMatrix3d rotation = OxGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, -5, 6});
  const OxGeMatrix3d move = OxGeMatrix3d::translation({100, -250, 12.5});
  const OxGeMatrix3d stretch = OxGeMatrix3d::scaling(2.0, 0.5, 7.0, {1, 1, 1});
  const OxGeMatrix3d mirror = OxGeMatrix3d::mirroring(OxGePlane({3, 0, 0}, {1, -1, 2}));
  // The first two chains hold the same four factors in different orders. The third maps between
  // systems whose target axes have lengths 2, 3 and 1, so its inverse must undo a stretch as well
  // as a turn.
  const std::vector<OxGeMatrix3d> composites = {
      rotation * move * stretch * mirror,
      mirror * stretch * rotation * move,
      OxGeMatrix3d::alignCoordSys({1, 2, 3}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {-5, 0, 2}, {2, 0, 0},
                                  {0, 0, 3}, {0, -1, 0}),
  };
  for (std::size_t i = 0; i < composites.size(); ++i) {
    SCOPED_TRACE(i);
    const OxGeMatrix3d& m = composites[i];
    OxGeMatrix3d inv;
    // Stops at the first matrix that cannot be inverted, since the checks below would read an
    // unfilled inv.
    ASSERT_TRUE(m.inverse(inv));
    EXPECT_TRUE((m * inv).isEqualTo(OxGeMatrix3d::kIdentity));
    EXPECT_TRUE((inv * m).isEqualTo(OxGeMatrix3d::kIdentity));
    const OxGePoint3d p(3, -7, 11);
    // The brackets apply m to the point first and then inv, which tests the pair on a point rather
    // than as a product.
    EXPECT_TRUE(near(inv * (m * p), p));
  }
}

TEST(OxGeMatrix3d, ProductAppliesTheRightFactorFirst) {
  const OxGeMatrix3d turn = OxGeMatrix3d::rotation(kPi / 2, OxGeVector3d::kZAxis);
  const OxGeMatrix3d move = OxGeMatrix3d::translation({10, 0, 0});
  const OxGePoint3d p(1, 0, 0);
  // The turn takes (1, 0, 0) to (0, 1, 0) and the move adds 10 in x. The other way round, the
  // moved point (11, 0, 0) swings to (0, 11, 0).
  EXPECT_TRUE(near((move * turn) * p, OxGePoint3d(10, 1, 0)));  // turn, then move
  EXPECT_TRUE(near((turn * move) * p, OxGePoint3d(0, 11, 0)));  // move, then turn

  OxGeMatrix3d pre = turn;
  // preMultBy puts its argument on the left, so move acts after the turn; postMultBy puts it on
  // the right, where it acts first.
  pre.preMultBy(move);
  EXPECT_TRUE(pre.isEqualTo(move * turn));
  OxGeMatrix3d post = turn;
  post.postMultBy(move);
  EXPECT_TRUE(post.isEqualTo(turn * move));
  OxGeMatrix3d product;
  EXPECT_TRUE(product.setToProduct(move, turn).isEqualTo(move * turn));
}

TEST(OxGeMatrix3d, VectorsIgnoreTheTranslation) {
  const OxGeMatrix3d m =
      OxGeMatrix3d::translation({5, 5, 5}) * OxGeMatrix3d::rotation(kPi, OxGeVector3d::kZAxis);
  OxGeVector3d v(1, 2, 3);
  // The half turn negates x and y. Had the shift of 5 been applied as it is to points, the result
  // would be (4, 3, 8).
  EXPECT_TRUE(near(v.transformBy(m), OxGeVector3d(-1, -2, 3)));
  EXPECT_TRUE(near(m.translation(), OxGeVector3d(5, 5, 5)));
}

TEST(OxGeMatrix3d, SingularMatrixIsReportedAndNotInverted) {
  const OxGeMatrix3d flat = OxGeMatrix3d::scaling(1, 1, 0);
  EXPECT_TRUE(flat.isSingular());
  OxGeMatrix3d untouched = OxGeMatrix3d::translation({1, 2, 3});
  // A failed inversion returns false and leaves its output as it was, so callers must check the
  // result before using the matrix.
  EXPECT_FALSE(flat.inverse(untouched));
  EXPECT_TRUE(untouched.isEqualTo(OxGeMatrix3d::translation({1, 2, 3})));
  // The form without an output has no way to report failure: for this singular matrix it gives the
  // matrix itself back.
  EXPECT_TRUE(flat.inverse().isEqualTo(flat));

  // Scale alone does not make a matrix singular, nor does a far translation.
  EXPECT_FALSE(OxGeMatrix3d::scaling(1e-5).isSingular());
  EXPECT_FALSE((OxGeMatrix3d::translation({1e9, 0, 0}) * OxGeMatrix3d::scaling(3)).isSingular());
}

TEST(OxGeMatrix3d, DeterminantAndScaleClassification) {
  // The base point (9, 9, 9) affects only the translation, so the determinant stays 2 * 3 * 4.
  EXPECT_DOUBLE_EQ(OxGeMatrix3d::scaling(2, 3, 4, {9, 9, 9}).det(), 24.0);
  // A mirror keeps volume but flips handedness, hence -1.
  EXPECT_DOUBLE_EQ(OxGeMatrix3d::mirroring(OxGePlane::kZXPlane).det(), -1.0);

  const OxGeMatrix3d scaledTurn = OxGeMatrix3d::rotation(0.3, {1, 1, 0}) * OxGeMatrix3d::scaling(3.0);
  EXPECT_TRUE(scaledTurn.isUniScaledOrtho());
  EXPECT_NEAR(scaledTurn.scale(), 3.0, 1e-12);
  // Flipped handedness does not matter for this class: a mirror still keeps right angles and equal
  // lengths.
  EXPECT_TRUE(OxGeMatrix3d::mirroring(OxGePlane::kYZPlane).isUniScaledOrtho());
  EXPECT_FALSE(OxGeMatrix3d::scaling(1, 2, 1).isUniScaledOrtho());
  // With unequal factors 1, 2, 1 the reported scale is the largest, 2.
  EXPECT_NEAR(OxGeMatrix3d::scaling(1, 2, 1).scale(), 2.0, 1e-15);
  OxGeMatrix3d sheared;
  // An entry off the diagonal adds half of y to x, a shear, which breaks the right angle between
  // the axes.
  sheared(0, 1) = 0.5;
  EXPECT_FALSE(sheared.isUniScaledOrtho());
}

TEST(OxGeMatrix3d, TransposeOfRotationIsItsInverse) {
  // The axis passes through the origin, so there is no translation; with one, the transpose would
  // not be the inverse.
  const OxGeMatrix3d r = OxGeMatrix3d::rotation(1.1, {0.3, -2, 1});
  EXPECT_TRUE(r.transpose().isEqualTo(r.inverse()));
  EXPECT_DOUBLE_EQ(r.transpose()(0, 1), r(1, 0));
}

TEST(OxGeMatrix3d, EqualityUsesTheTolerance) {
  OxGeMatrix3d a = OxGeMatrix3d::translation({1, 0, 0});
  OxGeMatrix3d b = a;
  // Row 0, column 3 holds the x translation. A change of 1e-12 is within the default tolerance,
  // and a further 1e-6 is not.
  b(0, 3) += 1e-12;
  EXPECT_TRUE(a.isEqualTo(b));
  b(0, 3) += 1e-6;
  EXPECT_FALSE(a.isEqualTo(b));
  // The first tolerance value governs the translation here: 1e-5 lets the difference of about 1e-6
  // pass although the second is just 1e-12.
  EXPECT_TRUE(a.isEqualTo(b, OxGeTol(1e-5, 1e-12)));
  OxGeMatrix3d c = a;
  // In the turning and scaling part, a difference of 1e-9 is already too much by default.
  c(1, 1) += 1e-9;
  EXPECT_FALSE(a.isEqualTo(c));
}

TEST(OxGeMatrix3d, CoordSystemRoundTripsAndMapsLocalAxes) {
  const OxGePoint3d origin(1, 2, 3);
  // The axes are the world axes in rotated order, so an axis stored in the wrong place shows up.
  // Local (1, 0, 0) lands at origin + x = (1, 3, 3), and local (0, 0, 2) at origin + 2z = (3, 2,
  // 3).
  const OxGeVector3d x(0, 1, 0), y(0, 0, 1), z(1, 0, 0);
  const OxGeMatrix3d m = OxGeMatrix3d().setCoordSystem(origin, x, y, z);
  EXPECT_TRUE(near(m * OxGePoint3d(1, 0, 0), OxGePoint3d(1, 3, 3)));
  EXPECT_TRUE(near(m * OxGePoint3d(0, 0, 2), OxGePoint3d(3, 2, 3)));
  OxGePoint3d o;
  OxGeVector3d gx, gy, gz;
  m.getCoordSystem(o, gx, gy, gz);
  EXPECT_TRUE(near(o, origin));
  EXPECT_TRUE(near(gx, x));
  EXPECT_TRUE(near(gy, y));
  EXPECT_TRUE(near(gz, z));
}

TEST(OxGeMatrix3d, AlignCoordSysCarriesCoordinatesAcross) {
  // A point at local (1, 2, 3) in the first system lands at local (1, 2, 3) in the second.
  const OxGePoint3d fromO(1, 0, 0), toO(0, 0, 10);
  const OxGeVector3d fx(0, 1, 0), fy(-1, 0, 0), fz(0, 0, 1);
  const OxGeVector3d tx(1, 0, 0), ty(0, 0, 1), tz(0, -1, 0);
  const OxGeMatrix3d m = OxGeMatrix3d::alignCoordSys(fromO, fx, fy, fz, toO, tx, ty, tz);
  // The sums work out to (-1, 1, 3) in the first system and (1, -3, 12) in the second. Three
  // different local coordinates make a swapped axis visible.
  const OxGePoint3d inFrom = fromO + fx * 1 + fy * 2 + fz * 3;
  const OxGePoint3d inTo = toO + tx * 1 + ty * 2 + tz * 3;
  EXPECT_TRUE(near(m * inFrom, inTo));
}

TEST(OxGeMatrix3d, WorldToPlaneFlattensThePlane) {
  const OxGePlane plane({1, 2, 3}, {1, 1, 1});
  const OxGeMatrix3d toPlane = OxGeMatrix3d::worldToPlane(plane);
  const OxGeMatrix3d toWorld = OxGeMatrix3d::planeToWorld(plane);
  // Going to the world and back to the plane must cancel out, so the two constructions have to
  // agree on origin and axes.
  EXPECT_TRUE((toPlane * toWorld).isEqualTo(OxGeMatrix3d::kIdentity));
  EXPECT_TRUE(near(toPlane * OxGePoint3d(1, 2, 3), OxGePoint3d(0, 0, 0)));
  // Gives a point that lies on the plane, whose local z must therefore be 0.
  const OxGePoint3d onPlane = plane.closestPointTo({7, -4, 2});
  EXPECT_NEAR((toPlane * onPlane).z, 0.0, 1e-12);
  // The plane was built from (1, 1, 1), yet 2.5 normals give a local z of 2.5, so normal() must
  // have unit length and local z measures distance along it.
  const OxGePoint3d above = onPlane + plane.normal() * 2.5;
  EXPECT_NEAR((toPlane * above).z, 2.5, 1e-12);
  // The normal alone stands for the parallel plane through the origin.
  EXPECT_NEAR((OxGeMatrix3d::worldToPlane(OxGeVector3d(0, 0, 2)) * OxGePoint3d(4, 5, 6)).z, 6.0, 1e-12);
}

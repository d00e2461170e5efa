// Planes and bounded planes: validity, distances, projections, line intersections.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "ox/OxGeBoundedPlane.h"
#include "ox/OxGeExpect.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"

using oxge_test::near;

// Each constructor gets input from which no normal can be computed. The cross product of collinear
// or coincident points is the zero vector, a zero vector has no direction, and the coefficients 0,
// 0, 0, 5 leave the impossible equation 5 = 0. A constructor returns no status, so isValid() is
// where the caller learns of it.
TEST(OxGePlane, InputThatFixesNoPlaneGivesAnInvalidPlane) {
  EXPECT_FALSE(
      OxGePlane(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 1, 1), OxGePoint3d(3, 3, 3)).isValid());  // collinear
  EXPECT_FALSE(
      OxGePlane(OxGePoint3d(1, 0, 0), OxGePoint3d(1, 0, 0), OxGePoint3d(0, 1, 0)).isValid());  // coincident
  EXPECT_FALSE(OxGePlane(OxGePoint3d(1, 2, 3), OxGeVector3d(0, 0, 0)).isValid());
  EXPECT_FALSE(OxGePlane(0.0, 0.0, 0.0, 5.0).isValid());
  const OxGePlane invalid(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 0, 0), OxGePoint3d(2, 0, 0));
  EXPECT_TRUE(near(invalid.normal(), OxGeVector3d(0, 0, 0)));
  // The point is one the plane was built from, yet the answer is no. With a zero normal the dot
  // product is 0 for any point, so a test on the distance alone would accept all of space.
  EXPECT_FALSE(invalid.isOn({0, 0, 0}));

  // The set forms report it and keep the plane they had.
  OxGePlane plane({0, 0, 1}, {0, 0, 1});
  // The three checks after this call compare with the point and normal given at construction, so
  // an update that stores one of them before it finds the points collinear would show here.
  EXPECT_FALSE(plane.set(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 1, 1), OxGePoint3d(2, 2, 2)));
  EXPECT_TRUE(plane.isValid());
  EXPECT_TRUE(near(plane.pointOnPlane(), OxGePoint3d(0, 0, 1)));
  EXPECT_TRUE(near(plane.normal(), OxGeVector3d(0, 0, 1)));
}

TEST(OxGePlane, ThreePointsSetOriginAndNormalByTheirOrder) {
  // The middle point is the origin and the arms run from it to the outer points: (2,0,0) to the
  // first and (0,3,0) to the third. Their cross product (0,0,6) normalises to (0,0,1).
  const OxGePlane plane(OxGePoint3d(3, 1, 0), OxGePoint3d(1, 1, 0), OxGePoint3d(1, 4, 0));
  ASSERT_TRUE(plane.isValid());
  EXPECT_TRUE(near(plane.pointOnPlane(), OxGePoint3d(1, 1, 0)));
  EXPECT_TRUE(near(plane.normal(), OxGeVector3d(0, 0, 1)));
  // Swapping the outer points swaps the two arms, so the product becomes (0,0,-6) and the normal
  // points down while the plane stays the same.
  const OxGePlane flipped(OxGePoint3d(1, 4, 0), OxGePoint3d(1, 1, 0), OxGePoint3d(3, 1, 0));
  EXPECT_TRUE(near(flipped.normal(), OxGeVector3d(0, 0, -1)));
}

TEST(OxGePlane, SignedDistanceIsPositiveOnTheNormalSide) {
  // The normal is given with length 5 so that a missing normalisation shows: the point at z = 5
  // would then be 15 away instead of 3.
  const OxGePlane plane({0, 0, 2}, {0, 0, 5});
  struct Case {
    OxGePoint3d point;
    double distance;
  };
  for (const Case& c : std::vector<Case>{{{7, -3, 5}, 3.0}, {{0, 0, 2}, 0.0}, {{1, 1, -1}, -3.0}}) {
    EXPECT_NEAR(plane.signedDistanceTo(c.point), c.distance, 1e-15);
    EXPECT_NEAR(plane.distanceTo(c.point), std::fabs(c.distance), 1e-15);
  }
  // The two offsets bracket the default tolerance, which must lie between 1e-11 and 1e-9. The 100
  // in x and y checks that a move within the plane does not count.
  EXPECT_TRUE(plane.isOn({100, 100, 2 + 1e-11}));
  EXPECT_FALSE(plane.isOn({100, 100, 2 + 1e-9}));
}

TEST(OxGePlane, CoefficientsRoundTrip) {
  // 2x + 0y + 0z - 6 = 0 is the plane x = 3.
  const OxGePlane plane(2.0, 0.0, 0.0, -6.0);
  ASSERT_TRUE(plane.isValid());
  // The stored point is the one nearest the origin: 6 / (2 * 2) times (2,0,0) is (3,0,0).
  EXPECT_TRUE(near(plane.pointOnPlane(), OxGePoint3d(3, 0, 0)));
  double a = 0, b = 0, c = 0, d = 0;
  plane.getCoefficients(a, b, c, d);
  // What comes back is the equation divided by the length 2 of the normal, so 2, 0, 0, -6 reads as
  // 1, 0, 0, -3. The round trip keeps the plane, not the numbers.
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(b, 0.0);
  EXPECT_DOUBLE_EQ(c, 0.0);
  EXPECT_DOUBLE_EQ(d, -3.0);
  // The normal has length 3 here, and both points solve the equation: -4 + 4 = 0 and -2 * 2 + 4 =
  // 0.
  const OxGePlane slanted(1.0, 2.0, -2.0, 4.0);
  EXPECT_TRUE(slanted.isOn({-4, 0, 0}));
  EXPECT_TRUE(slanted.isOn({0, 0, 2}));
}

TEST(OxGePlane, ClosestPointAndProjectionAlongADirection) {
  const OxGePlane plane({0, 0, 1}, {0, 0, 1});
  EXPECT_TRUE(near(plane.closestPointTo({4, 5, 9}), OxGePoint3d(4, 5, 1)));

  OxGePoint3d projected;
  // From z = 3 down to z = 1 takes two steps of (1,0,-1), which carries x from 0 to 2. With the
  // reversed direction the factor is -2 and the point is the same.
  ASSERT_TRUE(plane.projectPoint({0, 0, 3}, {1, 0, -1}, projected));
  EXPECT_TRUE(near(projected, OxGePoint3d(2, 0, 1)));
  ASSERT_TRUE(plane.projectPoint({0, 0, 3}, {-1, 0, 1}, projected));  // either sense of the direction
  EXPECT_TRUE(near(projected, OxGePoint3d(2, 0, 1)));

  // A recognisable value shows whether a refused projection writes to its output. A direction with
  // no component along the normal, the zero vector included, gives no point to answer.
  OxGePoint3d untouched(9, 9, 9);
  EXPECT_FALSE(plane.projectPoint({0, 0, 3}, {1, 1, 0}, untouched));  // parallel to the plane
  EXPECT_FALSE(plane.projectPoint({0, 0, 3}, {0, 0, 0}, untouched));
  EXPECT_TRUE(near(untouched, OxGePoint3d(9, 9, 9)));
}

TEST(OxGePlane, LinesAndSegmentsPierceItWithinTheirBounds) {
  const OxGePlane plane({0, 0, 0}, {0, 0, 1});
  OxGePoint3d hit;
  // z runs from -1 to 3 and is 0 a quarter of the way along.
  ASSERT_TRUE(OxGeLineSeg3d({1, 1, -1}, {1, 1, 3}).intersectWith(plane, hit));
  EXPECT_TRUE(near(hit, OxGePoint3d(1, 1, 0)));
  // The carrier line would meet z = 0 at parameter -0.5, which lies outside the segment's range of
  // 0 to 1.
  EXPECT_FALSE(OxGeLineSeg3d({1, 1, 1}, {1, 1, 3}).intersectWith(plane, hit));          // stops short
  // The hit is behind the line's base point: one step back along (0,1,1) leads from (1,1,1) to
  // (1,0,0).
  ASSERT_TRUE(OxGeLine3d({1, 1, 1}, OxGeVector3d(0, 1, 1)).intersectWith(plane, hit));  // a line does not
  EXPECT_TRUE(near(hit, OxGePoint3d(1, 0, 0)));
  // A line in the plane meets it everywhere, so there is no single point to give and the call
  // answers false.
  EXPECT_FALSE(plane.intersectWith(OxGeLine3d({0, 0, 0}, OxGeVector3d(1, 0, 0)), hit));  // lying in it
  EXPECT_TRUE(OxGeLineSeg3d({1, 1, 1e-11}, {1, 1, 3}).intersectWith(plane, hit));  // end within tolerance
}

TEST(OxGePlane, CoordSystemIsRightHandedAndUprightForVerticalPlanes) {
  for (const OxGeVector3d& n : {OxGeVector3d(0, 0, 1), OxGeVector3d(1, -2, 0), OxGeVector3d(1, 2, 3)}) {
    SCOPED_TRACE(oxge_test::show(n));
    const OxGePlane plane({1, 1, 1}, n);
    OxGePoint3d origin;
    OxGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    EXPECT_TRUE(near(origin, OxGePoint3d(1, 1, 1)));
    EXPECT_NEAR(u.length(), 1.0, 1e-15);
    EXPECT_NEAR(v.length(), 1.0, 1e-15);
    // Since u and v are unit vectors, their product has length 1 only when they are perpendicular.
    // This one check therefore covers the right angle, the position in the plane and the
    // handedness.
    EXPECT_TRUE(near(u.crossProduct(v), plane.normal()));
  }
  OxGePoint3d origin;
  OxGeVector3d u, v;
  OxGePlane::kXYPlane.getCoordSystem(origin, u, v);
  EXPECT_TRUE(near(u, OxGeVector3d::kXAxis));
  EXPECT_TRUE(near(v, OxGeVector3d::kYAxis));
  // For a vertical plane v must point straight up, which leaves u = v x n, here (2,1,0) divided by
  // the square root of 5.
  OxGePlane({0, 0, 0}, {1, -2, 0}).getCoordSystem(origin, u, v);
  EXPECT_TRUE(near(v, OxGeVector3d::kZAxis));
}

TEST(OxGePlane, TransformKeepsPointsOnItAndMirroringFlipsTheNormal) {
  const OxGePlane plane({0, 0, 1}, {0, 0, 1});
  // The right factor acts first, so z = 1 is scaled to 3 and then lifted to 5. The uneven scaling
  // also checks that the normal comes out at unit length.
  const OxGeMatrix3d m = OxGeMatrix3d::translation({0, 0, 2}) * OxGeMatrix3d::scaling(1, 1, 3);
  OxGePlane moved = plane;
  moved.transformBy(m);
  EXPECT_TRUE(moved.isOn(m * OxGePoint3d(5, 6, 1)));
  EXPECT_TRUE(near(moved.normal(), OxGeVector3d(0, 0, 1)));

  // This is the plane x + z = 1. Turning z round makes it x - z = 1, which (0,0,-1) satisfies.
  // Only the z component of the normal changes sign, not the whole vector.
  OxGePlane mirrored = OxGePlane({0, 0, 1}, {1, 0, 1});
  mirrored.transformBy(OxGeMatrix3d::mirroring(OxGePlane::kXYPlane));
  EXPECT_TRUE(mirrored.isOn({0, 0, -1}));
  EXPECT_TRUE(near(mirrored.normal(), OxGeVector3d(1, 0, -1).normal()));
}

TEST(OxGeBoundedPlane, ProbeMeetsTheRectangleOnlyInsideIt) {
  // A vertical rectangle over the segment from (0,0) to (10,0), z from -100 to 100, built on
  // its corners as (u corner, origin, v corner).
  const OxGeBoundedPlane wall(OxGePoint3d(0, 0, -100), OxGePoint3d(10, 0, -100), OxGePoint3d(10, 0, 100));
  ASSERT_TRUE(wall.isValid());
  OxGePoint3d hit;
  ASSERT_TRUE(OxGeLineSeg3d({4, -1, 0}, {6, 1, 2}).intersectWith(wall, hit));  // a box diagonal
  EXPECT_TRUE(near(hit, OxGePoint3d(5, 0, 1)));
  // The segment does cross the carrier plane, at (15,0,1), but the rectangle ends at x = 10.
  EXPECT_FALSE(OxGeLineSeg3d({14, -1, 0}, {16, 1, 2}).intersectWith(wall, hit));    // beyond the end
  EXPECT_FALSE(OxGeLineSeg3d({4, -1, 200}, {6, 1, 202}).intersectWith(wall, hit));  // above the top
  // The crossing is at x = 0, exactly on the border, and the border belongs to the rectangle.
  EXPECT_TRUE(OxGeLineSeg3d({-1, -1, 0}, {1, 1, 0}).intersectWith(wall, hit));      // on the edge
  EXPECT_TRUE(near(hit, OxGePoint3d(0, 0, 0)));
  EXPECT_TRUE(wall.isOn({10, 0, 100}));
  // Seen along the normal this point falls inside the rectangle, but it lies 0.5 off the plane.
  EXPECT_FALSE(wall.isOn({10, 0.5, 50}));

  EXPECT_FALSE(OxGeBoundedPlane(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 1, 1), OxGePoint3d(2, 2, 2)).isValid());
  // The line passes through one of the defining points, and still an invalid plane reports no hit.
  EXPECT_FALSE(OxGeBoundedPlane(OxGePoint3d(0, 0, 0), OxGePoint3d(1, 1, 1), OxGePoint3d(2, 2, 2))
                   .intersectWith(OxGeLine3d({0, 0, 0}, OxGeVector3d(0, 1, 0)), hit));
}

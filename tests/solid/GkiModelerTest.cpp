// Modeler operations: shells, offsets, placements, scaling, slices, sections, faces and crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "solid/GkiBodyPlacement.h"
#include "solid/GkiModeler.h"

namespace {

// Applies modeling operations to boxes and cylinders and compares volumes, extents and face counts
// with values worked out by hand. Operations that change a body do so in place, so the tests start
// from copies and check through shape() that a failure left the body as it was. The last test goes
// a level lower, taking the faces of a body, crossing their surfaces with an edge and then keeping
// the crossings that lie on the face.
constexpr double kPi = std::numbers::pi;

TEST(GkiModeler, ShellLeavesAWallAndOffsetMovesEveryFace) {
  const GkiBody cylinder = GkiBody::cylinder(0, 0, 0, 1.2, 4);
  GkiBody shell = cylinder;
  ASSERT_EQ(gkiShellInward(shell, 0.2), GkiStatus::kOk);
  // The wall grows inward on the side and at both ends: radius 1.2 - 0.2 = 1.0 and height 4 - 2 *
  // 0.2 = 3.6 for the hollow. The outer volume minus that hollow is left.
  EXPECT_NEAR(shell.volume(), kPi * (1.44 * 4 - 1.0 * 3.6), 1e-3);

  GkiBody inner = cylinder;
  // A negative distance moves the faces into the body. The result is the same cylinder that forms
  // the hollow of the shell above, so the two volumes add up to the original.
  ASSERT_EQ(gkiOffsetFaces(inner, -0.2), GkiStatus::kOk);
  EXPECT_NEAR(inner.volume(), kPi * 1.0 * 3.6, 1e-3);

  // The hook is a switch outside the body and stays on until it is cleared. The check in between
  // is an EXPECT, which carries on after a failure, so the switch is always reset for later tests.
  gkiSetFaceOffsetFailure(true);
  GkiBody hooked = cylinder;
  EXPECT_EQ(gkiOffsetFaces(hooked, -0.2), GkiStatus::kModelerFailure);
  gkiSetFaceOffsetFailure(false);
  EXPECT_EQ(hooked.shape(), cylinder.shape());

  GkiBody none;
  EXPECT_EQ(gkiShellInward(none, 0.1), GkiStatus::kNullBody);
}

TEST(GkiModeler, ScalingAboutAPointKeepsThatPoint) {
  GkiBody box = GkiBody::box(0, 0, 0, 2, 2, 2);
  ASSERT_EQ(gkiScaleBody(box, {1, 1, 1}, 1.2, 1.5, 0.8), GkiStatus::kOk);
  // The factors multiply to 1.44, so the volume goes from 8 to 11.52.
  EXPECT_NEAR(box.volume(), 8 * 1.2 * 1.5 * 0.8, 1e-9);
  double lo[3];
  double hi[3];
  ASSERT_TRUE(box.extents(lo, hi));
  // (1, 1, 1) is the centre of the box, so the middle of the extents must stay at 1 on each axis
  // even though the three factors differ. Scaling about the origin would move it to 1.2, 1.5 and
  // 0.8.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR((lo[axis] + hi[axis]) / 2, 1.0, 1e-6);
  EXPECT_NEAR(hi[0] - lo[0], 2.4, 1e-6);
  // A factor of zero would flatten the body, so it is refused.
  EXPECT_EQ(gkiScaleBody(box, {0, 0, 0}, 0, 1, 1), GkiStatus::kModelerFailure);
}

TEST(GkiModeler, SliceKeepsTheNormalsSideAndSectionsGiveRegions) {
  GkiBody box = GkiBody::box(0, 0, 0, 4, 2, 2);
  GkiBody right = box;
  ASSERT_EQ(gkiSliceBody(right, {1, 0, 0}, {1, 0, 0}), GkiStatus::kOk);
  // The cut is at x = 1 and the normal points to +x, so the part from 1 to 4 stays: 3 * 2 * 2 =
  // 12. The other side would have given 4.
  EXPECT_NEAR(right.volume(), 12.0, 1e-6);
  GkiBody missed = box;
  // The box ends at x = 4, so it lies wholly behind the plane at 5 and no part would be kept. This
  // is reported as kNullBody and the body stays whole instead of becoming empty.
  EXPECT_EQ(gkiSliceBody(missed, {5, 0, 0}, {1, 0, 0}), GkiStatus::kNullBody);
  EXPECT_EQ(missed.shape(), box.shape());

  GkiBody region;
  ASSERT_EQ(gkiSectionBody(box, {1, 0, 0}, {1, 0, 0}, region), GkiStatus::kOk);
  EXPECT_FALSE(region.isEmpty());
  // A section is a flat region, not a solid: the plane x = 1 cuts the box in one rectangle, hence
  // one face.
  EXPECT_EQ(region.faceCount(), 1);
  GkiBody none;
  EXPECT_EQ(gkiSectionBody(box, {9, 0, 0}, {1, 0, 0}, none), GkiStatus::kNullBody);
}

TEST(GkiModeler, SeparationAndBakedPlacement) {
  GkiBody two = GkiBody::box(0, 0, 0, 1, 1, 1);
  ASSERT_EQ(two.unite(GkiBody::box(5, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  // The union left two solids that do not touch in a single body; separating gives one body for
  // each.
  EXPECT_EQ(gkiSeparateBody(two).size(), 2u);
  GkiBody moved = GkiBody::box(0, 0, 0, 1, 1, 1);
  ASSERT_EQ(gkiTranslateBody(moved, {3, 0, 0}), GkiStatus::kOk);
  ASSERT_EQ(gkiBakePlacement(moved), GkiStatus::kOk);
  double lo[3];
  double hi[3];
  ASSERT_TRUE(moved.extents(lo, hi));
  // The box must start at 3 after baking: 0 would mean the move was lost, and 6 that it was
  // applied twice.
  EXPECT_NEAR(lo[0], 3.0, 1e-6);
}

TEST(GkiModeler, AnEdgeCrossesACylindersSideInsideTheFace) {
  const GkiBody cylinder = GkiBody::cylinder(0, 0, 0, 1.0, 2);
  // The edge starts on the axis at half height and leaves through the side, so it meets the side
  // once, at x = 1. Starting beyond the opposite side would give a second crossing.
  const GkiEdge edge = gkiStraightEdge({0, 0, 1}, {5, 0, 1});
  ASSERT_FALSE(edge.isNull());
  int inside = 0;
  for (const GkiFace& face : gkiBodyFaces(cylinder)) {
    GkiVector lo;
    GkiVector hi;
    ASSERT_TRUE(face.box(lo, hi));
    std::vector<GkiSurfaceCrossing> crossings;
    // The crossings are found on the face's surface, which can reach beyond the face itself, so
    // each one still has to be tested against the face.
    ASSERT_TRUE(gkiIntersectEdgeWithSurface(edge, face, &lo, &hi, crossings));
    for (const GkiSurfaceCrossing& c : crossings) {
      // Only points clearly outside are skipped; a crossing on the boundary of a face would still
      // count.
      if (gkiFaceContains(face, c.u, c.v) == GkiContainment::kOutside) continue;
      ++inside;
      EXPECT_NEAR(c.point.x, 1.0, 1e-7);
      GkiVector normal;
      ASSERT_TRUE(gkiFaceNormal(face, c.u, c.v, normal));
      EXPECT_NEAR(normal.x, 1.0, 1e-7);  // out of the body
    }
  }
  // Counted over the faces together: the end faces are parallel to the edge and add none, so a
  // second hit would mean a false or repeated crossing.
  EXPECT_EQ(inside, 1);
  EXPECT_TRUE(gkiStraightEdge({1, 1, 1}, {1, 1, 1}).isNull());
  // The three points lie on one line and so fix no circle; the points below do, and give a half
  // circle about the origin.
  EXPECT_TRUE(gkiArcEdge({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).isNull());
  EXPECT_FALSE(gkiArcEdge({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}).isNull());
}

}  // namespace

// Planar profiles: closing rings from curves, extents, outward offsets, transforms.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ev/EvProfile.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix2d.h"

namespace {

// Checks how a profile is built from loose curves and then measured, grown, merged and
// transformed. The helper returns the four edges of an axis-aligned square centred on the origin,
// in owning pointers that the tests move into buildClosed. The edges are neither in ring order nor
// head to tail, so a profile comes back only if the builder sorts and reverses them itself.
// Results are read mostly through the extents, which are easier to compare than the rings' own
// geometry.
std::vector<std::unique_ptr<OxGeCurve2d>> square(double half) {
  std::vector<std::unique_ptr<OxGeCurve2d>> curves;
  // Walls first, then the caps, as a plan outline hands them over: the ring turns pieces round.
  curves.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(-half, half), OxGePoint2d(half, half)));
  curves.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(-half, -half), OxGePoint2d(half, -half)));
  curves.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(-half, half), OxGePoint2d(-half, -half)));
  curves.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(half, half), OxGePoint2d(half, -half)));
  return curves;
}

}  // namespace

TEST(EvProfileTest, CurvesInAnyDirectionCloseIntoOneRing) {
  const std::unique_ptr<EvProfile> profile = EvProfile::buildClosed(square(1.0));
  ASSERT_NE(profile, nullptr);
  ASSERT_EQ(profile->ringCount(), 1);
  EXPECT_EQ(profile->ringAt(0).pieceCount(), 4);
  EXPECT_EQ(profile->extents().minPoint(), OxGePoint2d(-1, -1));
}

TEST(EvProfileTest, AnOpenChainOrAnUnknownCurveGivesNoProfile) {
  std::vector<std::unique_ptr<OxGeCurve2d>> open = square(1.0);
  // Drops the right-hand edge, leaving a gap between (1, 1) and (1, -1) that the builder has to
  // notice.
  open.pop_back();
  EXPECT_EQ(EvProfile::buildClosed(std::move(open)), nullptr);
  EXPECT_EQ(EvProfile::buildClosed({}), nullptr);
}

TEST(EvProfileTest, AnArcsExtentsReachItsQuarterPoints) {
  std::vector<std::unique_ptr<OxGeCurve2d>> halfDisc;
  // The arc runs from (2, 0) over (0, 2) to (-2, 0). Its top lies between its ends, so a box taken
  // from the end points alone would stop at y = 0 instead of 2.
  halfDisc.push_back(std::make_unique<OxGeCircArc2d>(OxGePoint2d(2, 0), OxGePoint2d(0, 2), OxGePoint2d(-2, 0)));
  halfDisc.push_back(std::make_unique<OxGeLineSeg2d>(OxGePoint2d(-2, 0), OxGePoint2d(2, 0)));
  const std::unique_ptr<EvProfile> profile = EvProfile::buildClosed(std::move(halfDisc));
  ASSERT_NE(profile, nullptr);
  EXPECT_NEAR(profile->extents().maxPoint().y, 2.0, 1e-12);
  EXPECT_NEAR(profile->extents().minPoint().y, 0.0, 1e-12);
}

TEST(EvProfileTest, OffsetsGrowEveryRingAndKeepSquareCorners) {
  const std::unique_ptr<EvProfile> square1 = EvProfile::buildClosed(square(1.0));
  const std::unique_ptr<EvProfile> grown = square1->offset(0.25);
  ASSERT_NE(grown, nullptr);
  EXPECT_NEAR(grown->extents().maxPoint().x, 1.25, 1e-7);
  EXPECT_NEAR(grown->extents().minPoint().y, -1.25, 1e-7);
  // Four pieces again: the grown edges are extended until they meet, with no arcs put in at the
  // corners.
  EXPECT_EQ(grown->ringAt(0).pieceCount(), 4);
  const std::unique_ptr<EvProfile> copy = square1->offset(0.0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->extents().maxPoint(), OxGePoint2d(1, 1));
  // Zero gives a copy, but a negative distance is refused with null, so an offset cannot shrink a
  // profile.
  EXPECT_EQ(square1->offset(-0.1), nullptr);

  EvProfile disc;
  disc.addRing(EvPlanRing({OxGeCircArc2d(OxGePoint2d(1, 1), 0.4)}));
  const std::unique_ptr<EvProfile> ring = disc.offset(0.05);
  ASSERT_NE(ring, nullptr);
  // Centre 1 plus radius 0.4 plus offset 0.05 gives 1.45.
  EXPECT_NEAR(ring->extents().maxPoint().x, 1.45, 1e-7);
  disc.addRings(*ring);
  EXPECT_EQ(disc.ringCount(), 2);
}

TEST(EvProfileTest, AMirrorKeepsTheRingsWhereTheyBelong) {
  std::unique_ptr<EvProfile> profile = EvProfile::buildClosed(square(1.0));
  profile->transformBy(OxGeMatrix2d::translation(OxGeVector2d(5, 0)));
  // The order matters: the shift puts the square at x 4 to 6 and mirroring about the origin takes
  // it to -6 to -4. Mirrored first, it would end at 4 to 6.
  profile->transformBy(OxGeMatrix2d::mirroring(OxGePoint2d(0, 0)));
  EXPECT_NEAR(profile->extents().minPoint().x, -6.0, 1e-12);
}

// Geometry shared by view parts: segment clipping to a rectangle, the item rectangle as a clip object, the region
// curves enclose.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ev/EvCurveSet.h"
#include "land/PnDbProfileView.h"
#include "profileview/PnViewPartGeometry.h"

namespace {

// One clipping case: `c1` and `c2` are opposite corners of the rectangle, in any order, `p` and
// `q` the segment's ends before the call, the last two where they must lie after it.
struct ClipCase {
  const char* what;
  OxGePoint2d c1, c2, p, q;
  OxGePoint2d expectedP, expectedQ;
};

TEST(ClipSegmentToRectangle, MovesEndsOntoTheSidesAlongTheSegmentsOwnLine) {
  // Worked through the first row: the slope is 10 / 20 = 0.5, so moving p from x = -4 to 0 raises
  // y from 2 to 4, and bringing q from y = 12 down to 10 takes x from 16 to 12. A segment wholly
  // outside is not rejected: the third row ends up as a single point on the left side, and the
  // level row keeps y = 12 above the rectangle.
  const ClipCase cases[] = {
      {"crossing two sides", {0, 0}, {20, 10}, {-4, 2}, {16, 12}, {0, 4}, {12, 10}},
      {"corners in either order", {20, 10}, {0, 0}, {-4, 2}, {16, 12}, {0, 4}, {12, 10}},
      {"left of the rectangle, moved onto it", {0, 0}, {10, 10}, {-3, 1}, {-1, 2}, {0, 2.5}, {0, 2.5}},
      {"rising through the lower left", {0, 0}, {10, 10}, {-5, 0}, {5, 10}, {0, 5}, {5, 10}},
      {"vertical, x moved only by 1e-10 per unit", {0, 0}, {10, 10}, {3, -2}, {3, 12}, {3 + 2e-10, 0}, {3 - 2e-10, 10}},
      {"level, y never clipped", {0, 0}, {10, 10}, {-2, 12}, {14, 12}, {0, 12}, {10, 12}},
      {"inside, unchanged", {0, 0}, {10, 10}, {1, 1}, {9, 2}, {1, 1}, {9, 2}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The function moves the ends in place, so it gets copies of the constant table's points.
    OxGePoint2d p = c.p, q = c.q;
    clipSegmentToRectangle(c.c1, c.c2, p, q);
    // The x tolerance has to be far below 2e-10, or the tiny x shift of the vertical case would go
    // unnoticed.
    EXPECT_NEAR(p.x, c.expectedP.x, 1e-12);
    EXPECT_NEAR(p.y, c.expectedP.y, 1e-9);
    EXPECT_NEAR(q.x, c.expectedQ.x, 1e-12);
    EXPECT_NEAR(q.y, c.expectedQ.y, 1e-9);
  }
}

TEST(MakeExtentsRectangle, GivesTheItemsRingInOrderKeepingTheInside) {
  PnLandGraphItem item;
  item.startStation = 10.0;
  item.endStation = 60.0;
  item.minElevation = 5.0;
  item.maxElevation = 25.0;  // graph: origin 0, start 0, datum 0, scale 1, VE 1
  const std::unique_ptr<EvClipMask> clip = makeExtentsRectangle(item);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->mode, EvClipMask::kKeepInside);
  // The size checks are fatal because the lines after them index into the ring.
  ASSERT_EQ(clip->profile->rings().size(), 1u);
  const auto& v = clip->profile->rings()[0].vertices();
  ASSERT_EQ(v.size(), 4u);
  // The order counts, not only the set of corners: from the lower left up, across and down again,
  // which is clockwise.
  const OxGePoint2d expected[] = {{10, 5}, {10, 25}, {60, 25}, {60, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(v[i].point.x, expected[i].x);
    EXPECT_DOUBLE_EQ(v[i].point.y, expected[i].y);
  }
}

// The area of a ring's polygon (positive counter-clockwise).
double signedArea(const EvPlanRing& ring) {
  // Shoelace sum: each term is twice the signed area of the triangle from the origin to one edge.
  // For the square from (0,0) to (2,2), taken counter-clockwise, the terms are 0, 4, 4 and 0,
  // giving 8 / 2 = 4.
  const std::vector<OxGePoint2d> p = ring.polygon();
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const OxGePoint2d& a = p[i];
    // The modulo pairs the last point with the first, so the ring need not repeat its first point.
    const OxGePoint2d& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2.0;
}

// Whether the point lies inside the ring (even-odd).
bool inside(const EvPlanRing& ring, const OxGePoint2d& q) {
  const std::vector<OxGePoint2d> p = ring.polygon();
  bool in = false;
  // `j` trails `i` by one and starts at the last point, so the closing edge is tested too. An edge
  // counts only if its ends lie on different sides of the height of `q`; this skips level edges,
  // so the division never meets a zero height.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

TEST(EnclosedOutline, TheFacesTheCurvesBoundUnitedWithoutLooseOrCrossingPieces) {
  using Lines = std::vector<std::pair<OxGePoint2d, OxGePoint2d>>;
  struct Case {
    const char* what;
    Lines lines;
    std::size_t rings;
    double area;
    // Points that the united rings must cover and points they must leave free; they catch a wrong
    // shape that happens to have the right area.
    std::vector<OxGePoint2d> in, out;
  };
  const Lines square = {{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 2}, {0, 0}}};
  // Takes the first list by value, so `square` itself stays unchanged for the other cases.
  const auto plus = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Areas by hand: the stepped body is 3 x 2 for the base plus 1 x 2 for the riser, 8 in all. The
  // joined loop expects the full 4 x 4 = 16 with (1.5, 1.5) covered, so an inner loop must not
  // become a hole.
  const Case cases[] = {
      {"a square", square, 1, 4.0, {{1, 1}}, {{3, 1}}},
      {"two squares sharing a side", plus(square, {{{2, 0}, {4, 0}}, {{4, 0}, {4, 2}}, {{4, 2}, {2, 2}}}), 1, 8.0,
       {{1, 1}, {3, 1}}, {{5, 1}}},
      {"a loose piece standing on a side and one crossing it", plus(square, {{{1, 0}, {1, -1}}, {{1.5, 1}, {3, 1}}}), 1,
       4.0, {{1, 1}}, {{1, -0.5}, {2.5, 1}}},
      // A base with a narrower riser standing on its top: no hull over the shoulders.
      {"a stepped body", {{{0, 0}, {3, 0}}, {{3, 0}, {3, 2}}, {{3, 2}, {0, 2}}, {{0, 2}, {0, 0}},
                          {{1, 2}, {1, 4}}, {{1, 4}, {2, 4}}, {{2, 4}, {2, 2}}},
       1, 8.0, {{1.5, 3}, {0.5, 1}}, {{0.5, 3}, {2.5, 3.5}}},
      {"ends a little apart are one point",
       {{{0, 0}, {2, 0}}, {{2, 1e-8}, {2, 2}}, {{2 - 1e-8, 2}, {0, 2}}, {{0, 2}, {1e-8, 0}}}, 1, 4.0, {{1, 1}}, {}},
      // The large face's walk runs along the bridge twice: the bridge is dropped.
      {"a loop inside another, joined to it",
       {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 4}}, {{0, 4}, {0, 0}}, {{1, 1}, {2, 1}}, {{2, 1}, {2, 2}},
        {{2, 2}, {1, 2}}, {{1, 2}, {1, 1}}, {{0, 1.5}, {1, 1.5}}},
       1, 16.0, {{3, 3}, {1.5, 1.5}}, {{5, 1}}},
      {"crossing lines enclose nothing", {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}}, 0, 0.0, {}, {}},
      {"two bodies apart", plus(square, {{{5, 0}, {6, 0}}, {{6, 0}, {6, 1}}, {{6, 1}, {5, 1}}, {{5, 1}, {5, 0}}}), 2,
       5.0, {{1, 1}, {5.5, 0.5}}, {{4, 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EvCurveSet curves;
    for (const auto& [a, b] : c.lines) curves.addLine(OxGeLineSeg3d({a.x, a.y, 0}, {b.x, b.y, 0}), 7);
    EvPlanOutline outline;
    // The gaps of 1e-8 in the "a little apart" case are well below this 1e-6, so those ends must
    // join.
    enclosedOutline(curves, 1e-6, outline);
    ASSERT_EQ(outline.rings().size(), c.rings);
    double area = 0.0;
    // Absolute values make the check independent of the direction in which a ring is walked.
    // Adding them up gives the covered area here because the expected rings do not lie inside one
    // another.
    for (const EvPlanRing& ring : outline.rings()) area += std::fabs(signedArea(ring));
    EXPECT_NEAR(area, c.area, 1e-6);
    const auto covered = [&](const OxGePoint2d& q) {
      bool any = false;
      for (const EvPlanRing& ring : outline.rings()) any = any || inside(ring, q);
      return any;
    };
    for (const OxGePoint2d& q : c.in) EXPECT_TRUE(covered(q)) << q.x << "," << q.y;
    for (const OxGePoint2d& q : c.out) EXPECT_FALSE(covered(q)) << q.x << "," << q.y;
  }
  // A circle is followed at small steps.
  EvCurveSet circle;
  circle.addCircle(OxGeCircArc3d(), 7);
  EvPlanOutline round;
  enclosedOutline(circle, 1e-6, round);
  ASSERT_EQ(round.rings().size(), 1u);
  // The tolerance sets how fine the steps must be: a regular polygon of 20 sides inscribed in the
  // unit circle has an area of about 3.090 and would already miss pi by more than 0.05.
  EXPECT_NEAR(std::fabs(signedArea(round.rings()[0])), std::numbers::pi, 0.05);
}

}  // namespace

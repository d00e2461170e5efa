// Intersections in the plane: lines, segments and arcs, with 0, 1 (touching) and 2 points.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExpect.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLineSeg2d.h"

using oxge_test::near;

namespace {

constexpr double kPi = std::numbers::pi;

// Both operands are held by their common base, so one table can pair segments with lines. The
// point is read only when meets is true, which is why the other rows leave it as {}.
struct LinearCase {
  std::string name;
  std::shared_ptr<OxGeLinearEnt2d> a, b;
  bool meets;
  OxGePoint2d point;
};

std::shared_ptr<OxGeLinearEnt2d> seg(OxGePoint2d s, OxGePoint2d e) {
  return std::make_shared<OxGeLineSeg2d>(s, e);
}
// The direction need not have unit length; one row of the table passes (0, 2).
std::shared_ptr<OxGeLinearEnt2d> line(OxGePoint2d p, OxGeVector2d v) {
  return std::make_shared<OxGeLine2d>(p, v);
}

// A crossing must be found the same from either side.
void expectCrossing(const LinearCase& c) {
  SCOPED_TRACE(c.name);
  // The start value lies far from the expected points, so a call that returns true without filling
  // hit fails the near check.
  OxGePoint2d hit(-99, -99);
  // A failed ASSERT leaves only this function, so the caller's loop still goes on to the next
  // case.
  ASSERT_EQ(c.a->intersectWith(*c.b, hit), c.meets);
  if (c.meets) {
    EXPECT_TRUE(near(hit, c.point));
  }
  ASSERT_EQ(c.b->intersectWith(*c.a, hit), c.meets);
  if (c.meets) {
    EXPECT_TRUE(near(hit, c.point));
  }
}

// Runs one intersection (a call filling count, p1, p2) and checks its points against expected:
// in that order, or in any order when the call orders them along the other operand.
template <class Intersect>
void expectHits(Intersect intersect, const std::vector<OxGePoint2d>& expected, bool ordered) {
  // The count of -1 and the far points are marks: a call that reports success but leaves them
  // unset cannot pass.
  int count = -1;
  OxGePoint2d p1(-99, -99), p2(-99, -99);
  // The return value and the count must tell the same story: true exactly when at least one point
  // is expected.
  ASSERT_EQ(intersect(count, p1, p2), !expected.empty());
  ASSERT_EQ(count, static_cast<int>(expected.size()));
  if (count == 0) return;
  // The test for a count of 1 comes first because expected[1] does not exist then. A lone hit is
  // judged by p1 alone.
  const bool asGiven = near(p1, expected[0]) && (count == 1 || near(p2, expected[1]));
  const bool swapped = count == 2 && near(p1, expected[1]) && near(p2, expected[0]);
  // The swapped order passes only for callers that give ordered as false.
  EXPECT_TRUE(asGiven || (!ordered && swapped)) << oxge_test::show(p1) << " " << oxge_test::show(p2);
}

// Up to two points are expected, and an empty list means a miss. Their order matters for the call
// made on the line and is ignored for the call made on the arc.
struct ArcCase {
  std::string name;
  OxGeCircArc2d arc;
  std::shared_ptr<OxGeLinearEnt2d> line;
  std::vector<OxGePoint2d> points;  // in order along the line
};

// Both arcs are held by value, and a row can build each from centre, radius and angles in place.
struct ArcArcCase {
  std::string name;
  OxGeCircArc2d a, b;
  std::vector<OxGePoint2d> points;  // in order along a
};

}  // namespace

TEST(OxGeIntersect2d, LinesAndSegmentsMeetInAtMostOnePoint) {
  // Collinear segments count as meeting only when they share a single end point; an overlap has no
  // one point to return, so it is a miss. In the row with outside carriers, y = x and x + y = 3
  // cross at (1.5, 1.5), past the ends (1, 1) and (2, 1). The two tolerance rows lift an end off
  // the other segment by 1e-11, which still meets, and by 1e-9, which does not.
  const std::vector<LinearCase> cases = {
      {"crossing segments", seg({0, 0}, {2, 2}), seg({0, 2}, {2, 0}), true, {1, 1}},
      {"crossing lines", line({0, 1}, {1, 0}), line({3, 0}, {0, 2}), true, {3, 1}},
      {"segment ends short of the line", seg({0, 0}, {1, 0}), line({3, 0}, {0, 1}), false, {}},
      {"segments whose carriers cross outside both", seg({0, 0}, {1, 1}), seg({3, 0}, {2, 1}), false, {}},
      {"T junction at an end", seg({0, 0}, {2, 0}), seg({1, 0}, {1, 5}), true, {1, 0}},
      {"end within the tolerance", seg({0, 0}, {2, 0}), seg({1, 1e-11}, {1, 5}), true, {1, 0}},
      {"end just beyond the tolerance", seg({0, 0}, {2, 0}), seg({1, 1e-9}, {1, 5}), false, {}},
      {"parallel", seg({0, 0}, {2, 0}), seg({0, 1}, {2, 1}), false, {}},
      {"collinear, end to end", seg({0, 0}, {1, 0}), seg({1, 0}, {3, 0}), true, {1, 0}},
      {"collinear, end to end, reversed", seg({0, 0}, {1, 0}), seg({3, 0}, {1, 0}), true, {1, 0}},
      {"collinear, apart", seg({0, 0}, {1, 0}), seg({2, 0}, {3, 0}), false, {}},
      {"collinear, overlapping", seg({0, 0}, {2, 0}), seg({1, 0}, {3, 0}), false, {}},
      {"collinear line and segment overlap", line({0, 0}, {1, 0}), seg({5, 0}, {6, 0}), false, {}},
  };
  for (const LinearCase& c : cases) expectCrossing(c);
}

TEST(OxGeIntersect2d, LineAndArcMeetInNoneOneTangentOrTwoPoints) {
  const OxGeCircArc2d circle({0, 0}, 2.0);
  // Angles 0 to pi keep the part with y at or above 0, with ends at (2, 0) and (-2, 0).
  const OxGeCircArc2d upperHalf({0, 0}, 2.0, 0.0, kPi);
  const std::vector<ArcCase> cases = {
      {"secant through a circle", circle, line({-5, 0}, {1, 0}), {{-2, 0}, {2, 0}}},
      {"secant, other direction", circle, line({5, 0}, {-1, 0}), {{2, 0}, {-2, 0}}},
      {"tangent", circle, line({-5, 2}, {1, 0}), {{0, 2}}},
      {"tangent within the tolerance", circle, line({-5, 2 + 1e-11}, {1, 0}), {{0, 2}}},
      {"misses", circle, line({-5, 2.001}, {1, 0}), {}},
      {"secant with one point off the arc",
       upperHalf,
       line({0, 0}, {1, 1}),
       {{std::sqrt(2.0), std::sqrt(2.0)}}},
      {"secant through the arc's gap only", upperHalf, line({-5, -1}, {1, 0}), {}},
      {"segment ending inside the circle", circle, seg({0, 0}, {5, 0}), {{2, 0}}},
      {"segment wholly inside", circle, seg({-1, 0}, {1, 0}), {}},
      {"segment ending at a tangent point", circle, seg({2, 5}, {2, 0}), {{2, 0}}},
      {"segment ending on the circle", circle, seg({0, 0}, {0, -2}), {{0, -2}}},
      {"segment touching the circle", upperHalf, seg({-3, 2}, {3, 2}), {{0, 2}}},
      {"arc end on a segment", upperHalf, seg({2, -1}, {2, 1}), {{2, 0}}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectHits(
        [&](int& n, OxGePoint2d& p1, OxGePoint2d& p2) { return c.line->intersectWith(c.arc, n, p1, p2); },
        c.points, true);
    // The same pair asked from the arc's side must give the same points, though not necessarily in
    // the line's order.
    expectHits(
        [&](int& n, OxGePoint2d& p1, OxGePoint2d& p2) { return c.arc.intersectWith(*c.line, n, p1, p2); },
        c.points, false);
  }
}

TEST(OxGeIntersect2d, ArcsMeetInNoneOneTangentOrTwoPoints) {
  const OxGeCircArc2d unit({0, 0}, 1.0);
  // Two circles of radius 2 with centres 2 apart cross at x = 1, y = plus or minus sqrt(4 - 1);
  // going counter-clockwise along a, the upper point at 60 degrees comes first. Touching happens
  // at a centre distance of 1 + 2 = 3 from outside or 3 - 2 = 1 from inside. Arcs of one circle
  // meet only where ends touch, since an overlap has no separate points. In the last row the
  // clockwise arc runs below the x axis, so the two share just (1, 0).
  const std::vector<ArcArcCase> cases = {
      {"two crossings", {{0, 0}, 2.0}, {{2, 0}, 2.0}, {{1, std::sqrt(3.0)}, {1, -std::sqrt(3.0)}}},
      {"touching from outside", unit, {{3, 0}, 2.0}, {{1, 0}}},
      {"touching from inside", {{0, 0}, 3.0}, {{1, 0}, 2.0}, {{3, 0}}},
      {"touching from inside, smaller first", {{1, 0}, 2.0}, {{0, 0}, 3.0}, {{3, 0}}},
      {"touching within the tolerance", unit, {{3 + 1e-11, 0}, 2.0}, {{1, 0}}},
      {"apart", unit, {{3.01, 0}, 2.0}, {}},
      {"one inside the other", {{0, 0}, 5.0}, {{1, 0}, 1.0}, {}},
      {"concentric", unit, {{0, 0}, 2.0}, {}},
      {"crossing point off one arc", {{0, 0}, 2.0, 0.0, kPi}, {{2, 0}, 2.0}, {{1, std::sqrt(3.0)}}},
      {"same circle, touching at both ends",
       {{0, 0}, 1.0, 0.0, kPi},
       {{0, 0}, 1.0, kPi, 2 * kPi},
       {{1, 0}, {-1, 0}}},
      {"same circle, touching at one end",
       {{0, 0}, 1.0, 0.0, kPi / 2},
       {{0, 0}, 1.0, kPi / 2, kPi},
       {{0, 1}}},
      {"same circle, apart", {{0, 0}, 1.0, 0.0, 1.0}, {{0, 0}, 1.0, 2.0, 3.0}, {}},
      {"same circle, overlapping", {{0, 0}, 1.0, 0.0, 2.0}, {{0, 0}, 1.0, 1.0, 3.0}, {}},
      {"same circle, one clockwise, touching",
       {{0, 0}, 1.0, 0.0, kPi / 2},
       {{0, 0}, 1.0, 0.0, kPi / 2, OxGeVector2d::kXAxis, true},
       {{1, 0}}},
  };
  for (const ArcArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Asked from a, the order along a is binding; the second call swaps the operands and checks
    // only which points are found.
    expectHits([&](int& n, OxGePoint2d& p1, OxGePoint2d& p2) { return c.a.intersectWith(c.b, n, p1, p2); },
               c.points, true);
    expectHits([&](int& n, OxGePoint2d& p1, OxGePoint2d& p2) { return c.b.intersectWith(c.a, n, p1, p2); },
               c.points, false);
  }
}

// The pipe's centreline value: placing the ends, refitting and splitting the profile, the setters' refusals, transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ox/OxDbArc.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePlane.h"
#include "pipe/PnPipeGeometry.h"

namespace {

using Segment = PnPipeProfileSegment;

// Exercises the centreline value by itself: two end points, a bulge and a chain of profile
// segments measured by plan distance from the start. Tests place the ends or call a setter, let
// the value refit its segments, and then compare the spans and elevations that result. The rules
// they hold it to are that the chain runs from 0 to the chord length without gaps, that refused
// input leaves the value untouched, and that transforms carry the profile along with the ends.
// Helpers build profiles directly, broken ones included.
constexpr double kEps = 1e-9;

// The (start, end) distances of each segment.
std::vector<std::pair<double, double>> spans(const PnPipeGeometry& g) {
  std::vector<std::pair<double, double>> out;
  for (const Segment& s : g.segments()) out.emplace_back(s.startDistance, s.endDistance);
  return out;
}

void expectSpans(const PnPipeGeometry& g, const std::vector<std::pair<double, double>>& expected) {
  const auto actual = spans(g);
  // Fatal, so that the loop does not index past a shorter list; it leaves this helper, and the
  // calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].first, expected[i].first, kEps) << "segment " << i;
    EXPECT_NEAR(actual[i].second, expected[i].second, kEps) << "segment " << i;
  }
}

// Takes distance and elevation pairwise, start before end. Kind and middle elevation keep the
// defaults of a new segment.
Segment grade(double d1, double z1, double d2, double z2) {
  Segment s;
  s.startDistance = d1;
  s.startElevation = z1;
  s.endDistance = d2;
  s.endElevation = z2;
  return s;
}

// A straight pipe on the X axis of plan length `chord` with the given segments.
PnPipeGeometry withSegments(double chord, const std::vector<Segment>& segments) {
  PnPipeGeometry g;
  g.setStartPoint({0, 0, 0});
  g.setEndPoint({chord, 0, 0});
  // Placing the ends has already fitted a grade, which must go before the given segments are
  // appended. Appending does not check the chain, so invalid profiles can be built this way; the
  // ends stay at elevation 0 whatever the segments say.
  g.clearSegments();
  for (const Segment& s : segments) g.appendSegment(s);
  return g;
}

}  // namespace

TEST(PnPipeGeometry, ANewValueHasOneZeroSegmentAndAValidProfile) {
  const PnPipeGeometry g;
  EXPECT_EQ(g.getStartPoint(), OxGePoint3d::kOrigin);
  EXPECT_EQ(g.getEndPoint(), OxGePoint3d::kOrigin);
  EXPECT_EQ(g.getBulge(), 0.0);
  ASSERT_EQ(g.numSegments(), 1);
  EXPECT_EQ(g.segments()[0], Segment());
  // Both ends coincide, so the chord is 0 and a segment from 0 to 0 spans it exactly.
  EXPECT_TRUE(g.isProfileValid());
  EXPECT_TRUE(g.isStraight());
}

TEST(PnPipeGeometry, PlacingTheEndsFitsTheSingleGradeAndStretchesAndCutsIt) {
  PnPipeGeometry g;
  g.setStartPoint({0, 0, 10});
  // Distances are measured in plan: 30 and 40 give 50, and the drop from 10 to 5 does not lengthen
  // the segment. Doubling the plan offset below gives 100.
  g.setEndPoint({30, 40, 5});
  expectSpans(g, {{0, 50}});
  EXPECT_EQ(g.segments()[0].startElevation, 10.0);
  EXPECT_EQ(g.segments()[0].endElevation, 5.0);
  EXPECT_EQ(g.segments()[0].kind, Segment::kGrade);

  g.setEndPoint({60, 80, 5});
  expectSpans(g, {{0, 100}});
  g.setEndPoint({30, 40, 5});
  expectSpans(g, {{0, 50}});
  EXPECT_TRUE(g.isProfileValid());
}

TEST(PnPipeGeometry, RefittingKeepsTheLengthsAwayFromTheMovedEnd) {
  struct Case {
    const char* name;
    std::vector<Segment> segments;
    double chord;      // the chord before the move
    double newChord;   // reached by moving the start (x of the start) or the end
    bool moveStart;
    std::vector<std::pair<double, double>> expected;
  };
  // The segment at the moved end takes up the change and the others keep their lengths. Growing 50
  // to 60 from the start turns 0-20 into 0-30 and moves 20-50 to 30-60. A cut longer than that
  // segment removes it and continues in the next: taking 10 off the start drops the 5 long first
  // segment and shortens the second from 45 to 40.
  const std::vector<Case> cases = {
      {"grown from the start", {grade(0, 1, 20, 2), grade(20, 2, 50, 3)}, 50, 60, true, {{0, 30}, {30, 60}}},
      {"grown from the end", {grade(0, 1, 20, 2), grade(20, 2, 50, 3)}, 50, 60, false, {{0, 20}, {20, 60}}},
      {"shrunk from the start", {grade(0, 1, 20, 2), grade(20, 2, 50, 3)}, 50, 40, true, {{0, 10}, {10, 40}}},
      {"shrunk from the start past a segment", {grade(0, 1, 5, 2), grade(5, 2, 50, 3)}, 50, 40, true, {{0, 40}}},
      {"shrunk from the end", {grade(0, 1, 20, 2), grade(20, 2, 50, 3)}, 50, 15, false, {{0, 15}}},
      {"shrunk from the end within the last", {grade(0, 1, 20, 2), grade(20, 2, 50, 3)}, 50, 30, false,
       {{0, 20}, {20, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnPipeGeometry g = withSegments(c.chord, c.segments);
    // The end stays at x = chord, so the start goes to the difference: growing from 50 to 60 puts
    // it at -10, and shrinking to 40 puts it at 10.
    if (c.moveStart) g.setStartPoint({c.chord - c.newChord, 0, 7});
    else g.setEndPoint({c.newChord, 0, 9});
    expectSpans(g, c.expected);
    EXPECT_TRUE(g.isProfileValid());
    // Only the moved end's elevation changes; inner elevations stay.
    if (c.moveStart) EXPECT_EQ(g.segments().front().startElevation, 7.0);
    else EXPECT_EQ(g.segments().back().endElevation, 9.0);
  }
}

TEST(PnPipeGeometry, EndsMovedOntoOneAnotherInPlanKeepTheLastSegment) {
  // Shrinking from the start to no chord at all would drop every segment.
  PnPipeGeometry g = withSegments(50, {grade(0, 1, 20, 2), grade(20, 2, 50, 3)});
  // The start lands on the end, so the whole 50 is cut. The second segment survives with length 0,
  // its own end elevation 3 and the new start elevation 1, which leaves a grade to stretch when
  // the ends part again.
  g.setStartPoint({50, 0, 1});
  expectSpans(g, {{0, 0}});
  EXPECT_EQ(g.segments()[0].startElevation, 1.0);
  EXPECT_EQ(g.segments()[0].endElevation, 3.0);
  EXPECT_TRUE(g.isProfileValid());
  // Moved apart again, the grade follows.
  g.setStartPoint({0, 0, 1});
  expectSpans(g, {{0, 50}});
}

TEST(PnPipeGeometry, InsertBreakSplitsTheGradeAndRefusesDistancesOutsideTheChord) {
  PnPipeGeometry g;
  g.setStartPoint({0, 0, 10});
  g.setEndPoint({30, 40, 5});
  // The chord is 50 long, so -0.5 and 51 lie just outside it. A refused break must leave the
  // single segment as it was.
  EXPECT_FALSE(g.insertBreak(-0.5, 1));
  EXPECT_FALSE(g.insertBreak(51, 1));
  ASSERT_EQ(g.numSegments(), 1);

  // The break may leave the old line: at distance 20 the grade from 10 to 5 would lie at 8, and
  // the break pulls it to 7. Both halves meet at that elevation and keep the outer ones.
  ASSERT_TRUE(g.insertBreak(20, 7));
  expectSpans(g, {{0, 20}, {20, 50}});
  EXPECT_EQ(g.segments()[0].startElevation, 10.0);
  EXPECT_EQ(g.segments()[0].endElevation, 7.0);
  EXPECT_EQ(g.segments()[1].startElevation, 7.0);
  EXPECT_EQ(g.segments()[1].endElevation, 5.0);
  EXPECT_TRUE(g.isProfileValid());

  // An empty profile becomes two grades through the break.
  g.clearSegments();
  // With no segment to split, the outer elevations are taken from the end points, 10 and 5.
  ASSERT_TRUE(g.insertBreak(10, 8));
  expectSpans(g, {{0, 10}, {10, 50}});
  EXPECT_EQ(g.segments()[0].startElevation, 10.0);
  EXPECT_EQ(g.segments()[1].endElevation, 5.0);
}

TEST(PnPipeGeometry, ABrokenVerticalArcKeepsItsKindAndMiddleAfterTheBreak) {
  Segment arc = grade(0, 0, 40, 0);
  arc.kind = Segment::kVerticalArc;
  arc.middleElevation = 2;
  PnPipeGeometry g = withSegments(40, {arc});
  // The part before the break becomes a plain grade with no middle elevation. The part after it
  // remains the arc and keeps the middle of 2 as stored, not recomputed for its shorter span of 10
  // to 40.
  ASSERT_TRUE(g.insertBreak(10, 1));
  EXPECT_EQ(g.segments()[0].kind, Segment::kGrade);
  EXPECT_EQ(g.segments()[0].middleElevation, 0.0);
  EXPECT_EQ(g.segments()[1].kind, Segment::kVerticalArc);
  EXPECT_EQ(g.segments()[1].middleElevation, 2.0);
}

TEST(PnPipeGeometry, SettingASegmentKeepsItsNeighboursContiguous) {
  PnPipeGeometry g = withSegments(30, {grade(0, 1, 10, 2), grade(10, 2, 20, 3), grade(20, 3, 30, 4)});
  // Moving the middle segment from 10-20 to 12-18 drags the adjoining distances and elevations of
  // both neighbours along, so no gap opens. Their far ends stay put.
  ASSERT_TRUE(g.setSegment(1, grade(12, 5, 18, 6)));
  EXPECT_EQ(g.segments()[0].endDistance, 12.0);
  EXPECT_EQ(g.segments()[0].endElevation, 5.0);
  EXPECT_EQ(g.segments()[2].startDistance, 18.0);
  EXPECT_EQ(g.segments()[2].startElevation, 6.0);
  // Three segments have the indices 0 to 2. The index is signed, so -1 has to be refused as well
  // as 3.
  EXPECT_FALSE(g.setSegment(3, Segment()));
  EXPECT_FALSE(g.setSegment(-1, Segment()));
  Segment out;
  EXPECT_FALSE(g.getSegment(3, out));
}

TEST(PnPipeGeometry, ProfileValidityFollowsTheChordAndTheChain) {
  struct Case {
    const char* name;
    std::vector<Segment> segments;
    bool valid;
  };
  // Each profile is set against a chord of 10. The two multi-segment backwards cases are
  // contiguous and end at 10, so they fail for their direction alone. An empty profile counts as
  // valid.
  const std::vector<Case> cases = {
      {"empty", {}, true},
      {"one to the chord", {grade(0, 0, 10, 0)}, true},
      {"one backwards alone", {grade(10, 0, 10, 0)}, false},
      {"not from 0", {grade(1, 0, 10, 0)}, false},
      {"short of the chord", {grade(0, 0, 9, 0)}, false},
      {"a gap", {grade(0, 0, 4, 0), grade(5, 0, 10, 0)}, false},
      {"a backwards later segment", {grade(0, 0, 6, 0), grade(6, 0, 5, 0), grade(5, 0, 10, 0)}, false},
      {"a backwards first of two", {grade(0, 0, -1, 0), grade(-1, 0, 10, 0)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(withSegments(10, c.segments).isProfileValid(), c.valid);
  }
}

TEST(PnPipeGeometry, RefusedInputChangesNothing) {
  PnPipeGeometry g;
  ASSERT_EQ(g.setLinePt1Pt2({1, 2, 3}, {11, 2, 1}), Oxad::eOk);
  // A full copy, compared part by part after each refusal, so a setter that stores an end before
  // it rejects the rest is caught.
  const PnPipeGeometry before = g;
  const auto unchanged = [&] {
    EXPECT_EQ(g.getStartPoint(), before.getStartPoint());
    EXPECT_EQ(g.getEndPoint(), before.getEndPoint());
    EXPECT_EQ(g.getBulge(), before.getBulge());
    EXPECT_EQ(g.segments(), before.segments());
  };
  EXPECT_EQ(g.setLinePt1Pt2({5, 5, 5}, {5, 5, 5}), Oxad::eInvalidInput);
  unchanged();
  EXPECT_EQ(g.setCurvePt1Pt2Bulge({0, 0, 0}, {10, 0, 1}, 0.0), Oxad::eInvalidInput);
  unchanged();
  // The ends differ in elevation but coincide in plan, which leaves no chord for an arc.
  EXPECT_EQ(g.setCurvePt1Pt2Bulge({1, 1, 0}, {1, 1, 5}, 0.5), Oxad::eInvalidInput);
  unchanged();
  // The ends lie 5 and 6 from the given centre, so no circle about it passes through both.
  EXPECT_EQ(g.setCurvePt1CenterPt2({5, 0, 0}, {0, 0}, {0, 6, 0}, false), Oxad::eInvalidInput);
  unchanged();
  EXPECT_EQ(g.setCurvePt1CenterPt2({5, 0, 0}, {0, 0}, {5, 0, 2}, false), Oxad::eInvalidInput);
  unchanged();
  // A circle through both ends needs a radius of at least half the chord, here 5; 4 cannot reach.
  EXPECT_EQ(g.setCurvePt1Pt2RadiusGt180({0, 0, 0}, {10, 0, 0}, 4.0, false, false), Oxad::eInvalidInput);
  unchanged();
  // The three points are in line in plan; the middle one's elevation of 9 does not make them an
  // arc.
  EXPECT_EQ(g.setCurveThreePts({0, 0, 0}, {5, 0, 9}, {10, 0, 0}), Oxad::eInvalidInput);
  unchanged();
  EXPECT_EQ(g.setCurvePt1DirPt2({0, 0, 0}, {0, 0}, {10, 0, 0}), Oxad::eInvalidInput);
  unchanged();
  // A start direction along the chord describes a straight line, not an arc.
  EXPECT_EQ(g.setCurvePt1DirPt2({0, 0, 0}, {1, 0}, {10, 0, 0}), Oxad::eInvalidInput);
  unchanged();
  EXPECT_EQ(g.setCurvePt1Pt2Dir({0, 0, 0}, {10, 0, 0}, {0, 0}), Oxad::eInvalidInput);
  unchanged();
}

TEST(PnPipeGeometry, AVerticalPipeIsAcceptedAsAStraightLine) {
  PnPipeGeometry g;
  // A line needs just some distance between its ends in space, whereas a curve needs it in plan.
  // The profile is then one segment from 0 to 0 that still carries the rise from 0 to 5.
  ASSERT_EQ(g.setLinePt1Pt2({1, 1, 0}, {1, 1, 5}), Oxad::eOk);
  EXPECT_EQ(g.getChordLength2d(), 0.0);
  EXPECT_TRUE(g.isProfileValid());
  ASSERT_EQ(g.numSegments(), 1);
  EXPECT_EQ(g.segments()[0].startElevation, 0.0);
  EXPECT_EQ(g.segments()[0].endElevation, 5.0);
}

TEST(PnPipeGeometry, EveryCurveSetterStoresTheBulgeOfItsArc) {
  // The bulge is the tangent of a quarter of the included angle, positive when the arc runs
  // counter-clockwise from start to end. A quarter turn gives tan(22.5°), about 0.414, and the 60°
  // arc through three points gives tan(15°), about 0.268.
  const double quarter = std::tan(std::numbers::pi / 8);  // a quarter turn
  const double fifteen = std::tan(std::numbers::pi / 12);
  struct Case {
    // Each setter gets the same kind of arc in its own terms. About the centre (0, 0), going
    // clockwise from (10, 0) to (0, 10) is the long way of 270°, hence -tan(67.5°), about -2.414;
    // with a radius and no major arc, clockwise stays a quarter turn about another centre.
    const char* name;
    Oxad::ErrorStatus (*set)(PnPipeGeometry&);
    double bulge;
  };
  const Case cases[] = {
      {"three points", [](PnPipeGeometry& g) { return g.setCurveThreePts({10, 0, 5}, {8.660254, 5, 0}, {5, 8.660254, 4}); },
       fifteen},
      {"three points reversed",
       [](PnPipeGeometry& g) { return g.setCurveThreePts({5, 8.660254, 4}, {8.660254, 5, 0}, {10, 0, 5}); }, -fifteen},
      {"bulge", [](PnPipeGeometry& g) { return g.setCurvePt1Pt2Bulge({10, 0, 0}, {0, 10, 1}, 0.25); }, 0.25},
      {"radius", [](PnPipeGeometry& g) { return g.setCurvePt1Pt2RadiusGt180({10, 0, 0}, {0, 10, 0}, 10, false, false); },
       quarter},
      {"radius, major arc",
       [](PnPipeGeometry& g) { return g.setCurvePt1Pt2RadiusGt180({10, 0, 0}, {0, 10, 0}, 10, true, false); },
       std::tan(3 * std::numbers::pi / 8)},
      {"radius, clockwise",
       [](PnPipeGeometry& g) { return g.setCurvePt1Pt2RadiusGt180({10, 0, 0}, {0, 10, 0}, 10, false, true); }, -quarter},
      {"centre", [](PnPipeGeometry& g) { return g.setCurvePt1CenterPt2({10, 0, 0}, {0, 0}, {0, 10, 2}, false); }, quarter},
      {"centre, clockwise",
       [](PnPipeGeometry& g) { return g.setCurvePt1CenterPt2({10, 0, 0}, {0, 0}, {0, 10, 2}, true); },
       std::tan(3 * std::numbers::pi / 8) * -1},
      {"start direction", [](PnPipeGeometry& g) { return g.setCurvePt1DirPt2({10, 0, 0}, {0, 1}, {0, 10, 0}); },
       quarter},
      {"end direction", [](PnPipeGeometry& g) { return g.setCurvePt1Pt2Dir({10, 0, 0}, {0, 10, 0}, {-1, 0}); }, quarter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnPipeGeometry g;
    ASSERT_EQ(c.set(g), Oxad::eOk);
    // The tolerance allows for the three-point inputs, where 8.660254 is a rounded 5 times the
    // square root of 3.
    EXPECT_NEAR(g.getBulge(), c.bulge, 1e-6);
    EXPECT_FALSE(g.isStraight());
    EXPECT_TRUE(g.isProfileValid());
  }
}

TEST(PnPipeGeometry, TheHostArcRunsCounterClockwiseThroughBothEnds) {
  for (const double bulge : {0.4, -0.4}) {
    SCOPED_TRACE(bulge);
    PnPipeGeometry g;
    ASSERT_EQ(g.setCurvePt1Pt2Bulge({10, 0, 3}, {0, 10, 4}, bulge), Oxad::eOk);
    OxDbArc arc;
    ASSERT_EQ(g.getArc(arc), Oxad::eOk);
    EXPECT_EQ(arc.normal(), OxGeVector3d::kZAxis);
    // The arc entity lies in the plane z = 0 although the pipe's ends are at 3 and 4, so the
    // elevations have to come from the profile.
    EXPECT_EQ(arc.center().z, 0.0);
    // A clockwise pipe's arc entity starts at the pipe's end.
    const OxGePoint3d first = bulge > 0 ? OxGePoint3d(10, 0, 0) : OxGePoint3d(0, 10, 0);
    const OxGePoint3d last = bulge > 0 ? OxGePoint3d(0, 10, 0) : OxGePoint3d(10, 0, 0);
    EXPECT_TRUE(arc.startPoint().isEqualTo(first, OxGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(last, OxGeTol(1e-9, 1e-9)));
    // The sweep is four times the arctangent of the bulge's size, about 1.522 radians or 87.2° for
    // 0.4, and is positive for both signs because the clockwise pipe's ends are swapped.
    EXPECT_NEAR(arc.endParam() - arc.startParam(), 4 * std::atan(0.4), 1e-12);
  }
  PnPipeGeometry straight;
  straight.setLinePt1Pt2({0, 0, 0}, {1, 0, 0});
  OxDbArc arc;
  EXPECT_EQ(straight.getArc(arc), Oxad::eInvalidInput);
}

TEST(PnPipeGeometry, APlanTranslationMovesTheEndsAndKeepsBulgeAndSegments) {
  PnPipeGeometry g;
  ASSERT_EQ(g.setCurvePt1Pt2Bulge({0, 0, 10}, {30, 40, 5}, 0.3), Oxad::eOk);
  ASSERT_TRUE(g.insertBreak(20, 7));
  const std::vector<Segment> before = g.segments();
  // Segments hold distances along the pipe and elevations, neither of which a move in plan alters,
  // so they must stay exactly equal.
  g.transformBy(OxGeMatrix3d::translation({5, -3, 0}));
  EXPECT_EQ(g.getStartPoint(), OxGePoint3d(5, -3, 10));
  EXPECT_EQ(g.getEndPoint(), OxGePoint3d(35, 37, 5));
  EXPECT_EQ(g.getBulge(), 0.3);
  EXPECT_EQ(g.segments(), before);
}

TEST(PnPipeGeometry, AVerticalTranslationRaisesTheProfile) {
  // Two or more segments: every end elevation moves, middles stay.
  PnPipeGeometry g = withSegments(30, {grade(0, 1, 10, 2), grade(10, 2, 30, 3)});
  // The helper leaves the ends at elevation 0. Raising them to 1 and 3 first matches them to the
  // profile, so that the translation alone accounts for the later differences.
  g.setStartPoint({0, 0, 1});
  g.setEndPoint({30, 0, 3});
  Segment arc = g.segments()[1];
  arc.kind = Segment::kVerticalArc;
  arc.middleElevation = 4;
  g.setSegment(1, arc);
  // With two segments the five values checked show the rule: end elevations rise by 2, but the
  // arc's middle stays at 4. The single arc below behaves otherwise, its middle going from 1 to -1
  // when lowered by 2.
  g.transformBy(OxGeMatrix3d::translation({0, 0, 2}));
  EXPECT_EQ(g.segments()[0].startElevation, 3.0);
  EXPECT_EQ(g.segments()[0].endElevation, 4.0);
  EXPECT_EQ(g.segments()[1].startElevation, 4.0);
  EXPECT_EQ(g.segments()[1].endElevation, 5.0);
  EXPECT_EQ(g.segments()[1].middleElevation, 4.0);

  // A single vertical arc follows the ends and moves its middle; lowering works alike.
  PnPipeGeometry single = withSegments(30, {});
  Segment only = grade(0, 0, 30, 0);
  only.kind = Segment::kVerticalArc;
  only.middleElevation = 1;
  single.appendSegment(only);
  single.transformBy(OxGeMatrix3d::translation({0, 0, -2}));
  EXPECT_EQ(single.segments()[0].startElevation, -2.0);
  EXPECT_EQ(single.segments()[0].endElevation, -2.0);
  EXPECT_EQ(single.segments()[0].middleElevation, -1.0);
}

TEST(PnPipeGeometry, ResetReturnsTheEndsAndOneZeroSegmentButKeepsTheBulge) {
  PnPipeGeometry g;
  ASSERT_EQ(g.setCurvePt1Pt2Bulge({0, 0, 10}, {30, 40, 5}, 0.3), Oxad::eOk);
  g.insertBreak(20, 7);
  // A reset value therefore differs from a new one, whose bulge is 0; code that reuses it for a
  // straight pipe cannot count on the reset to clear the curve.
  g.reset();
  EXPECT_EQ(g.getStartPoint(), OxGePoint3d::kOrigin);
  EXPECT_EQ(g.getEndPoint(), OxGePoint3d::kOrigin);
  EXPECT_EQ(g.getBulge(), 0.3);
  ASSERT_EQ(g.numSegments(), 1);
  EXPECT_EQ(g.segments()[0], Segment());
}

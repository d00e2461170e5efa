// The pipe's centreline holder: end moves on straight and curved pipes, bulge by entity type, profile repair, closest points, points at parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ox/OxGeCircArc2d.h"
#include "pipe/PnImpPipe.h"

namespace {

constexpr double kEps = 1e-6;

void expectNear(const OxGePoint3d& actual, const OxGePoint3d& expected, double eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// The arc of radius 10 about the origin from 0 to 60 degrees, graded 5 to 4.
void makeArc(PnImpPipe& pipe) {
  pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
  ASSERT_EQ(pipe.setCurveThreePts({10, 0, 5}, {8.660254, 5, 0}, {5, 8.660254, 4}), Oxad::eOk);
}

// A pipe whose centreline value the test may edit directly.
class TestPipe : public PnImpPipe {
public:
  using PnPipeBaseHelper::geometryForWrite;
};

// Counts the holder's notifications.
class CountingPipe : public TestPipe {
public:
  void onGeometryChanged() override { ++changes; }
  int changes = 0;
};

}  // namespace

TEST(PnPipeBaseHelper, MovingTheEndOfAStraightPipeRefitsItsGrade) {
  PnImpPipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {10, 0, 0}), Oxad::eOk);
  pipe.setEndPoint({20, 5, 1});
  EXPECT_EQ(pipe.getEndPoint(), OxGePoint3d(20, 5, 1));
  ASSERT_EQ(pipe.numSegments(), 1);
  PnPipeProfileSegment segment;
  ASSERT_TRUE(pipe.getSegment(0, segment));
  EXPECT_NEAR(segment.startDistance, 0.0, 1e-12);
  EXPECT_NEAR(segment.endDistance, std::sqrt(425.0), 1e-12);
  EXPECT_EQ(segment.startElevation, 0.0);
  EXPECT_EQ(segment.endElevation, 1.0);
}

TEST(PnPipeBaseHelper, MovingAnEndOfACurvedPipeKeepsTheOtherEndAndAPointOfTheOldArc) {
  // The old arc runs from 0 to 60 degrees. The new arc passes the fixed end, the new point
  // and the old arc's point half way in angle between the fixed end and the new point's
  // projection onto the old arc (clamped to it).
  struct Case {
    const char* name;
    bool moveEnd;
    OxGePoint3d moved;
    double middleDegrees;
  };
  const double r45 = 12 * std::sqrt(0.5);
  const Case cases[] = {
      {"end beyond the arc", true, {0, 12, 3}, 30},
      {"end within the arc", true, {r45, r45, 3}, 22.5},
      {"start beyond the arc", false, {12, -3, 3}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PnImpPipe pipe;
    makeArc(pipe);
    const OxGePoint3d fixed = c.moveEnd ? pipe.getStartPoint() : pipe.getEndPoint();
    const double middleAngle = c.middleDegrees * std::numbers::pi / 180;
    const OxGePoint2d middle(10 * std::cos(middleAngle), 10 * std::sin(middleAngle));
    if (c.moveEnd) pipe.setEndPoint(c.moved);
    else pipe.setStartPoint(c.moved);
    EXPECT_EQ(c.moveEnd ? pipe.getStartPoint() : pipe.getEndPoint(), fixed);
    EXPECT_EQ(c.moveEnd ? pipe.getEndPoint() : pipe.getStartPoint(), c.moved);
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    ASSERT_TRUE(arc.isValid());
    EXPECT_NEAR(arc.distanceTo(middle), 0.0, 1e-6);
    EXPECT_NEAR(arc.distanceTo(fixed.convert2d()), 0.0, 1e-9);
    EXPECT_NEAR(arc.distanceTo(c.moved.convert2d()), 0.0, 1e-9);
    // The profile follows the new ends.
    EXPECT_TRUE(pipe.geometry().isProfileValid());
  }
}

TEST(PnPipeBaseHelper, AnEndThatProjectsOntoTheFixedEndChangesNothingAndNotifiesNobody) {
  CountingPipe pipe;
  makeArc(pipe);
  const PnPipeGeometry before = pipe.geometry();
  pipe.changes = 0;
  // (20, 0) projects onto the start at angle 0.
  pipe.setEndPoint({20, 0, 9});
  EXPECT_EQ(pipe.changes, 0);
  EXPECT_EQ(pipe.getEndPoint(), before.getEndPoint());
  EXPECT_EQ(pipe.geometry().getBulge(), before.getBulge());
  EXPECT_EQ(pipe.geometry().segments(), before.segments());
}

TEST(PnPipeBaseHelper, EditsNotifyOnlyWhenTheyChangeSomething) {
  CountingPipe pipe;
  EXPECT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {0, 0, 0}), Oxad::eInvalidInput);
  EXPECT_EQ(pipe.changes, 0);
  EXPECT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {10, 0, 0}), Oxad::eOk);
  EXPECT_EQ(pipe.changes, 1);
  pipe.setStartElevation(2);
  pipe.setEndElevation(3);
  EXPECT_EQ(pipe.changes, 3);
  EXPECT_EQ(pipe.getStartPoint(), OxGePoint3d(0, 0, 2));
  EXPECT_EQ(pipe.getEndPoint(), OxGePoint3d(10, 0, 3));
  PnPipeProfileSegment segment;
  ASSERT_TRUE(pipe.getSegment(0, segment));
  EXPECT_EQ(segment.endElevation, 3.0);
  // Inner segments do not notify; the first and the last do.
  pipe.geometryForWrite().insertBreak(4, 1);
  pipe.geometryForWrite().insertBreak(6, 1);
  ASSERT_EQ(pipe.numSegments(), 3);
  pipe.getSegment(1, segment);
  ASSERT_TRUE(pipe.setSegment(1, segment));
  EXPECT_EQ(pipe.changes, 3);
  pipe.getSegment(2, segment);
  ASSERT_TRUE(pipe.setSegment(2, segment));
  EXPECT_EQ(pipe.changes, 4);
}

TEST(PnPipeBaseHelper, TheBulgeAccessorsGoByTheEntityTypeNotTheBulge) {
  PnImpPipe pipe;
  ASSERT_EQ(pipe.setCurvePt1Pt2Bulge({0, 0, 0}, {10, 0, 0}, 0.5), Oxad::eOk);
  pipe.setEntityType(PnPipeBaseHelper::kStraightPipe);
  double bulge = -7;
  EXPECT_FALSE(pipe.getBulge(bulge));
  EXPECT_EQ(bulge, -7.0);
  EXPECT_FALSE(pipe.setBulge(0.2));
  EXPECT_EQ(pipe.geometry().getBulge(), 0.5);
  pipe.setEntityType(PnPipeBaseHelper::kCurvedPipe);
  ASSERT_TRUE(pipe.getBulge(bulge));
  EXPECT_EQ(bulge, 0.5);
  ASSERT_TRUE(pipe.setBulge(0.2));
  EXPECT_EQ(pipe.geometry().getBulge(), 0.2);
}

TEST(PnPipeBaseHelper, ValidatingAnInvalidProfileAnswers153AndRepairsOnlyWhenAsked) {
  PnImpPipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {50, 0, 0}), Oxad::eOk);
  bool repair = false;
  EXPECT_EQ(pipe.validateProfile(repair), Oxad::eOk);
  // The last segment stops short of the chord.
  PnPipeProfileSegment segment;
  pipe.getSegment(0, segment);
  segment.endDistance = 30;
  pipe.setSegment(0, segment);
  EXPECT_EQ(pipe.validateProfile(repair), Oxad::eInvalidProfile);
  pipe.getSegment(0, segment);
  EXPECT_EQ(segment.endDistance, 30.0);
  repair = true;
  EXPECT_EQ(pipe.validateProfile(repair), Oxad::eInvalidProfile);
  EXPECT_TRUE(repair);
  pipe.getSegment(0, segment);
  EXPECT_EQ(segment.endDistance, 50.0);
  EXPECT_EQ(pipe.validateProfile(repair), Oxad::eOk);
}

TEST(PnPipeBaseHelper, TheClosestPointOfAGradedArcSeenFromAboveLiesAtItsPlanClosestPoint) {
  PnImpPipe pipe;
  makeArc(pipe);
  ASSERT_EQ(pipe.numSegments(), 1);
  OxGePoint3d closest;
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({17.320508, 10, 100}, {0, 0, 1}, closest, false), Oxad::eOk);
  expectNear(closest, {8.660254, 5, 4.5});
  // In 3D (no direction) the point must be on the graded arc and no farther than the ends.
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({17.320508, 10, 4.5}, closest, false), Oxad::eOk);
  EXPECT_NEAR(std::hypot(closest.x, closest.y), 10.0, 1e-6);
  EXPECT_LE(closest.distanceTo({17.320508, 10, 4.5}), OxGePoint3d(10, 0, 5).distanceTo({17.320508, 10, 4.5}));
  // The halving stops once the distance no longer improves by a relative 1e-5.
  EXPECT_NEAR(closest.distanceTo({17.320508, 10, 4.5}), 10.0, 1e-4);
  // Seen along a slanted direction the sampled answer still lies on the path.
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({17.320508, 10, 4.5}, {1, 0, 1}, closest, false), Oxad::eOk);
  EXPECT_NEAR(std::hypot(closest.x, closest.y), 10.0, 1e-6);
}

TEST(PnPipeBaseHelper, AStraightGradeIsExtendedBeyondItsEndsOnlyWhenAsked) {
  TestPipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {10, 0, 1}), Oxad::eOk);
  OxGePoint3d closest;
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({15, 3, 1.5}, closest, false), Oxad::eOk);
  expectNear(closest, {10, 0, 1});
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({15, 0, 1.5}, closest, true), Oxad::eOk);
  expectNear(closest, {15, 0, 1.5}, 1e-9);
  // Seen from above the elevation follows the grade.
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({5, 4, 40}, {0, 0, 1}, closest, false), Oxad::eOk);
  expectNear(closest, {5, 0, 0.5});
  // With two segments nothing is extended.
  ASSERT_TRUE(pipe.geometryForWrite().insertBreak(5, 0.5));
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({15, 0, 1.5}, closest, true), Oxad::eOk);
  expectNear(closest, {10, 0, 1});
}

TEST(PnPipeBaseHelper, AVerticalArcOfAStraightPipeAnswersFromItsThreePoints) {
  PnImpPipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {20, 0, 0}), Oxad::eOk);
  PnPipeProfileSegment crest;
  pipe.getSegment(0, crest);
  crest.kind = PnPipeProfileSegment::kVerticalArc;
  crest.middleElevation = 2;
  pipe.setSegment(0, crest);
  OxGePoint3d closest;
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({10, 0, 10}, closest, false), Oxad::eOk);
  expectNear(closest, {10, 0, 2});
  // In line, the three points fall back to the segment between the ends.
  crest.middleElevation = 0;
  pipe.setSegment(0, crest);
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({10, 0, 10}, closest, false), Oxad::eOk);
  expectNear(closest, {10, 0, 0});
}

TEST(PnPipeBaseHelper, ASegmentOutsideTheListAnswers24AndThePathKeepsItsAnswer) {
  TestPipe pipe;
  ASSERT_EQ(pipe.setLinePt1Pt2({0, 0, 0}, {10, 0, 0}), Oxad::eOk);
  OxGePoint3d closest(1, 2, 3);
  EXPECT_EQ(pipe.getClosestPointOnSegment(1, {5, 5, 5}, {}, closest, false), Oxad::eOutOfRange);
  EXPECT_EQ(closest, OxGePoint3d(1, 2, 3));
  // Without segments the path's answer is the start point.
  pipe.geometryForWrite().clearSegments();
  ASSERT_EQ(pipe.PnPipeBaseHelper::getClosestPointTo({5, 5, 5}, closest, false), Oxad::eOk);
  EXPECT_EQ(closest, OxGePoint3d(0, 0, 0));
}

TEST(PnPipeBaseHelper, GradedArcsAnswerByPlanHalvingAndSampling) {
  PnImpPipe pipe;
  makeArc(pipe);
  OxGeCircArc2d arc;
  pipe.getCircArc2d(arc);
  const OxGePoint3d target(17.320508, 10, 4.5);
  OxGePoint3d plan;
  OxGePoint3d nearest;
  OxGePoint3d sampled;
  ASSERT_EQ(pipe.getPlanClosestPointOnGradedArc(arc, 5, 4.5, 4, target, plan), Oxad::eOk);
  ASSERT_EQ(pipe.getNearestPointOnGradedArc(arc, 5, 4, target, nearest), Oxad::eOk);
  ASSERT_EQ(pipe.getProjectedClosestPointOnGradedArc(arc, 5, 4.5, 4, target, {0, 0, 1}, sampled), Oxad::eOk);
  expectNear(plan, {8.660254, 5, 4.5});
  EXPECT_NEAR(nearest.distanceTo(target), 10.0, 1e-4);
  expectNear(sampled, {8.660254, 5, 4.5}, 1e-2);
  // A vertical-arc elevation curve: the crest lies above the line through the ends.
  ASSERT_EQ(pipe.getPlanClosestPointOnGradedArc(arc, 5, 6, 4, target, plan), Oxad::eOk);
  EXPECT_NEAR(plan.z, 6.0, 1e-9);
  // Through the dispatcher a linear grade seen from above takes the plan answer.
  ASSERT_EQ(pipe.getClosestPointOnGradedArc(arc, 5, 4, target, {0, 0, 2}, plan), Oxad::eOk);
  expectNear(plan, {8.660254, 5, 4.5});
}

TEST(PnPipeBaseHelper, ThePointAtAParameterIsClampedAndFollowsTheArcWithAGradedElevation) {
  PnImpPipe straight;
  ASSERT_EQ(straight.setLinePt1Pt2({0, 0, 0}, {10, 0, 2}), Oxad::eOk);
  OxGePoint3d point;
  OxGeVector3d offset(9, 9, 9);
  ASSERT_EQ(straight.getPointAtParam(1.7, point, 0, {}, &offset), Oxad::eOk);
  EXPECT_EQ(point, OxGePoint3d(10, 0, 2));
  // Without the cover code no section offset is added, and the offset is cleared.
  EXPECT_EQ(offset, OxGeVector3d());
  ASSERT_EQ(straight.getPointAtParam(-1, point, PnImpPipe::kCentrelineSection, {}, nullptr), Oxad::eOk);
  EXPECT_EQ(point, OxGePoint3d(0, 0, 0));

  PnImpPipe curved;
  makeArc(curved);
  ASSERT_EQ(curved.getPointAtParam(0.5, point, PnImpPipe::kCentrelineSection, {}, nullptr), Oxad::eOk);
  expectNear(point, {8.660254, 5, 4.5});
}

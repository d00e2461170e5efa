// The hidden-line object: visible and hidden edges of bodies along a view, the results
// in world coordinates, refused bodies, the time limit, occlusion and smooth edges.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "solid/GkiHiddenLine.h"

namespace {

using R = GkiHiddenLineResult;

// Projects bodies along a parallel view and counts the resulting segments by their visibility
// code. The run helper sets the view, clears the object, adds the bodies and computes, and the
// tests then read the results held by the object. Expected counts follow from simple shapes, such
// as the twelve edges of a box. Settings such as occlusion and the smooth angle stay on the object
// between runs, whereas bodies and results are dropped by clear.
int countCode(const R& results, int code) {
  int n = 0;
  for (const R::Edge& edge : results.edges)
    for (const R::Segment& segment : edge.segments) n += segment.code == code ? 1 : 0;
  return n;
}

// The view is set before clear() and still serves compute(), so clearing drops the bodies and old
// results but not the view. The target is the origin, which puts the drawing plane through it. The
// status of compute() is returned unchecked, so that tests can also expect a failure.
GkiStatus run(GkiHiddenLine& hiddenLine, const std::vector<GkiBody>& bodies, GkiVector eye,
              std::chrono::milliseconds limit = GkiBody::kDefaultTimeLimit) {
  EXPECT_EQ(hiddenLine.setParallelView(eye, {0, 0, 0}), GkiStatus::kOk);
  hiddenLine.clear();
  for (const GkiBody& body : bodies) EXPECT_EQ(hiddenLine.addBody(body), GkiStatus::kOk);
  return hiddenLine.compute(limit);
}

GkiStatus run(GkiHiddenLine& hiddenLine, const GkiBody& body, GkiVector eye,
              std::chrono::milliseconds limit = GkiBody::kDefaultTimeLimit) {
  return run(hiddenLine, std::vector<GkiBody>{body}, eye, limit);
}

TEST(GkiHiddenLine, ABoxFromAboveHasItsTopVisibleAndItsBottomHiddenInTheViewPlane) {
  GkiHiddenLine hiddenLine;
  ASSERT_EQ(run(hiddenLine, GkiBody::box(0, 0, 0, 2, 3, 1), {0, 0, 1}), GkiStatus::kOk);
  const R& results = hiddenLine.results();
  // From straight above, the four upright edges shrink to points and add no segments. That leaves
  // 4 top and 4 bottom edges out of the box's 12.
  EXPECT_EQ(countCode(results, R::kVisible), 4);
  EXPECT_EQ(countCode(results, R::kHidden), 4);
  for (const R::Edge& edge : results.edges) {
    EXPECT_EQ(edge.kind, R::EdgeKind::kCurve);
    ASSERT_EQ(edge.segments.size(), 1u);
    EXPECT_EQ(edge.curve.kind(), GkiCurve::Kind::kLine);
    // World coordinates, in the plane through the target normal to the view.
    EXPECT_NEAR(edge.curve.point(edge.segments[0].start).z, 0.0, 1e-12);
    // The box's top is at z = 1, but the view target is the origin, so the projected lines lie at
    // z = 0 whichever face they came from.
    EXPECT_NEAR(edge.curve.point(edge.segments[0].end).z, 0.0, 1e-12);
  }
}

TEST(GkiHiddenLine, ObliqueViewsHideThreeEdgesAndWithoutOcclusionNone) {
  GkiHiddenLine hiddenLine;
  ASSERT_EQ(run(hiddenLine, GkiBody::box(0, 0, 0, 2, 3, 1), {1, 2, 3}), GkiStatus::kOk);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), 9);
  // From an oblique view one corner of the box is turned away, and the three edges that meet there
  // are hidden: 9 + 3 = 12.
  EXPECT_EQ(countCode(hiddenLine.results(), R::kHidden), 3);
  hiddenLine.setOcclusion(false);
  ASSERT_EQ(run(hiddenLine, GkiBody::box(0, 0, 0, 2, 3, 1), {1, 2, 3}), GkiStatus::kOk);
  // With occlusion off the same three edges are reported as visible instead of being left out, so
  // the total stays 12.
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), 12);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kHidden), 0);
}

TEST(GkiHiddenLine, SolidsBeyondOneHidingStepAreAllSeen) {
  // More boxes than one step hides, far apart along X, seen from above.
  std::vector<GkiBody> boxes;
  // Derived from the class constant, so the scene still needs more than one step if the step size
  // changes.
  const int n = GkiHiddenLine::kSolidsPerStep + 8;
  // The boxes are 1 wide and start 10 apart, so none covers another from above, and each should
  // show the four edges of its top.
  for (int i = 0; i < n; ++i) boxes.push_back(GkiBody::box(10.0 * i, 0, 0, 1, 2, 1));
  GkiHiddenLine hiddenLine;
  ASSERT_EQ(run(hiddenLine, boxes, {0, 0, 1}), GkiStatus::kOk);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), 4 * n);
  // A box above another hides that one's top: only the upper box's rectangle is visible.
  GkiBody stack = GkiBody::box(0, 0, 0, 1, 1, 1);
  // The upper box spans -1 to 2 in x and y and so covers the lower one, which spans 0 to 1. They
  // do not touch, so this checks hiding between separate solids within one body.
  ASSERT_EQ(stack.unite(GkiBody::box(-1, -1, 3, 3, 3, 1)), GkiStatus::kOk);
  ASSERT_EQ(run(hiddenLine, stack, {0, 0, 1}), GkiStatus::kOk);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), 4);
}

TEST(GkiHiddenLine, OutlinesOfCurvedFacesAndSmoothEdges) {
  GkiHiddenLine hiddenLine;
  // A cylinder from the side: two silhouettes (outlines) and the two end circles.
  ASSERT_EQ(run(hiddenLine, GkiBody::cylinder(0, 0, 0, 1, 4), {0, -1, 0}), GkiStatus::kOk);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), 4);
  EXPECT_EQ(countCode(hiddenLine.results(), R::kHiddenOutline), 0);
  // Two boxes side by side: the edge between their coplanar top faces is smooth.
  GkiBody pair = GkiBody::box(0, 0, 0, 1, 1, 1);
  ASSERT_EQ(pair.unite(GkiBody::box(1, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  // The second argument chooses whether smooth edges are left out. The coplanar top faces meet at
  // an angle of 0, below the 0.1 given here.
  hiddenLine.setSmoothAngle(0.1, true);
  ASSERT_EQ(run(hiddenLine, pair, {0, 0, 1}), GkiStatus::kOk);
  const int leftOut = countCode(hiddenLine.results(), R::kVisible);
  hiddenLine.setSmoothAngle(0.1, false);
  ASSERT_EQ(run(hiddenLine, pair, {0, 0, 1}), GkiStatus::kOk);
  // Seen from above, the seam at x = 1 is the only visible edge that the setting affects, so
  // exactly one more segment appears. Comparing the two runs avoids fixing the total number of
  // edges.
  EXPECT_EQ(countCode(hiddenLine.results(), R::kVisible), leftOut + 1);
  EXPECT_DOUBLE_EQ(hiddenLine.smoothAngle(), 0.1);
}

TEST(GkiHiddenLine, RefusedBodiesAndViewsNeverReachTheModeler) {
  GkiHiddenLine hiddenLine;
  // With neither a body nor a view, the missing body is what gets reported; the missing view shows
  // only once a body has been added.
  EXPECT_EQ(hiddenLine.compute(), GkiStatus::kNullBody);
  EXPECT_EQ(hiddenLine.addBody(GkiBody()), GkiStatus::kNullBody);
  const std::uint8_t junk[] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(hiddenLine.addBody(GkiBody::fromBytes(junk, sizeof junk)), GkiStatus::kDamagedBody);
  // Refused bodies are not stored, so a caller that goes on after a failed addBody computes with
  // the accepted ones only.
  EXPECT_EQ(hiddenLine.bodyCount(), 0u);
  ASSERT_EQ(hiddenLine.addBody(GkiBody::box(0, 0, 0, 1, 1, 1)), GkiStatus::kOk);
  EXPECT_EQ(hiddenLine.compute(), GkiStatus::kModelerFailure);  // no view yet
  // Eye and target coincide, so there is no direction to look along. The refused call leaves the
  // object without a view, and the next compute() fails as before.
  EXPECT_EQ(hiddenLine.setParallelView({1, 1, 1}, {1, 1, 1}), GkiStatus::kModelerFailure);
  EXPECT_EQ(hiddenLine.compute(), GkiStatus::kModelerFailure);
  // A valid view is enough to recover: the body added earlier is still there and need not be added
  // again.
  ASSERT_EQ(hiddenLine.setParallelView({0, 0, 1}, {0, 0, 0}), GkiStatus::kOk);
  EXPECT_EQ(hiddenLine.compute(), GkiStatus::kOk);
  EXPECT_FALSE(hiddenLine.results().edges.empty());
  hiddenLine.clear();
  EXPECT_EQ(hiddenLine.bodyCount(), 0u);
  EXPECT_TRUE(hiddenLine.results().edges.empty());
}

TEST(GkiHiddenLine, AComputationPastItsTimeLimitStopsWithoutResults) {
  std::vector<GkiBody> boxes;
  // Lays the boxes out in rows of seven, 0.7 apart and 1 wide, so that neighbours overlap; i / 7
  // is integer division and gives the row.
  for (int i = 0; i < 40; ++i) boxes.push_back(GkiBody::box(0.7 * (i % 7), 0.7 * (i / 7), 0, 1, 1, 1));
  GkiHiddenLine hiddenLine;
  // A successful run first, so the object has held results before the stopped one.
  ASSERT_EQ(run(hiddenLine, GkiBody::box(0, 0, 0, 1, 1, 1), {1, 2, 3}), GkiStatus::kOk);
  ASSERT_FALSE(hiddenLine.results().edges.empty());
  EXPECT_EQ(run(hiddenLine, boxes, {1, 2, 3}, std::chrono::milliseconds(0)), GkiStatus::kTimeLimit);
  // A stopped computation must leave no partial drawing behind that could be taken for a complete
  // one.
  EXPECT_TRUE(hiddenLine.results().edges.empty());
}

TEST(GkiHiddenLine, TheBackendIsPresentAndCanBeSwitchedOff) {
  EXPECT_TRUE(GkiHiddenLine::isBackendPresent());
  EXPECT_FALSE(GkiHiddenLine::isSwitchedOff());
  GkiHiddenLine::setSwitchedOff(true);
  EXPECT_TRUE(GkiHiddenLine::isSwitchedOff());
  // The switch is static and so shared by the whole process; left on, it would carry over into
  // later tests.
  GkiHiddenLine::setSwitchedOff(false);
}

}  // namespace

// Distances, common parts and differences of bodies, as the clash tests ask for them.
#include <gtest/gtest.h>

#include "solid/GkiBody.h"
#include "solid/GkiInterference.h"

namespace {

// Measures, intersects and subtracts boxes whose results can be worked out by hand, using one unit
// cube as the common operand. The cube is constant and shared by the tests, so those that subtract
// work on a copy of it. Results come back through an output argument or the changed body, and the
// returned status tells whether they may be used. The operations also keep running counts, which
// the last test resets before it reads them.
const GkiBody kUnit = GkiBody::box(0, 0, 0, 1, 1, 1);

}  // namespace

TEST(GkiInterference, TheDistanceIsZeroForTouchingCrossingAndContainedBodies) {
  // The first box starts at x = 3 and the cube ends at 1, so the gap is 2. The contained cases
  // tell solid distance from surface distance: the inner box is 0.25 away from the cube's faces,
  // but the solids share space, so the answer is 0.
  struct Case {
    const char* what;
    GkiBody other;
    double distance;
  } cases[] = {
      {"apart", GkiBody::box(3, 0, 0, 1, 1, 1), 2.0},
      {"touching", GkiBody::box(1, 0, 0, 1, 1, 1), 0.0},
      {"crossing", GkiBody::box(0.5, 0.5, 0.5, 1, 1, 1), 0.0},
      {"inside", GkiBody::box(0.25, 0.25, 0.25, 0.5, 0.5, 0.5), 0.0},
      {"around", GkiBody::box(-1, -1, -1, 3, 3, 3), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double distance = -1.0;
    ASSERT_EQ(gkiBodyDistance(kUnit, c.other, distance), GkiStatus::kOk);
    EXPECT_NEAR(distance, c.distance, 1e-9);
  }
  double distance = -1.0;
  EXPECT_EQ(gkiBodyDistance(kUnit, GkiBody(), distance), GkiStatus::kNullBody);
  // On failure the output keeps its old value, so a caller has to check the status before using
  // the distance.
  EXPECT_EQ(distance, -1.0);
}

TEST(GkiInterference, TheCommonPartHoldsTheOverlapAndTouchingBodiesShareNone) {
  GkiBody common;
  ASSERT_EQ(gkiCommonBody(kUnit, GkiBody::box(0.5, 0, 0, 1, 1, 1), common), GkiStatus::kOk);
  EXPECT_NEAR(common.volume(), 0.5, 1e-9);
  // Sharing only a face counts as success with an empty body, not as an error. The same variable
  // held the overlap before, so this also shows that the old result is replaced.
  ASSERT_EQ(gkiCommonBody(kUnit, GkiBody::box(1, 0, 0, 1, 1, 1), common), GkiStatus::kOk);
  EXPECT_TRUE(common.isEmpty());
  ASSERT_EQ(gkiCommonBody(kUnit, GkiBody::box(0.25, 0.25, 0.25, 0.5, 0.5, 0.5), common), GkiStatus::kOk);
  // The small box lies wholly inside the cube, so the common part is the small box itself: 0.5
  // cubed is 0.125.
  EXPECT_NEAR(common.volume(), 0.125, 1e-9);
}

TEST(GkiInterference, SubtractionLeavesTheRestAndAnEmptyToolChangesNothing) {
  GkiBody body = kUnit;
  // The tool starts at x = 0.5 and reaches past the cube on the other sides, so it cuts on one
  // plane only and leaves the half from 0 to 0.5.
  ASSERT_EQ(gkiSubtractBody(body, GkiBody::box(0.5, -1, -1, 2, 3, 3)), GkiStatus::kOk);
  EXPECT_NEAR(body.volume(), 0.5, 1e-9);
  GkiBody untouched = kUnit;
  // The two operands are treated differently: an empty tool is a success that keeps even the same
  // shape, while an empty body to cut from is refused with kNullBody.
  ASSERT_EQ(gkiSubtractBody(untouched, GkiBody()), GkiStatus::kOk);
  EXPECT_EQ(untouched.shape(), kUnit.shape());
  GkiBody empty;
  EXPECT_EQ(gkiSubtractBody(empty, kUnit), GkiStatus::kNullBody);
}

TEST(GkiInterference, EachOperationIsCounted) {
  // The counts outlive a single test, so without this reset the calls made by earlier tests in the
  // same process would be included.
  gkiResetInterferenceCounts();
  double distance = 0.0;
  GkiBody common;
  GkiBody body = kUnit;
  gkiBodyDistance(kUnit, kUnit, distance);
  // The same pair is measured again on purpose: the count goes up per call, even when the operands
  // repeat.
  gkiBodyDistance(kUnit, kUnit, distance);
  gkiCommonBody(kUnit, kUnit, common);
  gkiSubtractBody(body, GkiBody::box(0.5, 0, 0, 1, 1, 1));
  const GkiInterferenceCounts counts = gkiInterferenceCounts();
  EXPECT_EQ(counts.distances, 2u);
  EXPECT_EQ(counts.commons, 1u);
  EXPECT_EQ(counts.subtractions, 1u);
}

// The solid entity's interference check and subtraction, and the spatial filter of plan prefilters.
#include <gtest/gtest.h>

#include <memory>

#include "ox/OxDb3dSolid.h"
#include "ox/OxDbSpatialFilter.h"
#include "ox/OxGeExtents3d.h"
#include "solid/GkiInterference.h"

namespace {

std::unique_ptr<OxDb3dSolid> solidOf(const GkiBody& body) {
  auto solid = std::make_unique<OxDb3dSolid>();
  solid->setBody(body);
  return solid;
}

}  // namespace

// The boxes span 0 to 2 and 1 to 3 on each axis, so they share the unit cube from 1 to 2, with
// volume 1.
TEST(OxDb3dSolidInterference, OverlappingSolidsInterfereAndHandOverTheirCommonPart) {
  const auto a = solidOf(GkiBody::box(0, 0, 0, 2, 2, 2));
  const auto b = solidOf(GkiBody::box(1, 1, 1, 2, 2, 2));
  bool interferes = false;
  std::unique_ptr<OxDb3dSolid> common;
  ASSERT_EQ(a->checkInterference(*b, true, interferes, common), Oxad::eOk);
  EXPECT_TRUE(interferes);
  ASSERT_NE(common, nullptr);
  EXPECT_NEAR(common->body().volume(), 1.0, 1e-9);
  // Without a request for the common part the answer is the same, but the solid still held from
  // the first call must be cleared.
  ASSERT_EQ(a->checkInterference(*b, false, interferes, common), Oxad::eOk);
  EXPECT_TRUE(interferes);
  EXPECT_EQ(common, nullptr);
}

// The counters show how far each check went. The box at x = 5 lies 3 away, so the distance alone
// settles it. The box at x = 2 touches a face, so a common is built, but it has no volume and
// therefore is no interference.
TEST(OxDb3dSolidInterference, OnlyBodiesThatShareVolumeInterfereAndCommonsAreBuiltOnlyWhereTheyMeet) {
  const auto a = solidOf(GkiBody::box(0, 0, 0, 2, 2, 2));
  struct Case {
    const char* what;
    GkiBody other;
    bool interferes;
    std::uint64_t commons;
  } cases[] = {{"apart", GkiBody::box(5, 0, 0, 1, 1, 1), false, 0},
               {"touching", GkiBody::box(2, 0, 0, 1, 1, 1), false, 1},
               {"inside", GkiBody::box(0.5, 0.5, 0.5, 1, 1, 1), true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts are shared by all checks, so each case starts them from zero.
    gkiResetInterferenceCounts();
    const auto other = solidOf(c.other);
    // Starts as the opposite of the expected answer, so a check that never writes its result fails
    // the test.
    bool interferes = !c.interferes;
    std::unique_ptr<OxDb3dSolid> common;
    ASSERT_EQ(a->checkInterference(*other, true, interferes, common), Oxad::eOk);
    EXPECT_EQ(interferes, c.interferes);
    EXPECT_EQ(common != nullptr, c.interferes);
    EXPECT_EQ(gkiInterferenceCounts().distances, 1u);
    EXPECT_EQ(gkiInterferenceCounts().commons, c.commons);
  }
}

TEST(OxDb3dSolidInterference, EmptySolidsAndTheFailureHookAnswerWithoutAClash) {
  const auto a = solidOf(GkiBody::box(0, 0, 0, 2, 2, 2));
  OxDb3dSolid empty;
  // Starts true to prove that a refused check also resets the answer to false.
  bool interferes = true;
  std::unique_ptr<OxDb3dSolid> common;
  EXPECT_EQ(a->checkInterference(empty, true, interferes, common), Oxad::eInvalidExtents);
  EXPECT_FALSE(interferes);

  // Resetting here leaves the check against the empty solid out of the count. The two forced
  // failures and the success after them then give 3, so failed checks count too.
  OxDb3dSolid::resetInterferenceCheckCount();
  OxDb3dSolid::failNextInterferenceChecks(2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(a->checkInterference(*a, true, interferes, common), Oxad::eGeneralModelingFailure);
  EXPECT_EQ(a->checkInterference(*a, true, interferes, common), Oxad::eOk);
  EXPECT_TRUE(interferes);
  EXPECT_EQ(OxDb3dSolid::interferenceCheckCount(), 3u);
}

TEST(OxDb3dSolidInterference, SubtractionKeepsWhatTheOtherSolidDoesNotHold) {
  auto a = solidOf(GkiBody::box(0, 0, 0, 2, 2, 2));
  // This box spans x from 1 to 4 and overshoots the first one in y and z. What remains is the slab
  // with x from 0 to 1, with volume 1 * 2 * 2 = 4.
  const auto b = solidOf(GkiBody::box(1, -1, -1, 3, 4, 4));
  ASSERT_EQ(a->booleanSubtract(*b), Oxad::eOk);
  EXPECT_NEAR(a->body().volume(), 4.0, 1e-9);
  OxGeExtents3d extents;
  ASSERT_EQ(a->getGeomExtents(extents), Oxad::eOk);
  EXPECT_NEAR(extents.maxPoint().x, 1.0, 1e-9);
}

TEST(OxDbSpatialFilter, APlanRectangleUnboundedInHeightMeetsBoxesOverIt) {
  OxDbSpatialFilter filter;
  ASSERT_EQ(filter.setDefinition({{0, 0}, {2, 1}}, OxGeVector3d::kZAxis, 0.0, 1e300, -1e300, true), Oxad::eOk);
  // The first two boxes meet the rectangle at any height, a shared corner being enough. The third
  // starts at x = 2.1, past the edge at 2; the fourth ends at y = -0.1, short of 0; empty extents
  // meet nothing.
  struct Case {
    OxGeExtents3d box;
    bool meets;
  } cases[] = {{{{1, 0.5, 1000}, {3, 3, 2000}}, true},
               {{{2, 1, -5}, {3, 2, -4}}, true},  // touching at the corner
               {{{2.1, 0, 0}, {3, 1, 1}}, false},
               {{{0, -2, 0}, {2, -0.1, 1}}, false},
               {{}, false}};
  for (const Case& c : cases) EXPECT_EQ(filter.clipVolumeIntersectsExtents(c.box), c.meets);

  OxDbSpatialFilter clipped;
  // Now the height is bounded as well. Both boxes lie inside the rectangle in plan, so only their
  // z ranges decide.
  ASSERT_EQ(clipped.setDefinition({{0, 0}, {2, 1}}, OxGeVector3d::kZAxis, 1.0, 2.0, -1.0, true), Oxad::eOk);
  EXPECT_TRUE(clipped.clipVolumeIntersectsExtents({{1, 0.5, 0}, {1.5, 0.6, 0.5}}));
  EXPECT_FALSE(clipped.clipVolumeIntersectsExtents({{1, 0.5, 3.5}, {1.5, 0.6, 4}}));

  OxDbSpatialFilter refused;
  // One point spans no rectangle, and a polygon of three is not supported. Neither refusal leaves
  // a definition behind, which the last check relies on.
  EXPECT_EQ(refused.setDefinition({{0, 0}}, OxGeVector3d::kZAxis, 0, 1, -1, true), Oxad::eInvalidInput);
  EXPECT_EQ(refused.setDefinition({{0, 0}, {1, 1}, {0, 1}}, OxGeVector3d::kZAxis, 0, 1, -1, true),
            Oxad::eNotImplemented);
  EXPECT_TRUE(refused.clipVolumeIntersectsExtents({{5, 5, 5}, {6, 6, 6}})) << "a filter without definition clips nothing";
}

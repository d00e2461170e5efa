// The clash tests between part solids: plain and proximity tests, relations, retries, and the enlargement factors.
#include <gtest/gtest.h>

#include "PnInterferenceTestSupport.h"
#include "parts/PnNetworkUtils.h"

namespace {

using pntest::InterferenceDrawing;

// Runs findSolidInterference, mostly through the fixture's clash(), on pipes and boxes whose
// overlap or gap is known in advance. A test arms forced failures or resets the call counters just
// before the clash it measures, because both are process-wide and outlive a single call. Later
// tests take the enlargement apart: first the factors for a part, then extents scaled by factors,
// then a single proximity pass, and finally the full clash. The last test pins what null parts are
// answered with.
class SolidInterferenceTest : public InterferenceDrawing {
protected:
  // Sums the host solid's own check count and the three kernel counts, so zero means that neither
  // layer was asked. The counts accumulate, so both must be reset before the clash being measured.
  static std::uint64_t solidCalls() {
    const GkiInterferenceCounts counts = gkiInterferenceCounts();
    return OxDb3dSolid::interferenceCheckCount() + counts.distances + counts.commons + counts.subtractions;
  }
};

}  // namespace

// At coordinates near 1e6 the common solid must still come back in drawing coordinates, to within
// 1e-6.
TEST_F(SolidInterferenceTest, OverlappingBoxesFarFromTheOriginGiveTheirCommonSolidWhereItIs) {
  const OxGePoint3d far(1e6, 1e6, 10.0);
  const OxDbObjectId a = boxAt({}, L"A", far, 2.0, 2.0, 2.0);
  const OxDbObjectId b = boxAt({}, L"B", {far.x + 1.5, far.y + 0.5, 10.5}, 2.0, 2.0, 2.0);
  const Clash found = clash(a, b);
  ASSERT_EQ(found.status, Oxad::eOk);
  ASSERT_TRUE(found.interferes);
  ASSERT_NE(found.common, nullptr);
  OxGeExtents3d extents;
  ASSERT_EQ(found.common->getGeomExtents(extents), Oxad::eOk);
  // The overlap of x 1e6-1..1e6+1 with 1e6+0.5..1e6+2.5, y with y+0.5, z 8..10 with 8.5..10.5.
  EXPECT_NEAR(extents.minPoint().x, far.x + 0.5, 1e-6);
  EXPECT_NEAR(extents.maxPoint().x, far.x + 1.0, 1e-6);
  // B's centre is 0.5 further in y, so its lower side at far.y - 0.5 bounds the overlap below and
  // A's upper side at far.y + 1 bounds it above.
  EXPECT_NEAR(extents.minPoint().y, far.y - 0.5, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, far.y + 1.0, 1e-6);
  EXPECT_NEAR(extents.minPoint().z, 8.5, 1e-6);
  EXPECT_NEAR(extents.maxPoint().z, 10.0, 1e-6);
  EXPECT_FALSE(found.usedAlternativeBodies);
}

TEST_F(SolidInterferenceTest, PlanDisjointPartsMakeNoSolidCallAndPartsApartInHeightOneDistanceOnly) {
  const OxDbObjectId a = boxAt({}, L"A", {0, 0, 10}, 2.0, 2.0, 2.0);
  const OxDbObjectId planApart = boxAt({}, L"B", {5, 0, 10}, 2.0, 2.0, 2.0);
  const OxDbObjectId heightApart = boxAt({}, L"C", {0.5, 0, 20}, 2.0, 2.0, 2.0);
  gkiResetInterferenceCounts();
  OxDb3dSolid::resetInterferenceCheckCount();
  Clash found = clash(a, planApart);
  EXPECT_EQ(found.status, Oxad::eOk);
  EXPECT_FALSE(found.interferes);
  EXPECT_EQ(solidCalls(), 0u);

  found = clash(a, heightApart);
  EXPECT_EQ(found.status, Oxad::eOk);
  EXPECT_FALSE(found.interferes);
  EXPECT_EQ(found.common, nullptr);
  // The counts are still zero after the first clash, so these belong to the second alone: one
  // check that measured one distance and never went on to build a common solid.
  EXPECT_EQ(OxDb3dSolid::interferenceCheckCount(), 1u);
  EXPECT_EQ(gkiInterferenceCounts().distances, 1u);
  EXPECT_EQ(gkiInterferenceCounts().commons, 0u);
}

// Both pipes run to (0, 0, 7), which is 1.5 inside each side of the 3 by 3 box and within its z
// 4..10, so what they share near that point lies inside the structure.
TEST_F(SolidInterferenceTest, PipesEndingInOneStructureDoNotClashInsideItOnceItIsSubtracted) {
  const OxDbObjectId net = network(L"N");
  const OxDbObjectId manhole = boxAt(net, L"MH", {0, 0, 10}, 3.0, 3.0, 6.0);
  const OxDbObjectId in = pipe(net, L"In", {-10, 0, 7}, {0, 0, 7});
  const OxDbObjectId out = pipe(net, L"Out", {0, 0, 7}, {10, 1, 7});
  join(in, 2, manhole);
  join(out, 1, manhole);
  int relation = -1;
  OxDbObjectId common;
  // The relation also yields the structure both pipes join, which is the part to subtract in the
  // clash below.
  ASSERT_EQ(getNetworkPartRelation(in, out, {}, relation, common), Oxad::eOk);
  EXPECT_EQ(relation, PnNetworkPartRelation::kShareConnectedPart);
  EXPECT_EQ(common, manhole);
  ASSERT_EQ(getNetworkPartRelation(in, manhole, {}, relation, common), Oxad::eOk);
  EXPECT_EQ(relation, PnNetworkPartRelation::kConnected);

  EXPECT_TRUE(clash(in, out).interferes);
  const Clash subtracted = clash(in, out, {}, manhole);
  EXPECT_EQ(subtracted.status, Oxad::eOk);
  EXPECT_FALSE(subtracted.interferes);
}

TEST_F(SolidInterferenceTest, AFailingCheckIsRetriedOnceWithTheAlternativeBodies) {
  const OxDbObjectId a = boxAt({}, L"A", {0, 0, 10}, 2.0, 2.0, 2.0);
  const OxDbObjectId apart = boxAt({}, L"B", {0.5, 0, 20}, 2.0, 2.0, 2.0);
  const OxDbObjectId overlapping = boxAt({}, L"C", {1.0, 0, 10}, 2.0, 2.0, 2.0);
  // The retry finds nothing, but it was made.
  OxDb3dSolid::failNextInterferenceChecks(1);
  // The two footprints overlap in plan, which matters here: parts apart in plan make no solid
  // call, so the armed failure would stay unused.
  Clash found = clash(a, apart);
  EXPECT_EQ(found.status, Oxad::eOk);
  EXPECT_FALSE(found.interferes);
  EXPECT_TRUE(found.usedAlternativeBodies);
  // The retry finds the clash of the solid-block bodies.
  OxDb3dSolid::failNextInterferenceChecks(1);
  found = clash(a, overlapping);
  EXPECT_EQ(found.status, Oxad::eOk);
  EXPECT_TRUE(found.interferes);
  EXPECT_TRUE(found.usedAlternativeBodies);
  // A second failure is answered, not retried again.
  OxDb3dSolid::resetInterferenceCheckCount();
  // Three failures are armed but only two checks are made, the first and its retry. TearDown
  // clears the failure left over.
  OxDb3dSolid::failNextInterferenceChecks(3);
  found = clash(a, overlapping);
  EXPECT_EQ(found.status, Oxad::eGeneralModelingFailure);
  EXPECT_FALSE(found.interferes);
  EXPECT_TRUE(found.usedAlternativeBodies);
  EXPECT_EQ(OxDb3dSolid::interferenceCheckCount(), 2u);
}

TEST_F(SolidInterferenceTest, ProximityFactorsFollowThePartsSizeAndTheMode) {
  const OxDbObjectId pipeId = pipe({}, L"P", {0, 0, 10}, {10, 0, 10}, 1.0);
  double fx = 0.0;
  double fy = 0.0;
  double fz = 0.0;
  // The distance is added on both sides of the diameter: (1.0 + 2 * 0.25) / 1.0 = 1.5, the same on
  // all axes.
  ASSERT_TRUE(getProximityFactors(pipeId, proximity(0.25), fx, fy, fz));
  EXPECT_DOUBLE_EQ(fx, 1.5);
  EXPECT_DOUBLE_EQ(fy, 1.5);
  EXPECT_DOUBLE_EQ(fz, 1.5);

  const auto m = [](const wchar_t* context, double metres) { return pntest::makeReal(context, 0, metres * 1000, L"mm"); };
  const PnDataField boxShape = pntest::textField(L"StructBoundingShape", L"BoundingShape_Box");
  const OxDbObjectId sized = box({}, L"S", {0, 0, 10}, {-1, -2, -1}, {1, 2, 0}, 0.0,
                                 {boxShape, m(L"StructWidth", 2), m(L"StructLength", 4), m(L"StructHeight", 1)});
  // Each axis has its own factor from the 2 by 4 by 1 size: (2 + 2) / 2 = 2, (4 + 2) / 4 = 1.5 and
  // (1 + 2) / 1 = 3.
  ASSERT_TRUE(getProximityFactors(sized, proximity(1.0), fx, fy, fz));
  EXPECT_DOUBLE_EQ(fx, 2.0);
  EXPECT_DOUBLE_EQ(fy, 1.5);
  EXPECT_DOUBLE_EQ(fz, 3.0);

  struct Case {
    const char* what;
    OxDbObjectId part;
    PnProximityCriteria criteria;
  };
  // Without a height field no axis is enlarged, although width and length are known.
  const OxDbObjectId flat = box({}, L"Flat", {0, 0, 10}, {-1, -2, -1}, {1, 2, 0}, 0.0,
                                {boxShape, m(L"StructWidth", 2), m(L"StructLength", 4)});
  for (const Case& c : {Case{"a structure without height", flat, proximity(1.0)},
                        Case{"scale factor 1", sized, scaled(1.0)}, Case{"scale factor 1 on a pipe", pipeId, scaled(1.0)}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(getProximityFactors(c.part, c.criteria, fx, fy, fz));
    EXPECT_EQ(fx, 1.0);
    EXPECT_EQ(fy, 1.0);
    EXPECT_EQ(fz, 1.0);
  }
}

TEST_F(SolidInterferenceTest, ScaledExtentsGrowAboutTheCentreOfTheAlternativeBody) {
  // The body's centre is (0, 2, 2.5), away from the part's location. In y the half size 2 doubles
  // to 4 about 2, giving -2..6; scaling about the location would give 0..8.
  const OxDbObjectId part = box({}, L"S", {0, 0, 0}, {-1, 0, 2}, {1, 4, 3});
  OxGeExtents3d extents;
  ASSERT_EQ(PnNetworkUtils::getNetworkPartScaledExtents(part, extents, 1.5, 2.0, 1.0), Oxad::eOk);
  EXPECT_NEAR(extents.minPoint().x, -1.5, 1e-9);
  EXPECT_NEAR(extents.minPoint().y, -2.0, 1e-9);
  EXPECT_NEAR(extents.minPoint().z, 2.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().x, 1.5, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 6.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().z, 3.0, 1e-9);
}

TEST_F(SolidInterferenceTest, TheSecondPassFindsWhatOnlyTheSecondPartEnlargedReaches) {
  // Parallel pipes 1.5 apart: the thin one doubled reaches 1.2, the thick one 2.1.
  const OxDbObjectId thin = pipe({}, L"Thin", {0, 0, 10}, {10, 0.001, 10}, 0.2);
  const OxDbObjectId thick = pipe({}, L"Thick", {0, 1.5, 10}, {10, 1.501, 10}, 2.0);
  EXPECT_FALSE(clash(thin, thick).interferes);
  std::unique_ptr<OxDb3dSolid> common;
  // Starts as true so that the first call has to write false itself.
  bool interferes = true;
  bool alternative = false;
  // A single pass enlarges only the first part given, so the order of the arguments decides the
  // result.
  ASSERT_EQ(findProximityInterference(thin, thick, scaled(2.0), common, interferes, alternative, true, {}, false),
            Oxad::eOk);
  EXPECT_FALSE(interferes);
  ASSERT_EQ(findProximityInterference(thick, thin, scaled(2.0), common, interferes, alternative, true, {}, false),
            Oxad::eOk);
  EXPECT_TRUE(interferes);
  // With the thin pipe first the full test still finds the clash, so it also tries the parts the
  // other way round.
  const Clash found = clash(thin, thick, scaled(2.0));
  EXPECT_EQ(found.status, Oxad::eOk);
  EXPECT_TRUE(found.interferes);
  EXPECT_NE(found.common, nullptr);
}

TEST_F(SolidInterferenceTest, AClearanceFindsPartsCloserThanItAndNotFartherOnes) {
  const OxDbObjectId a = pipe({}, L"A", {0, 0, 10}, {10, 0.001, 10}, 1.0);
  const OxDbObjectId near = pipe({}, L"Near", {0, 1.3, 10}, {10, 1.301, 10}, 1.0);
  // The walls are 0.3 apart.
  EXPECT_FALSE(clash(a, near).interferes);
  // Enlarging one pipe by 0.5 gives it radius 1.0, and 1.0 + 0.5 exceeds the 1.3 between the axes.
  // With 0.2 the reach is 0.7 + 0.5 = 1.2, which falls short.
  EXPECT_TRUE(clash(a, near, proximity(0.5)).interferes);
  EXPECT_FALSE(clash(a, near, proximity(0.2)).interferes);
}

TEST_F(SolidInterferenceTest, PartsThatDoNotOpenAreAnsweredWithoutATest) {
  const OxDbObjectId a = boxAt({}, L"A", {0, 0, 10}, 2.0, 2.0, 2.0);
  int relation = 7;
  OxDbObjectId common;
  EXPECT_EQ(getNetworkPartRelation(a, OxDbObjectId::kNull, {}, relation, common), Oxad::eInvalidReferenceId);
  // On failure the caller's relation is left as it was.
  EXPECT_EQ(relation, 7);
  const Clash missing = clash(a, OxDbObjectId::kNull, proximity(1.0));
  EXPECT_EQ(missing.status, Oxad::eInvalidReferenceId);
  // Without proximity a null part is no error, so eOk alone does not tell a caller that both parts
  // were tested.
  EXPECT_EQ(clash(a, OxDbObjectId::kNull).status, Oxad::eOk);
  // Two null parts do not count as being in one network, although their ids are equal.
  EXPECT_FALSE(arePartsInSameNetwork(OxDbObjectId::kNull, OxDbObjectId::kNull));
}

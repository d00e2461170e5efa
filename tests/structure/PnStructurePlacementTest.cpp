// Moving, turning and transforming a structure with its outlines and pipe ends; rays against its plan outline; anchors; station.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "PnStructureTestSupport.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFixedRealValue.h"
#include "pnv/PnvDrawingSettings.h"
#include "structure/PnDbStructureReactor.h"
#include "structure/PnStructureSlots.h"

namespace {

constexpr double kTight = 1e-9;


class StructurePlacementTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    // The slots are shared by the whole process, so the functions found here are kept for TearDown
    // to put back.
    m_savedStyle = pnStructureSlots().getPlanStyle;
    m_savedResize = pnStructureSlots().resizeStructure;
    pnStructureSlots().getPlanStyle = &pntest::showsFirstOutline;
    // A resize that does nothing keeps the hand-made outlines below from being replaced when a
    // structure is moved.
    pnStructureSlots().resizeStructure = [](PnDbStructure*, bool) { return Oxad::eOk; };
    network = addNetwork(L"Sewer");
    structure = addStructureTo(network, L"S", 10.0, 5.0);  // at (5, 0, 10)
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // The first outline is a square of side 2 about the insertion point, the second a circle of
    // radius 0.5. Their different sizes show which of the two a result came from.
    imp(*s)->setOutlines(std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({4, -1}, {6, 1})}),
                         std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::circle({5, 0}, 0.5)}));
  }
  void TearDown() override {
    pnStructureSlots().getPlanStyle = m_savedStyle;
    pnStructureSlots().resizeStructure = m_savedResize;
    StructureDrawing::TearDown();
  }
  static void expectNear(const OxGePoint2d& actual, const OxGePoint2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTight);
    EXPECT_NEAR(actual.y, expected.y, kTight);
  }
  // Takes 1 for the first outline and any other number for the second, and gives the first vertex
  // of its first ring: (4, -1) for the square and (5.5, 0) for the circle before any change. Both
  // outlines must be present.
  OxGePoint2d firstCorner(int outline) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    const EvPlanOutline* o = outline == 1 ? imp(*s)->firstOutline() : imp(*s)->secondOutline();
    return o->rings()[0].vertices()[0].point;
  }

  OxDbObjectId network;
  OxDbObjectId structure;
  bool (*m_savedStyle)(const OxDbObjectId&, bool&, bool&, bool&, int&) = nullptr;
  Oxad::ErrorStatus (*m_savedResize)(PnDbStructure*, bool) = nullptr;
};

}  // namespace

TEST_F(StructurePlacementTest, MovingTakesBothOutlinesAndThePipeEndsAlongInPlan) {
  const OxDbObjectId pipe = addPipeTo(network, L"P", {5, 0, 9}, {20, 0, 8});
  joinPipe(pipe, 1, structure);
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    ASSERT_EQ(s->setLocationAndResize({2, 4, 10}), Oxad::eOk);
  }
  // The structure goes from (5, 0) to (2, 4), a shift of (-3, 4), which takes the corner (4, -1)
  // to (1, 3).
  expectNear(firstCorner(1), {1, 3});
  expectNear(firstCorner(2), {2.5, 4});
  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
  OxGePoint3d start;
  p->getStartPoint(start);
  // The pipe's start follows in x and y but keeps its own z of 9.
  EXPECT_EQ(start, OxGePoint3d(2, 4, 9));
}

TEST_F(StructurePlacementTest, TheRimIsTheLocationsZAndSettingItMovesTheStructure) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // Cleared first, so that the flag found below can only come from setting the rim.
    s->setMoved(false);
    EXPECT_EQ(s->getRimElevation(), 10.0);
    ASSERT_EQ(s->setRimElevation(12.5), Oxad::eOk);
    EXPECT_EQ(s->getLocation(), OxGePoint3d(5, 0, 12.5));
    EXPECT_EQ(s->getRimElevation(), 12.5);
    EXPECT_TRUE(s->isMoved());
    // The rim moves with the location.
    ASSERT_EQ(s->setLocation({5, 0, 9.0}), Oxad::eOk);
    EXPECT_EQ(s->getRimElevation(), 9.0);
  }
  // Only the elevation changed: the outlines stay where they were in plan.
  expectNear(firstCorner(1), {4, -1});
}

TEST_F(StructurePlacementTest, TurningTurnsTheOutlinesByTheChangeAboutTheInsertionPoint) {
  const double third = std::numbers::pi / 3;
  const OxGePoint2d turned = OxGePoint2d(4, -1).transformBy(OxGeMatrix2d::rotation(third, {5, 0}));
  // The second round sets the same angle again. The outlines turn by the difference, which is then
  // 0; turning by the full angle each time would leave them at 120 degrees.
  for (int k = 0; k < 2; ++k) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    ASSERT_EQ(s->setRotationAndUpdatePipes(third), Oxad::eOk);
  }
  expectNear(firstCorner(1), turned);
}

TEST_F(StructurePlacementTest, ATransformCarriesTheOutlinesWithTheInsertionPointKeepingTheirSize) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // Scaling about the origin takes the insertion point from (5, 0, 10) to (15, 0, 30).
    ASSERT_EQ(s->transformBy(OxGeMatrix3d::scaling(3.0)), Oxad::eOk);
    EXPECT_EQ(s->getLocation(), OxGePoint3d(15, 0, 30));
  }
  // The corner only shifts by the insertion point's 10 in x. Scaled itself, it would be at (12,
  // -3).
  expectNear(firstCorner(1), {14, -1});
}

TEST_F(StructurePlacementTest, RaysAndPointsOnTheOutline) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  OxGeVector3d direction(7, 7, 7);
  double d = -1, h = -1;
  // The point lies on the insertion point in plan, so there is no ray to follow: the distance is 0
  // and the direction keeps its odd start value.
  EXPECT_TRUE(s->getOutlineIntersection({5, 0, 3}, direction, d, h));
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(direction, OxGeVector3d(7, 7, 7));
  // Half a unit out on a ray that meets the square at 1: the point is inside, and h gives the
  // distance to the outline.
  EXPECT_TRUE(s->getOutlineIntersection({5.5, 0, 0}, direction, d, h));
  EXPECT_NEAR(h, 1.0, kTight);
  // At 3 from the insertion point the outline at 1 is already behind, so the answer is false; both
  // distances and the unit direction are still filled in.
  EXPECT_FALSE(s->getOutlineIntersection({8, 0, 0}, direction, d, h));
  EXPECT_NEAR(d, 3.0, kTight);
  EXPECT_LT(h, d);
  EXPECT_NEAR(direction.x, 1.0, kTight);

  // On this ray the outline is 1 away. A value of 1.5 stops there, at x 6, while a negative value
  // or a zero direction stays at the insertion point; z is always the structure's 10 in these four
  // results.
  EXPECT_EQ(s->getPointOnOutline({1, 0, 0}, 1.5), OxGePoint3d(6, 0, 10));
  EXPECT_EQ(s->getPointOnOutline({1, 0, 0}, 0.5), OxGePoint3d(5.5, 0, 10));
  EXPECT_EQ(s->getPointOnOutline({1, 0, 0}, -1.0), OxGePoint3d(5, 0, 10));
  EXPECT_EQ(s->getPointOnOutline({0, 0, 0}, 0.5), OxGePoint3d(5, 0, 10));
  // This point is about 1.27 from the insertion point, outside any circle of radius 1 but still
  // within the square's corner.
  EXPECT_EQ(s->isPointInFirstOutline({5.9, 0.9, 0}), 1);
  EXPECT_EQ(s->isPointInFirstOutline({6.5, 0, 0}), 0);
}

TEST_F(StructurePlacementTest, WithoutAStyleTheStructureHasNoOutlineForRays) {
  // Both outlines are still stored, but without a style function none of them is picked for the
  // ray.
  pnStructureSlots().getPlanStyle = nullptr;
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  OxGeVector3d direction;
  double d = 0, h = 0;
  EXPECT_FALSE(s->getOutlineIntersection({5.5, 0, 0}, direction, d, h));
  EXPECT_EQ(s->getPointOnOutline({1, 0, 0}, 1.0), OxGePoint3d(5, 0, 10));
}

TEST_F(StructurePlacementTest, AnchorsClampTheFractionAndNormaliseOnlyARealDirection) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  // Fractions are held between 0 and 1. NaN needs its own row because every ordered comparison
  // with it is false, so a plain clamp could let it through.
  struct Case {
    double t;
    double stored;
  } cases[] = {{2.5, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {-3.0, 0.0}, {0.25, 0.25}};
  for (const Case& c : cases) {
    PnFeatureAnchor anchor;
    OxGeVector3d direction(0, 3, 0);
    ASSERT_EQ(s->getFeatureAnchor(c.t, direction, anchor), Oxad::eOk);
    EXPECT_EQ(anchor.kind(), 0x6000u);
    EXPECT_EQ(anchor.featureId(), structure);
    ASSERT_EQ(anchor.parameters().size(), 2u);
    EXPECT_EQ(anchor.parameters()[0].id(), 0x2001026u);
    EXPECT_EQ(anchor.findParameter(0x2001026)->realValue(), c.stored);
    // The direction is normalised in the caller's own variable: (0, 3, 0) comes back as (0, 1, 0).
    EXPECT_EQ(direction, OxGeVector3d(0, 1, 0));
  }
  PnFeatureAnchor anchor;
  OxGeVector3d zero(0, 0, 0);
  s->getFeatureAnchor(0.5, zero, anchor);
  // A zero vector has no length to divide by, so it is stored as it is.
  EXPECT_EQ(anchor.findParameter(0x9001055)->vectorValue(), OxGeVector3d(0, 0, 0));

  // The anchor made from a point gives the point back.
  PnFeatureAnchor fromPoint;
  // The kind must be set before the call; the anchor without one further down is refused as
  // invalid input.
  fromPoint.setKind(0x6000);
  ASSERT_EQ(s->setAnchorFromPoint({5.5, 0, 0}, fromPoint), Oxad::eOk);
  OxGePoint3d back;
  ASSERT_EQ(s->getPointAtAnchor(fromPoint, back), Oxad::eOk);
  EXPECT_NEAR(back.x, 5.5, kTight);
  PnFeatureAnchor other;
  EXPECT_EQ(s->setAnchorFromPoint({5.5, 0, 0}, other), Oxad::eInvalidInput);
  // Starts at 9 to show that a refused kind still writes 0 to the output.
  std::uint32_t kind = 9;
  EXPECT_FALSE(PnDbStructure::isStructureAnchorKind(0x5000, kind));
  EXPECT_EQ(kind, 0u);
}

TEST_F(StructurePlacementTest, AStationNeedsAnAlignment) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  double station = 0, offset = 0;
  OxDbObjectId alignment;
  EXPECT_FALSE(s->getStationOffset(station, offset, alignment));
  EXPECT_EQ(imp(*s)->getStationOffsetAt(OxDbObjectId::kNull, station, offset), Oxad::eNullObjectId);
}

TEST_F(StructurePlacementTest, ARequestedPipeEndUpdateRunsWhenTheStructureIsClosed) {
  const OxDbObjectId pipe = addPipeTo(network, L"P", {5, 0, 9}, {20, 0, 8});
  joinPipe(pipe, 1, structure);
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    s->addReactor(new PnDbStructureReactor);
  }
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    ASSERT_EQ(s->setLocation({7, 1, 10}), Oxad::eOk);
    // The request is carried out as this scope closes the structure, so the pipe may be looked at
    // only after the block. It is also cleared then, which the last check confirms.
    imp(*s)->setPipeEndUpdatePending(true);
  }
  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
  OxGePoint3d start;
  p->getStartPoint(start);
  EXPECT_EQ(start, OxGePoint3d(7, 1, 9));
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  EXPECT_FALSE(imp(*s)->isPipeEndUpdatePending());
}

TEST_F(StructurePlacementTest, CapturedFromAboveAStructureShowsItsFootprint) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
  ASSERT_EQ(s->captureOutlines(), Oxad::eOk);
  // The square set up by hand is gone: the capture replaced it with a circle of radius 0.5.
  EXPECT_EQ(*imp(*s)->firstOutline(), EvPlanOutline({EvPlanRing::circle({5, 0}, 0.5)}));
}

TEST_F(StructurePlacementTest, UnitingOutlinesCoversBothAndDropsTheOverlap) {
  const EvPlanOutline a({EvPlanRing::rectangle({0, 0}, {2, 2})});
  const EvPlanOutline b({EvPlanRing::rectangle({1, 1}, {3, 3})});
  const EvPlanOutline both = a.unite(b, 1e-9);
  ASSERT_EQ(both.rings().size(), 1u);
  // The squares share the unit square from (1, 1) to (2, 2). Each loses one corner inside the
  // other, leaving 3 + 3, and the two crossings at (2, 1) and (1, 2) make 8.
  EXPECT_EQ(both.rings()[0].size(), 8u);
  const EvPlanOutline apart = a.unite(EvPlanOutline({EvPlanRing::circle({10, 0}, 1)}), 1e-9);
  EXPECT_EQ(apart.rings().size(), 2u);
}

TEST_F(StructurePlacementTest, AnAttributeAtAnAnchorIsTheStructuresOwnUnlessTheAnchorHasNoKind) {
  constexpr std::uint32_t kOwningNetwork = 0x1005D100;
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  PnFeatureAnchor own;
  OxGeVector3d along(1, 0, 0);
  ASSERT_EQ(s->getFeatureAnchor(0.5, along, own), Oxad::eOk);
  PnFeatureAnchor kindless;
  kindless.setFeatureId(structure);
  PnFeatureAnchor other;
  // This anchor is given no kind either, yet it answers 1, because it does not name this
  // structure. The missing kind counts against the anchor that does.
  other.setFeatureId(network);
  struct Case {
    const char* what;
    const PnFeatureAnchor* anchor;
    int answer;
  };
  for (const Case& c : {Case{"own anchor", &own, 1}, Case{"another feature's anchor", &other, 1},
                        Case{"an anchor without kind", &kindless, 0}}) {
    // Made anew for each case, so that a network id from an earlier answer cannot pass for this
    // one.
    PnAttribute value(kOwningNetwork);
    EXPECT_EQ(s->getAttributeAtAnchor(value, *c.anchor), c.answer) << c.what;
    EXPECT_EQ(value.objectIdValue(), c.answer ? network : OxDbObjectId::kNull) << c.what;
  }
}

// A value measured at the anchor is read with the anchored context and its real cached,
// even for an anchor without kind.
TEST_F(StructurePlacementTest, AValueMeasuredAtAnAnchorIsEvaluatedAndItsRealCached) {
  constexpr std::uint32_t kMeasured = 0x2005D1F0;
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    PnAttribute measured(kMeasured);
    // The attribute holds an object that works out its number when asked, not the number itself.
    measured.setValueObject(std::make_shared<pntest::FixedRealValue>(4.5));
    ASSERT_EQ(s->setAttribute(measured, nullptr), 1);
  }
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  PnFeatureAnchor kindless;
  kindless.setFeatureId(structure);
  PnAttribute value(kMeasured);
  EXPECT_EQ(s->getAttributeAtAnchor(value, kindless), 1);
  EXPECT_EQ(*value.realCacheSlot(), 4.5);
}

TEST_F(StructurePlacementTest, TheDefaultNameExpandsTheDrawingsStructureTemplate) {
  // The old text shows that the name is emptied when no template is set.
  EvRmCString name = L"old";
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    EXPECT_EQ(s->getDefaultName(name), L"");
    EXPECT_EQ(name, L"");
  }
  ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipe", PnImpStructure::kStructureNameTemplateSetting,
                                            L"MH-<[Next Counter]>"));
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  EXPECT_EQ(s->getDefaultName(name), L"MH-1");
  // Each call uses up a number, even though the structure is open for reading only: asking twice
  // gives MH-1 and then MH-2.
  EXPECT_EQ(s->getDefaultName(name), L"MH-2");
  // A template that does not expand leaves the name empty.
  ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipe", PnImpStructure::kStructureNameTemplateSetting,
                                            L"MH-<[Next Counter"));
  EXPECT_EQ(s->getDefaultName(name), L"");
}

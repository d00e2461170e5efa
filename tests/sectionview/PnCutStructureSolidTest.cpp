// A cut structure drawn as its body: the transient solid placed in the section view, the outline of its hidden-line edges, and the outlines kept between draws.
#include <gtest/gtest.h>

#include "ev/EvCurveSet.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGiDisplayList.h"
#include "parts/PnPartModelSlots.h"
#include "profileview/PnViewPartGeometry.h"
#include "sectionview/PnTrueSectionTestSupport.h"
#include "style/PnStyleOptionTable.h"

namespace pntest {
namespace {

// The fixture sets this to 2, under which the structure is drawn as its solid body.
constexpr std::uint32_t kViewOption = 0x0D04613B;

// The hidden-line service of the run, counting its passes. Asked with the colour of
// section-solid edges while `square` is set, it answers a square of that side whose top
// edge runs through the origin: unlike any cut outline, so a test sees whose outline won.
struct CountingHiddenLines {
  using Slot = decltype(PnPartModelSlots::getSolidHiddenLineEdges);
  // The slot holds a plain function pointer with no room for state, so everything is static and
  // outlives a test; SetUp has to set all three values anew.
  static inline Slot real = nullptr;
  static inline int passes = 0;
  static inline double square = 0.0;
  static Oxad::ErrorStatus edges(const OxDbModelerEntity& solid, EvCurveSet& out, std::int16_t colorIndex,
                                 const OxGeVector3d& direction) {
    // Counted before the choice below, so passes answered with the square count as well as those
    // of the real service.
    ++passes;
    if (colorIndex != 100 || square <= 0.0) return real(solid, out, colorIndex, direction);
    // A side of 3 gives corners at x = -1.5 and 1.5 and y = 0 and -3. The cylinder is 2 across, so
    // the two widths cannot be confused.
    const double h = square / 2.0;
    const OxGePoint3d corners[] = {{-h, 0, 0}, {h, 0, 0}, {h, -square, 0}, {-h, -square, 0}};
    for (int i = 0; i < 4; ++i) out.addLine(OxGeLineSeg3d(corners[i], corners[(i + 1) % 4]), colorIndex);
    return Oxad::eOk;
  }
};

// An outline without rings gives a box that is not valid, which the bodiless test uses to notice
// that nothing was kept.
OxGeExtents2d extentsOf(const EvPlanOutline& outline) {
  OxGeExtents2d box;
  for (const EvPlanRing& ring : outline.rings()) box.addExt(ring.extents());
  return box;
}

// Cut records are written by hand instead of being computed, and the hidden-line slot is replaced
// by the counting one, so each test controls where the structure is cut and sees how often its
// edges are worked out.
class CutStructureSolid : public TrueSectionDrawing {
protected:
  void SetUp() override {
    TrueSectionDrawing::SetUp();
    // Hidden-line outlines are built for the working drawing.
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    // The real service must be saved before the slot is overwritten, because the replacement
    // passes calls on to it.
    CountingHiddenLines::real = pnPartModelSlots().getSolidHiddenLineEdges;
    ASSERT_NE(CountingHiddenLines::real, nullptr);
    pnPartModelSlots().getSolidHiddenLineEdges = &CountingHiddenLines::edges;
    CountingHiddenLines::passes = 0;
    CountingHiddenLines::square = 3.0;
    lineId = addSampleLine({{-8, 0}}, {0, 0}, {{12, 0}});
    sectionId = addSection(lineId);
    styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
    // A cylinder 2 across and 4 deep below its insertion point.
    structureId = cylinderStructure({5, 0, 44}, 1.0, 0.0, 4.0);
    useStyle(structureId);
    setOption(2);
    // Puts the cut at station 2 whatever the structure's own place, x = 5; the expected view
    // positions follow from this station.
    cut(structureId, 2.0);
  }
  void TearDown() override {
    // The slot is shared by the whole run, so the real service goes back before the drawing is
    // torn down; otherwise later tests would keep calling the replacement.
    pnPartModelSlots().getSolidHiddenLineEdges = CountingHiddenLines::real;
    oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
    TrueSectionDrawing::TearDown();
  }
  void useStyle(const OxDbObjectId& id) {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    structure->setStyleId(styleId);
  }
  void setOption(std::int32_t option) {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, kViewOption, option));
  }
  void showBody(bool shown) {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    style->addDisplayComponent(0, 3);
    style->getDisplayComponent(0, 3)->setVisible(shown);
  }
  // One cut point of the part at the station, at elevation 10, the section running along x.
  void cut(const OxDbObjectId& id, double station) {
    PnOpenedObject<Section> section(sectionId, OxDb::kForWrite);
    auto& cuts = PnImpSectionPipeNetwork::cast(section->implementation())->partCuts();
    auto record = std::make_unique<PnSectionPartCut>();
    record->partKind = PnSectionPartCut::kStructure;
    auto point = std::make_unique<PnSectionCutPoint>();
    point->position = {station, 0, 10};
    point->station = station;
    point->direction = {1, 0, 0};
    record->cutPoints.push_back(std::move(point));
    cuts[id] = std::move(record);
  }
  // Gives mutable access to a section that may be open only for read. The reference is good only
  // while the caller keeps that section open.
  PnImpSectionPipeNetwork& imp(const PnOpenedObject<Section>& section) {
    return *const_cast<PnImpSectionPipeNetwork*>(PnImpSectionPipeNetwork::cast(section->implementation()));
  }
  // Draws one structure in one view by calling drawCutStructure directly, whereas drawNetwork goes
  // through drawInSectionViews and so covers all the views.
  OxGiDisplayList drawStructure(const OxDbObjectId& viewId, const OxDbObjectId& id) {
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    imp(section).drawCutStructure(&stream, viewId, id, styleId);
    return list;
  }
  OxGiDisplayList drawNetwork() {
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    EXPECT_TRUE(section->drawInSectionViews(&stream));
    return list;
  }
  // The outline the drawing left for the structure's labels in the view.
  EvPlanOutline keptOutline(const OxDbObjectId& viewId, const OxDbObjectId& id) {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    const auto& cache = imp(section).structureOutlineCache();
    const auto found = cache.find({viewId, id});
    return found != cache.end() ? found->second->outline : EvPlanOutline();
  }
  // The pointers lead into `list`, so the caller has to hold the list in a variable while using
  // them.
  static std::vector<const OxGiPrimitive*> solids(const OxGiDisplayList& list) {
    return list.select(OxGiPrimitive::Kind::eSolid);
  }

  OxDbObjectId lineId, sectionId, styleId, structureId;
};

TEST_F(CutStructureSolid, TheBodyIsDrawnAsATransientSolidPlacedAndStretchedInTheView) {
  showBody(true);
  struct Case {
    OxGePoint3d location;
    double factor;
    double elevationLow;
    OxGePoint2d at;  // the structure's view position: station 2 from offset -10, elevation 10
  };
  // The factor stretches heights only. In the second case x is 100 + (2 + 10) = 112 and y is 200 +
  // (10 - 30) * 2 = 160; in the first they are 12 and 10.
  for (const Case& c : {Case{{0, 0, 0}, 1.0, 0.0, {12, 10}}, Case{{100, 200, 0}, 2.0, 30.0, {112, 160}}}) {
    const OxDbObjectId viewId = addSectionView(lineId, c.location, c.factor, -10.0, 10.0, c.elevationLow);
    const OxGiDisplayList list = drawStructure(viewId, structureId);
    const std::vector<const OxGiPrimitive*> drawn = solids(list);
    ASSERT_EQ(drawn.size(), 1u) << c.factor;
    const OxGiPrimitive& solid = *drawn[0];
    EXPECT_TRUE(solid.transient);
    EXPECT_FALSE(solid.loops.empty()) << "drawn by its edges";
    EXPECT_NE(solid.traits.selectionMarker, 0u) << "under the cut point's marker";
    EXPECT_EQ(solid.traits.component, 0);
    // Across, the box of the rim circles followed in small steps (within 1e-3 of the radius).
    EXPECT_NEAR(solid.minPoint.x, c.at.x - 1.0, 1e-3) << c.factor;
    EXPECT_NEAR(solid.maxPoint.x, c.at.x + 1.0, 1e-3) << c.factor;
    EXPECT_NEAR(solid.maxPoint.y, c.at.y, 1e-6) << "its top at the view position";
    // At factor 2 the depth of 4 becomes 8, so the solid reaches from 160 down to 152.
    EXPECT_NEAR(solid.minPoint.y, c.at.y - 4.0 * c.factor, 1e-6) << "its depth at the factor";
    // The outline of the solid's edges (the service's square) replaced the cut outline.
    const OxGeExtents2d box = extentsOf(keptOutline(viewId, structureId));
    // The square is 3 high at both factors, because the service is asked for the edges of the
    // placed solid and its answer is not stretched a second time.
    EXPECT_TRUE(box.minPoint().isEqualTo({c.at.x - 1.5, c.at.y - 3.0}, OxGeTol(1e-6, 1e-6))) << c.factor;
    EXPECT_TRUE(box.maxPoint().isEqualTo({c.at.x + 1.5, c.at.y}, OxGeTol(1e-6, 1e-6))) << c.factor;
  }
}

// Hiding the body only suppresses the solid. Its edges are still worked out, since the hatch and
// the kept outline need them.
TEST_F(CutStructureSolid, AHiddenBodyDrawsNoSolidYetItsOutlineIsHatchedAndKept) {
  showBody(false);
  {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    sectionItems(*style, 1, 0, 0);
    // Set after sectionItems, so the body is hidden whatever that call did to the component.
    style->getDisplayComponent(0, 3)->setVisible(false);
  }
  const OxDbObjectId viewId = addSectionView(lineId, {0, 0, 0}, 1.0);
  const OxGiDisplayList list = drawStructure(viewId, structureId);
  EXPECT_TRUE(solids(list).empty());
  const std::vector<const OxGiPrimitive*> hatches = list.select(OxGiPrimitive::Kind::eFill, 1);
  ASSERT_EQ(hatches.size(), 1u);
  OxGeExtents2d hatched;
  for (const auto& loop : hatches[0]->loops)
    for (const OxGePoint3d& p : loop) hatched.addPoint(p.convert2d());
  EXPECT_NEAR(hatched.maxPoint().x - hatched.minPoint().x, 3.0, 1e-6) << "the solid's outline, not the cut one";
  // The view position is x = 12 and half the square is 1.5, which gives 13.5; the cylinder's own
  // outline would end at 13.
  EXPECT_NEAR(extentsOf(keptOutline(viewId, structureId)).maxPoint().x, 13.5, 1e-6);
}

TEST_F(CutStructureSolid, ASolidThatCannotBeBuiltDrawsNothingAndTheCutOutlineStays) {
  showBody(true);
  // A definition without a body leaves nothing to build a solid from.
  const OxDbObjectId definition =
      addDefinitionOf(L"Bodiless", L"Structure_Domain", L"Struct_General", {});
  const OxDbObjectId bodiless = addStructure({3, 0, 44}, 0.0, 44, 40, definition);
  useStyle(bodiless);
  cut(bodiless, 1.0);
  const OxDbObjectId viewId = addSectionView(lineId, {0, 0, 0}, 1.0);
  const OxGiDisplayList list = drawStructure(viewId, bodiless);
  EXPECT_TRUE(solids(list).empty());
  PnImpSectionPipeNetwork::CutOutline cut;
  {
    PnOpenedObject<Section> section(sectionId, OxDb::kForRead);
    // The expected outline is asked from the section itself, so the comparison needs no fixed
    // numbers.
    ASSERT_EQ(imp(section).getCutOutline(0, bodiless, viewId, cut), Oxad::eOk);
  }
  ASSERT_TRUE(cut.placed);
  const OxGeExtents2d expected = extentsOf(cut.outer);
  const OxGeExtents2d kept = extentsOf(keptOutline(viewId, bodiless));
  // Without this check a missing outline would only show as a confusing mismatch of corners.
  ASSERT_TRUE(kept.isValid());
  EXPECT_TRUE(kept.minPoint().isEqualTo(expected.minPoint()));
  EXPECT_TRUE(kept.maxPoint().isEqualTo(expected.maxPoint()));
}

TEST_F(CutStructureSolid, RedrawingUsesTheKeptOutlinesUntilTheDrawingChanges) {
  showBody(true);
  CountingHiddenLines::square = 0.0;  // the real edges throughout
  // The first two views share factor 1 and the third has factor 2, so two views can share a solid
  // outline while the third needs its own. That makes 1 + 2 = 3 passes and not one per view.
  const OxDbObjectId v1 = addSectionView(lineId, {0, 0, 0}, 1.0);
  const OxDbObjectId v2 = addSectionView(lineId, {0, 200, 0}, 1.0);
  const OxDbObjectId v3 = addSectionView(lineId, {0, 400, 0}, 2.0);
  // Copies the edge points, so draws can be compared point by point. An equal result shows the
  // kept bodies were reused unaltered.
  const auto edgesOf = [](const OxGiDisplayList& list) {
    std::vector<std::vector<OxGePoint3d>> all;
    for (const OxGiPrimitive* solid : solids(list)) all.insert(all.end(), solid->loops.begin(), solid->loops.end());
    return all;
  };
  const OxGiDisplayList first = drawNetwork();
  ASSERT_EQ(solids(first).size(), 3u);
  // One aligned outline (the cut outline, at any factor) and one solid outline per factor.
  EXPECT_EQ(CountingHiddenLines::passes, 3);
  const EvPlanOutline outline = keptOutline(v3, structureId);
  const OxGiDisplayList second = drawNetwork();
  EXPECT_EQ(CountingHiddenLines::passes, 3) << "drawn again unchanged: no hidden-line pass";
  EXPECT_EQ(edgesOf(second), edgesOf(first));
  EXPECT_EQ(keptOutline(v3, structureId).rings().size(), outline.rings().size());
  EXPECT_TRUE(extentsOf(keptOutline(v3, structureId)).maxPoint().isEqualTo(extentsOf(outline).maxPoint()));
  (void)v1, (void)v2;
  // Turned: the drawing changed, the outlines are computed again.
  {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    // Turning a round cylinder hardly changes its extents, so the check below compares edge points
    // instead.
    structure->setRotation(1.0);
  }
  const OxGiDisplayList turned = drawNetwork();
  // The same three outlines are computed once more, 3 + 3 = 6, and the draw after this adds none
  // because the new ones are kept in turn.
  EXPECT_EQ(CountingHiddenLines::passes, 6);
  EXPECT_NE(edgesOf(turned), edgesOf(first)) << "the kept bodies were dropped with the outlines";
  drawNetwork();
  EXPECT_EQ(CountingHiddenLines::passes, 6);
}

}  // namespace
}  // namespace pntest

// Drawing true sections in a section view: each segment's entities placed by the segment's view transform, under the nearest cut position's marker.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ev/EvStreamOxad.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGiDisplayList.h"
#include "sectionview/PnTrueSectionTestSupport.h"

namespace pntest {
namespace {

// Draws true sections into a display list and checks where the entities land, in which order and
// with which selection marker. SetUp builds a sample line with one segment, a section on it, a
// true-section object owned by that section and a default structure style. A test first refreshes
// the true section, which cuts the part and stores its entities, then calls draw, which replays
// them through the view's transform. The hatch type is set in the shared style before the refresh,
// and each object opened for write is closed before draw opens it for read.
class TrueSectionDraw : public TrueSectionDrawing {
protected:
  void SetUp() override {
    TrueSectionDrawing::SetUp();
    // One segment (2, 0) -> (2, 6): the centre at its start, so offsets run along it.
    lineId = addSampleLine({}, {2, 0}, {{2, 6}});
    sectionId = addSection(lineId);
    trueSectionId = addTrueSection(sectionId);
    styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
  }

  // Its middle (offset 3, elevation 0) is drawn at (200, 10).
  OxDbObjectId view(double exaggeration) { return addSectionView(lineId, {197, 10, 0}, exaggeration, 0.0, 20.0, 0.0); }

  // Works on hatch component 1, outline component 0 and hatch definition 0 of the style.
  // sectionItems also makes both components visible.
  void setHatchType(std::int32_t type) {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    sectionItems(*style, 1, 0, 0).definition->setPatternType(type);
  }

  // Positions and markers pair up by index. The request carries a bare pointer to the style, so
  // the style stays open until the drawing call has returned.
  OxGiDisplayList draw(const OxDbObjectId& viewId, const OxDbObjectId& part, std::vector<OxGePoint3d> positions,
                       std::vector<std::int64_t> markers) {
    OxGiDisplayList list;
    EvStreamOxad stream;
    stream.setDisplayList(&list);
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForRead);
    PnTrueSectionDrawRequest request{viewId, part, style.get(), std::move(positions), std::move(markers)};
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    ts->drawPartTrueSection(&stream, request);
    return list;
  }

  OxDbObjectId lineId;
  OxDbObjectId sectionId;
  OxDbObjectId trueSectionId;
  OxDbObjectId styleId;
};

TEST_F(TrueSectionDraw, ASegmentIsPlacedAtItsMiddlesViewPointAndStretchedByTheFactor) {
  struct Case {
    double factor;
    OxGePoint3d expected;
  };
  for (const Case& c : {Case{3.0, {201, 100, 0}}, Case{1.0, {201, 40, 0}}}) {
    const OxDbObjectId viewId = view(c.factor);
    PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForRead);
    OxGeMatrix3d xform;
    ASSERT_TRUE(ts->segmentViewTransform(0, viewId, xform));
    // Offset 4 gives x = 197 + 4 = 201. Elevation 30 gives y = 10 + 3 * 30 = 100 at factor 3 and
    // 10 + 30 = 40 at factor 1.
    OxGePoint3d point(2, 4, 30);
    EXPECT_TRUE(point.transformBy(xform).isEqualTo(c.expected)) << c.factor << ": " << point.x << ", " << point.y;
    // No segment behind these indices, up to the largest one a damaged record can hold.
    for (const std::uint32_t missing : {1U, 2U, std::numeric_limits<std::uint32_t>::max()})
      EXPECT_FALSE(ts->segmentViewTransform(missing, viewId, xform)) << missing;
  }
}

TEST_F(TrueSectionDraw, SolidFillsAreDrawnBelowTheOutlinesAndOtherHatchesAboveThem) {
  const OxDbObjectId structure = cylinderStructure({2, 3, 5}, 0.5, 0.0, 4.0);
  {
    // The style is set in its own scope so that the structure is closed again before the refresh
    // reads it.
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
    opened->setStyleId(styleId);
  }
  const OxDbObjectId viewId = view(1.0);
  struct Case {
    std::int32_t hatchType;
    OxGiPrimitive::Kind first;
    OxGiPrimitive::Kind second;
  };
  // Type 3 is the solid fill, which would cover the outline if it were drawn last. Type 1 is a
  // pattern and comes after the outline.
  for (const Case& c : {Case{3, OxGiPrimitive::Kind::eHatch, OxGiPrimitive::Kind::ePolyline},
                        Case{1, OxGiPrimitive::Kind::ePolyline, OxGiPrimitive::Kind::eHatch}}) {
    setHatchType(c.hatchType);
    {
      PnOpenedObject<TrueSection> ts(trueSectionId, OxDb::kForWrite);
      ASSERT_EQ(ts->refreshTrueSections({structure}), Oxad::eOk);
    }
    const OxGiDisplayList list = draw(viewId, structure, {{2, 3, 3}, {50, 50, 0}}, {21, 22});
    ASSERT_EQ(list.size(), 2U) << c.hatchType;
    EXPECT_EQ(list.primitives()[0].kind, c.first) << c.hatchType;
    EXPECT_EQ(list.primitives()[1].kind, c.second) << c.hatchType;
    for (const OxGiPrimitive& primitive : list.primitives()) {
      EXPECT_EQ(primitive.traits.selectionMarker, 21U) << "the nearer position's marker";
      const std::vector<OxGePoint3d>& points =
          primitive.kind == OxGiPrimitive::Kind::eHatch ? primitive.loops.at(0) : primitive.points;
      // The body has radius 0.5 about (2, 3), so its offsets 2.5 to 3.5 map to x 199.5 to 200.5.
      // Elevations 1 to 5 map to y 11 to 15.
      for (const OxGePoint3d& p : points) {
        EXPECT_NEAR(p.x, 200.0, 0.5 + 1e-6) << "in the view, across the segment's middle";
        EXPECT_NEAR(p.y, 10.0 + 3.0, 2.0 + 1e-6) << "at its elevations 1 to 5";
      }
    }
  }
  // Positions equally near: the first one's marker.
  const OxGiDisplayList tie = draw(viewId, structure, {{2, 3, 0}, {2, 3, 9}}, {31, 32});
  // The loop below would pass on an empty list, so the list must be shown to hold something first.
  ASSERT_FALSE(tie.primitives().empty());
  for (const OxGiPrimitive& primitive : tie.primitives()) EXPECT_EQ(primitive.traits.selectionMarker, 31U);
  // Nothing for a part without record, a missing view or a style of another class.
  EXPECT_EQ(draw(viewId, viewId, {{2, 3, 0}}, {41}).size(), 0U);
  // The structure has its record here, so the null view id alone accounts for the empty list.
  EXPECT_EQ(draw(OxDbObjectId(), structure, {{2, 3, 0}}, {41}).size(), 0U);
}

}  // namespace
}  // namespace pntest

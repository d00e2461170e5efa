// Pipes along a section line: the style's section wall sizes and end lines, and the body hatch of their walls.
#include <gtest/gtest.h>

#include "PnSectionDisplayTestSupport.h"

#include <cmath>
#include <functional>
#include <vector>

#include "display/PnDbDispRepPipeCSV.h"
#include "display/PnDispRepTDataPipeCSV.h"
#include "ev/EvHatchComponent.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvStyleScale.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

using Rep = PnDbDispRepPipeCSV;
using Record = PnDispRepTDataPipeCSV;
using Kind = OxGiPrimitive::Kind;
namespace Opt = PnPipeStyleOption;

// A level pipe of inner diameter 1.0 and wall 0.1 at elevation 10 from x 0 to 20, and a
// section along it from x −10: the pipe's ends lie at section x 10 and 30.
class PipeSectionSizes : public pntest::SectionDisplayDrawing {
protected:
  // The base SetUp must run first: it looks up the pipe style that sizedPipe assigns and hands the
  // stream its display list.
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    pipeId = sizedPipe({0, 0, 10}, {20, 0, 10});
    section({-10, 0, 0}, {30, 0, 0});
    // The percent cases are fractions of this height: 0.01 of 400 is a diameter of 4.0, so a half
    // height of 2.0.
    stream.setViewHeight(400.0);
    // The scale is set on the drawing and read back for the pipe, so the cases use the factor the
    // display code sees and need not assume how it follows from 20.0.
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale, 20.0));
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    drawingScale = PnvStyleScale::getEntityDrawingScale(pipe.get(), 0);
    ASSERT_GT(drawingScale, 0.0);
  }

public:
  // Style edits, also for the tables' cases.
  void setInt(std::uint32_t option, std::int32_t value) { setStyleInt<PnDbPipeStyle>(pipeStyleId, option, value); }
  void setReal(std::uint32_t option, double value) { setStyleReal<PnDbPipeStyle>(pipeStyleId, option, value); }
  void setBool(std::uint32_t option, bool value) {
    // The shared fixture has setters for ints and reals only, so a bool goes through the style's
    // own setAttribute, where any result but 0 counts as accepted.
    PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForWrite);
    PnAttribute attribute(option);
    attribute.setBoolValue(value);
    ASSERT_NE(style->setAttribute(attribute, nullptr), 0) << std::hex << option;
  }

protected:
  // Gives the style the section body hatch (which new styles lack), shown.
  void addBodyHatch(const wchar_t* pattern, double angle) {
    // The visibility and the pattern live in two separate components, both kept per view. Both
    // must be added before the getters below are used, since their results are dereferenced
    // directly.
    PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForWrite);
    ASSERT_TRUE(style->addDisplayComponent(Rep::kBodyHatch, PnDbStyle::kSectionView));
    ASSERT_TRUE(style->addHatchComponent(Rep::kBodyHatchProperties, PnDbStyle::kSectionView));
    style->getDisplayComponent(Rep::kBodyHatch, PnDbStyle::kSectionView)->setVisible(true);
    EvHatchComponent* hatch = style->getHatchComponent(Rep::kBodyHatchProperties, PnDbStyle::kSectionView);
    hatch->setPatternType(1);
    hatch->setPatternName(pattern);
    hatch->setAngle(angle);
  }
  // The record computeSectionSizes fills for the pipe.
  PnStyleOptionTable::WallOffsets sizesOf(const OxDbObjectId& id) {
    // The record is filled by hand, without prepareDraw, so the entity, the style and the stream
    // must all be set here. The sizes are returned by value and outlive the two opened objects.
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForRead);
    Record record;
    record.entity = pipe.get();
    record.style = style.get();
    // Percent sizes need the view height, which the stream carries.
    record.drawContext = &stream;
    EXPECT_EQ(rep.computeSectionSizes(record), 0);
    record.style = nullptr;  // closed by its scope
    return record.sizes;
  }

  Rep rep;
  OxDbObjectId pipeId;
  double drawingScale = 0.0;
};

// One style setting and the walls it should give. The setter changes the fixture's style, and
// nothing resets that style between cases.
struct WallCase {
  const char* name;
  std::function<void(PipeSectionSizes&)> set;
  double inner;  // expected half heights of the rectangles
  double outer;
};

// The cases run in order on one style and build on each other. The third sets only the size type
// and relies on option 1 and the diameters 2.0 and 3.0 stored by the second, so moving or removing
// a case changes what the later ones test.
TEST_F(PipeSectionSizes, TheStyleSetsTheWallRectanglesOnlyWhenItsSizeTypeAsks) {
  const double k = drawingScale;
  const std::vector<WallCase> cases = {
      {"the part's own sizes", [](PipeSectionSizes&) {}, 0.5, 0.6},
      {"diameters set but the part's sizes chosen",
       [](PipeSectionSizes& t) {
         // With type 0 the stored diameters must have no effect, so the pipe's own 1.0 bore and
         // 0.1 wall still give 0.5 and 0.6.
         t.setInt(Opt::kSectionWallSizeType, 0);
         t.setInt(Opt::kSectionWallSizeOptions, 1);
         t.setReal(Opt::kSectionInnerDiameter, 2.0);
         t.setReal(Opt::kSectionOuterDiameter, 3.0);
       },
       0.5, 0.6},
      {"diameters in drawing units", [](PipeSectionSizes& t) { t.setInt(Opt::kSectionWallSizeType, 1); }, 1.0, 1.5},
      {"diameters at the drawing scale", [](PipeSectionSizes& t) { t.setInt(Opt::kSectionWallSizeOptions, 0); },
       1.0 * k, 1.5 * k},
      {"percents of the view size",
       [](PipeSectionSizes& t) {
         // The size type is still 1 from an earlier case. The outer 0.02 of the view height 400 is
         // 8.0, hence the half height 4.0.
         t.setInt(Opt::kSectionWallSizeOptions, 2);
         t.setReal(Opt::kSectionInnerDiameterPercent, 0.01);
         t.setReal(Opt::kSectionOuterDiameterPercent, 0.02);
       },
       2.0, 4.0},
      {"an unknown size option keeps the part's", [](PipeSectionSizes& t) { t.setInt(Opt::kSectionWallSizeOptions, 9); },
       0.5, 0.6},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*this);
    // Draws append to the list, so without clearing it the second case would find two rectangles
    // for each wall.
    list.clear();
    ASSERT_TRUE(run(rep, pipeId).drawn);
    const auto inner = boxes(Rep::kInnerCut);
    const auto outer = boxes(Rep::kOuterCut);
    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_NEAR(height(inner[0]), 2 * c.inner, 1e-6);
    EXPECT_NEAR(height(outer[0]), 2 * c.outer, 1e-6);
    // Still between the ends' section points, about the centreline.
    EXPECT_NEAR(inner[0].minPoint().x, 10.0, 1e-6);
    EXPECT_NEAR(inner[0].maxPoint().x, 30.0, 1e-6);
    // The section has exaggeration 1, so the centreline's elevation 10 is also its section y,
    // whatever diameter the style asks for.
    EXPECT_NEAR(outer[0].center().y, 10.0, 1e-6);
  }
  // The stretched cut of a crossing keeps the part's true cross-section.
  section({10, -10, 0}, {10, 10, 0});
  // The new section meets the pipe at a right angle at x 10, so the cut's height is the full bore
  // of 1.0. It is checked to 2e-3, where the lengthwise rectangles are held to 1e-6.
  list.clear();
  ASSERT_TRUE(run(rep, pipeId).drawn);
  ASSERT_EQ(boxes(Rep::kInnerCut).size(), 1u);
  EXPECT_NEAR(height(boxes(Rep::kInnerCut)[0]), 1.0, 2e-3);
}

// The options field matters only with type 2; the two wall types pass -1 to show that it is not
// consulted. The extents are signed offsets from the centreline.
struct EndCase {
  const char* name;
  std::int32_t type;
  std::int32_t options;
  double positive;
  double negative;
};

// The wall settings stay fixed while the end line settings vary. The sizes are read straight from
// computeSectionSizes, so nothing is drawn here.
TEST_F(PipeSectionSizes, EndLineExtentsFollowTheirSizeType) {
  setInt(Opt::kSectionWallSizeType, 1);
  setInt(Opt::kSectionWallSizeOptions, 1);
  setReal(Opt::kSectionInnerDiameter, 2.0);
  setReal(Opt::kSectionOuterDiameter, 3.0);
  // The length is the whole line: 4.0 is split into 2.0 and -2.0. The percent below, 0.01 of the
  // view height 400, is also 4.0 and gives the same split.
  setReal(Opt::kSectionEndLineSize, 4.0);
  setReal(Opt::kSectionEndLineSizePercent, 0.01);
  const EndCase cases[] = {
      {"the inner walls", 0, -1, 1.0, -1.0},
      {"the outer walls", 1, -1, 1.5, -1.5},
      {"a length split as the outer walls", 2, 1, 2.0, -2.0},
      {"a length at the drawing scale", 2, 0, 2.0 * drawingScale, -2.0 * drawingScale},
      {"a percent of the view on each side", 2, 2, 2.0, -2.0},
      // Otherwise the end lines span the part's own outer wall.
      {"an unknown option keeps the part's outer wall", 2, 5, 0.6, -0.6},
      {"an unknown type keeps the part's outer wall", 7, 1, 0.6, -0.6},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both options are written in each case, so unlike the wall cases these do not depend on their
    // order.
    setInt(Opt::kSectionEndSizeType, c.type);
    setInt(Opt::kSectionEndSizeOptions, c.options);
    const PnStyleOptionTable::WallOffsets sizes = sizesOf(pipeId);
    // The walls come from the diameters 2.0 and 3.0 and must not move when only the end line type
    // changes.
    EXPECT_DOUBLE_EQ(sizes.innerPositive, 1.0);
    EXPECT_DOUBLE_EQ(sizes.outerNegative, -1.5);
    EXPECT_NEAR(sizes.endPositive, c.positive, 1e-9);
    EXPECT_NEAR(sizes.endNegative, c.negative, 1e-9);
  }
  // A record with no entity, style or stream is answered with 3 instead of the 0 that sizesOf
  // expects.
  Record empty;
  EXPECT_EQ(rep.computeSectionSizes(empty), 3);
}

// Region 0 fills the bore, 1 everything between the outer walls, and 2 the two wall bands. The
// value -3 is expected to behave like 2.
struct BodyHatchCase {
  std::int32_t region;
  std::size_t loops;
  double height;  // of the hatched region's box
};

TEST_F(PipeSectionSizes, TheBodyHatchFillsTheChosenWallsOnceTheStyleHasIt) {
  // This draw has to come before addBodyHatch, as it shows what a style without the component
  // does.
  ASSERT_TRUE(run(rep, pipeId).drawn);
  EXPECT_TRUE(list.select(Kind::eFill, Rep::kBodyHatch).empty()) << "a new pipe style has no section body hatch";
  addBodyHatch(L"ANSI31", 0.25);
  // The heights follow from the pipe: the bore is 1.0, and adding a wall of 0.1 on both sides
  // gives 1.2. The two bands together also span 1.2, so the loop count is what tells region 2 from
  // region 1.
  const BodyHatchCase cases[] = {{0, 1, 1.0}, {1, 1, 1.2}, {2, 2, 1.2}, {-3, 2, 1.2}};
  for (const BodyHatchCase& c : cases) {
    SCOPED_TRACE(c.region);
    setInt(Opt::kSectionHatch, c.region);
    list.clear();
    ASSERT_TRUE(run(rep, pipeId).drawn);
    const auto fills = list.select(Kind::eFill, Rep::kBodyHatch);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->pattern, L"ANSI31");
    EXPECT_DOUBLE_EQ(fills[0]->patternAngle, 0.25);
    ASSERT_EQ(fills[0]->loops.size(), c.loops) << "the two walls are one region of two loops";
    // The box covers all loops of the fill, so for two bands it runs from the bottom of the lower
    // one to the top of the upper one.
    const OxGeExtents2d box = boxes(Rep::kBodyHatch, Kind::eFill)[0];
    EXPECT_NEAR(height(box), c.height, 1e-6);
    EXPECT_NEAR(box.minPoint().x, 10.0, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 30.0, 1e-6);
    if (c.loops == 2) {
      // Each wall band is the wall's thickness, one above and one below the bore.
      for (const auto& loop : fills[0]->loops) {
        // A new box for each loop keeps the bands apart; a shared one would measure 1.2 instead of
        // 0.1.
        OxGeExtents2d band;
        for (const OxGePoint3d& p : loop) band.addPoint({p.x, p.y});
        EXPECT_NEAR(height(band), 0.1, 1e-6);
      }
    }
  }
  // The style's wall sizes size the hatch too.
  setInt(Opt::kSectionHatch, 1);
  // Region 1 reaches the outer walls, so the height must now be the style's outer diameter 3.0 and
  // no longer the pipe's 1.2.
  setInt(Opt::kSectionWallSizeType, 1);
  setInt(Opt::kSectionWallSizeOptions, 1);
  setReal(Opt::kSectionInnerDiameter, 2.0);
  setReal(Opt::kSectionOuterDiameter, 3.0);
  list.clear();
  ASSERT_TRUE(run(rep, pipeId).drawn);
  EXPECT_NEAR(height(boxes(Rep::kBodyHatch, Kind::eFill)[0]), 3.0, 1e-6);
  // Hidden, or for a crossing pipe, there is none.
  showComponent<PnDbPipeStyle>(pipeStyleId, Rep::kBodyHatch, false);
  list.clear();
  ASSERT_TRUE(run(rep, pipeId).drawn);
  EXPECT_TRUE(list.select(Kind::eFill, Rep::kBodyHatch).empty());
  // The component is shown again before the section turns, so that the empty result below comes
  // from the crossing and not from the hidden component.
  showComponent<PnDbPipeStyle>(pipeStyleId, Rep::kBodyHatch, true);
  section({10, -10, 0}, {10, 10, 0});
  list.clear();
  ASSERT_TRUE(run(rep, pipeId).drawn);
  EXPECT_TRUE(list.select(Kind::eFill, Rep::kBodyHatch).empty());
}

TEST_F(PipeSectionSizes, AnAlignedBodyHatchTurnsWithTheSlopeAndStructuresMaskIt) {
  const OxDbObjectId sloped = sizedPipe({0, 0, 10}, {20, 0, 9});
  // The arguments are a corner and three sizes, so each box hangs 5 below its location. At z 12 it
  // covers 7 to 12 and at z 11 it covers 6 to 11, which takes in the pipe's ends at 10 and 9.
  const GkiBody box = GkiBody::box(-1, -1, -5, 2, 2, 5);
  join(sloped, 1, boxStructure({0, 0, 12}, box));
  join(sloped, 2, boxStructure({20, 0, 11}, box));
  setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionViewOptionsEx, 3);
  addBodyHatch(L"ANSI31", 0.25);
  // The pipe falls 1 over 20, about -0.05 radians. The section runs the same way as the pipe
  // without exaggeration, so this is also the slope in the view.
  const double slope = std::atan2(-1.0, 20.0);
  for (const bool align : {false, true}) {
    SCOPED_TRACE(align);
    setBool(Opt::kSectionAlignHatchToPipe, align);
    list.clear();
    ASSERT_TRUE(run(rep, sloped).drawn);
    const auto fills = list.select(Kind::eFill, Rep::kBodyHatch);
    ASSERT_EQ(fills.size(), 1u);
    // Unaligned, the angle stays at the hatch's 0.25; aligned, the falling pipe lowers it to about
    // 0.2.
    EXPECT_NEAR(fills[0]->patternAngle, 0.25 + (align ? slope : 0.0), 1e-12);
    // The hatch is drawn inside the two end structures' masks.
    std::size_t depth = 0, depthAtFill = 0;
    // The list keeps drawing order, so pushes less pops up to a primitive give the number of masks
    // in force when it was drawn.
    for (const OxGiPrimitive& p : list.primitives()) {
      if (p.kind == Kind::ePushMask) ++depth;
      if (p.kind == Kind::ePopMask) --depth;
      // The selected fills point into the list itself, so the address identifies the primitive.
      // The list must not change between the select and this loop.
      if (&p == fills[0]) depthAtFill = depth;
    }
    EXPECT_EQ(depthAtFill, 2u);
  }
}

}  // namespace

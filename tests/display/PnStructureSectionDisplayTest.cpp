// Structures in section views: placement of the cut, symbol sizing, outlines, the three pictures, hatch, connected pipes, prepare.
#include <gtest/gtest.h>

#include "PnDispRepRecordSupport.h"
#include "PnSectionDisplayTestSupport.h"

#include <cmath>
#include <numbers>

#include "display/PnDbDispRepStructureCSV.h"
#include "display/PnDispRepTDataStructureCSV.h"
#include "display/PnSectionProfiles.h"
#include "ev/EvCurveSet.h"
#include "land/PnLandSectionServices.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbBlockTable.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbLine.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDisplayControl.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvStyleScale.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

namespace Opt = PnStructureStyleOption;
using Rep = PnDbDispRepStructureCSV;
using Record = PnDispRepTDataStructureCSV;
using Kind = OxGiPrimitive::Kind;

// Used where placements and scales are computed directly; most boxes taken from outlines are
// compared with a looser 1e-3.
constexpr double kTol = 1e-6;

// The box x 49–51, y −1–1, z 95–100 of a structure at (50, 0, 100).
const GkiBody kBox = GkiBody::box(-1, -1, -5, 2, 2, 5);

// A section drawing with one box structure. Tests choose the section and the style options, then
// either call single members of the representation with a hand-filled record (bind) or go through
// prepare and draw together (run), reading the result from the list of drawn primitives.
class StructureSection : public pntest::SectionDisplayDrawing {
protected:
  // The base class has to set up first, because boxStructure adds to the drawing it prepares.
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    structureId = boxStructure({50, 0, 100}, kBox);
  }
  // A record for the member calls, on the section stream, its structure open for read.
  struct Bound {
    // The record holds bare pointers into the two opened objects below, so it may be used only
    // while its Bound is alive.
    Record record;
    std::unique_ptr<PnOpenedObject<PnDbStructure>> structure;
    std::unique_ptr<PnOpenedObject<PnDbStructureStyle>> style;
  };
  // Fills by hand what the member calls read from a record. The section's start, end and unit
  // direction are copied from the stream, so section() must be called before bind, and a Bound
  // made earlier keeps the old segment. Without a section state those fields keep their defaults.
  // The style is the fixture's structure style, whichever structure is given.
  void bind(Bound& bound, const OxDbObjectId& id) {
    bound.structure = std::make_unique<PnOpenedObject<PnDbStructure>>(id, OxDb::kForRead);
    bound.style = std::make_unique<PnOpenedObject<PnDbStructureStyle>>(structureStyleId, OxDb::kForRead);
    bound.record.entity = bound.structure->get();
    bound.record.style = bound.style->get();
    bound.record.drawContext = &stream;
    const EvSectionDrawState* state = stream.sectionState();
    if (state != nullptr) {
      bound.record.sectionStartPlan = {state->segmentStart.x, state->segmentStart.y};
      bound.record.sectionEndPlan = {state->segmentEnd.x, state->segmentEnd.y};
      bound.record.sectionDirection = (state->segmentEnd - state->segmentStart).normal();
    }
  }
  // A block of the entities (owned by the block once appended).
  OxDbObjectId blockOf(const std::wstring& name, std::vector<OxDbEntity*> entities) {
    OxDbBlockTable* table = nullptr;
    EXPECT_EQ(oxdbOpenObject(table, db.blockTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* block = new OxDbBlockTableRecord;
    block->setName(name);
    OxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Oxad::eOk);
    table->close();
    // Each entity is closed right after its append and the block last, so nothing made here is
    // still open for write when a test measures or draws the block.
    for (OxDbEntity* entity : entities) {
      EXPECT_EQ(block->appendOxDbEntity(entity), Oxad::eOk);
      entity->close();
    }
    block->close();
    return id;
  }
  // The symbol block: 4.0 wide and 0.5 high.
  OxDbObjectId symbolBlock() { return pntest::addBlock(db, L"Symbol", {{GkiBody::box(0, 0, 0, 4.0, 0.5, 0.1)}}); }
  // The style is open for write only inside this function, so a later bind can open it for read. A
  // failed ASSERT leaves just this function; the calling test carries on.
  void useSymbol(const OxDbObjectId& block) {
    PnOpenedObject<PnDbStructureStyle> style(structureStyleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, Opt::kSectionSymbolBlockId, block));
  }
  // In the tests below, 0 and 3 give the part outline, 1 the symbol block and 2 the solid's
  // outline; 4 is not accepted.
  void viewOption(std::int32_t option) {
    setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionViewOptionsEx, option);
  }

  // One representation serves a whole test and keeps the hidden-line outlines it has computed, so
  // a test that needs them computed anew must make its own.
  Rep rep;
  OxDbObjectId structureId;
};

// One section segment in plan and whether the structure should be placed on it.
struct PlacementCase {
  const char* name;
  OxGePoint3d from, to;
  bool placed;
};

// The diagonal runs from the box corner (49, -1, 95) to (51, 1, 100). A segment along x = 50 meets
// it at (50, 0), halfway up at z 97.5, and 10 from the segment's start in either direction.
// Touching the box is not enough: the third case ends at y -0.5 inside the box, short of the
// diagonal.
TEST_F(StructureSection, PlacementNeedsTheSectionRectangleToMeetTheBodyBoxDiagonal) {
  const double r = 0.5 / std::sqrt(2.0);
  const double s = 10.0 / std::sqrt(2.0);
  const PlacementCase cases[] = {
      {"segment through the box", {50, -10, 0}, {50, 10, 0}, true},
      {"segment reversed", {50, 10, 0}, {50, -10, 0}, true},
      {"segment cuts the box but ends before the diagonal", {50, -10, 0}, {50, -0.5, 0}, false},
      {"line parallel to the diagonal's plan direction beside it", {50 - r - s, r - s, 0}, {50 - r + s, r + s, 0},
       false},
  };
  for (const PlacementCase& c : cases) {
    section(c.from, c.to);
    // A new Bound for each case, because bind copies the segment that section() has just set.
    Bound bound;
    bind(bound, structureId);
    OxGePoint3d point;
    double d = -1.0;
    EXPECT_EQ(rep.getSectionPlacement(bound.record, point, d), c.placed) << c.name;
    // Point and distance are checked only for a placed structure.
    if (!c.placed) continue;
    EXPECT_TRUE(point.isEqualTo({50, 0, 97.5}, OxGeTol(kTol, kTol))) << c.name << " " << point.x << " " << point.z;
    EXPECT_NEAR(d, 10.0, kTol) << c.name;
  }
  section({50, -10, 0}, {50, 10, 0});
  // With the location at z 100200 the box spans 100195 to 100200, wholly above the limit. The
  // second structure has the usual location but no body block, and gets its style by a separate
  // call.
  const OxDbObjectId high = boxStructure({50, 0, 100200}, kBox);
  const OxDbObjectId bare = addStructure({50, 0, 100}, 0.0, 100.0, 95.0);
  styleStructure(bare);
  for (const OxDbObjectId& id : {high, bare}) {
    Bound bound;
    bind(bound, id);
    OxGePoint3d point;
    double d = 0.0;
    EXPECT_FALSE(rep.getSectionPlacement(bound.record, point, d)) << "above 100000 or without body block";
  }
  // Unplaced structures draw nothing and say they drew.
  section({50, -10, 0}, {50, -0.5, 0});
  // The segment is the third case above. Prepare still answers 0, so a failed placement does not
  // count as hidden; it shows only in the empty list.
  const Run unplaced = run(rep, structureId);
  EXPECT_EQ(unplaced.prepared, 0);
  EXPECT_TRUE(unplaced.drawn);
  EXPECT_TRUE(list.empty());
}

// One size option with sizes and percentages both filled in, so that a scale taken from the wrong
// pair would differ from the expected one.
struct ScaleCase {
  const char* name;
  std::int32_t option;
  double sx, sy, xPercent, yPercent;
  OxGeVector3d expected;
};

// Size option 0 gives the symbol's size on paper: the structure's drawing-scale factor
// (drawing scale times the unit factor) brings it into the drawing, not the bare drawing
// scale, which in a 1:500 drawing in metres would make the symbol 1000 times too large.
TEST_F(StructureSection, SymbolScaleAtTheDrawingScaleUsesTheStructuresDrawingScaleFactor) {
  useSymbol(symbolBlock());
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeOptions, 0);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeX, 8.0);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeY, 2.0);
  ASSERT_TRUE(PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters));
  ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                          PnvDrawingSettings::kDrawingScale, 500.0));
  section({50, -10, 0}, {50, 10, 0});
  Bound bound;
  bind(bound, structureId);
  // The factor is checked by itself first: 500 times 0.001 is 0.5. A wrong unit or drawing scale
  // then fails here and is not mistaken for an error in computeSymbolScale.
  const double k = PnvStyleScale::getEntityDrawingScale(bound.record.entity, 0);
  ASSERT_NEAR(k, 0.5, 1e-12) << "500 drawing metres per metre of paper, sizes in paper millimetres";
  ASSERT_EQ(rep.computeSymbolScale(bound.record), 0);
  // The block is 4.0 wide and 0.5 high.
  EXPECT_NEAR(bound.record.symbolScale.x, 0.5 * 8.0 / 4.0, kTol);
  // In numbers, x is 0.5 * 8 / 4 = 1 and y is 0.5 * 2 / 0.5 = 2; z is not sized and stays 1.
  EXPECT_NEAR(bound.record.symbolScale.y, 0.5 * 2.0 / 0.5, kTol);
  EXPECT_NEAR(bound.record.symbolScale.z, 1.0, kTol);
}

TEST_F(StructureSection, SymbolScaleFollowsTheSizeOptions) {
  useSymbol(symbolBlock());
  stream.setViewHeight(200.0);
  // These three factors stay set for the whole table but may show only in the fixed scale case; z
  // in particular is 1 in every other case.
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSymbolBlockXScale, 1.5);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSymbolBlockYScale, 2.5);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSymbolBlockZScale, 3.5);
  // The block measures 4.0 by 0.5. Absolute: 2 / 4 = 0.5 and 1 / 0.5 = 2. Relative to a view 200
  // high: 0.02 * 200 = 4 over 4 is 1, and 0.01 * 200 = 2 over 0.5 is 4.
  const ScaleCase cases[] = {
      {"absolute size", 2, 2.0, 1.0, 0.5, 0.5, {0.5, 2.0, 1.0}},
      {"relative to the view", 3, 3.0, 3.0, 0.02, 0.01, {1.0, 4.0, 1.0}},
      {"fixed scale", 1, 3.0, 3.0, 0.5, 0.5, {1.5, 2.5, 3.5}},
      {"unknown option keeps the scale", 5, 3.0, 3.0, 0.5, 0.5, {1.0, 1.0, 1.0}},
  };
  section({50, -10, 0}, {50, 10, 0});
  for (const ScaleCase& c : cases) {
    // Every case writes all five values, so none depends on what the case before left in the
    // style.
    setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeOptions, c.option);
    setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeX, c.sx);
    setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeY, c.sy);
    setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeXPercent, c.xPercent);
    setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeYPercent, c.yPercent);
    Bound bound;
    bind(bound, structureId);
    ASSERT_EQ(rep.computeSymbolScale(bound.record), 0) << c.name;
    EXPECT_TRUE(bound.record.symbolScale.isEqualTo(c.expected))
        << c.name << ": " << bound.record.symbolScale.x << " " << bound.record.symbolScale.y << " "
        << bound.record.symbolScale.z;
    EXPECT_FALSE(bound.record.symbolBlock.isNull());
  }

  // A flat block counts as 1.0 high.
  useSymbol(blockOf(L"Flat", {new OxDbLine({0, 0, 0}, {4, 0, 0})}));
  // The line is 4 wide and 0 high. With the height taken as 1.0, y is 1 / 1 = 1 and there is no
  // division by zero; x is 2 / 4 = 0.5 as before.
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeOptions, 2);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeX, 2.0);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeY, 1.0);
  {
    Bound bound;
    bind(bound, structureId);
    ASSERT_EQ(rep.computeSymbolScale(bound.record), 0);
    EXPECT_TRUE(bound.record.symbolScale.isEqualTo({0.5, 1.0, 1.0})) << bound.record.symbolScale.y;
  }

  // Insertion at the sump: the insertion point takes the sump's section y.
  section({50, -10, 0}, {50, 10, 0}, 2.0);
  // The sump lies at 92 and the section is drawn with a vertical factor of 2, so the insertion y
  // is 92 * 2 = 184; the location would give 200.
  const OxDbObjectId deep = boxStructure({50, 0, 100}, kBox, 0.0, 92.0);
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionBlockInsertLocation, 1);
  {
    Bound bound;
    bind(bound, deep);
    // Set by hand because no placement is computed here; it shows that the insertion x is taken
    // from the record.
    bound.record.sectionX = 7.0;
    ASSERT_EQ(rep.computeSymbolScale(bound.record), 0);
    EXPECT_TRUE(bound.record.insertionPoint.isEqualTo({7.0, 184.0, 0.0})) << bound.record.insertionPoint.y;
  }

  // Without style, draw context or structure nothing is sized.
  Bound bound;
  bind(bound, structureId);
  // Each pass leaves out exactly one of the three pointers, and any one of them missing is enough
  // for the answer 3.
  for (int missing = 0; missing < 3; ++missing) {
    Record record = {};
    record.style = missing == 0 ? nullptr : bound.record.style;
    record.drawContext = missing == 1 ? nullptr : &stream;
    record.entity = missing == 2 ? nullptr : bound.record.entity;
    EXPECT_EQ(rep.computeSymbolScale(record), 3) << missing;
  }
}

TEST_F(StructureSection, OutlinesArePlacedByTheViewOption) {
  section({50, -10, 0}, {50, 10, 0});
  // Builds the outline for one view option and hands it to the caller. The record carries no
  // section position, so buildSectionOutline has to find the placement itself. The Bound closes on
  // return, which lets the next call write the style again.
  const auto outlineOf = [&](std::int32_t option, int expectedStatus) {
    viewOption(option);
    Bound bound;
    bind(bound, structureId);
    std::unique_ptr<EvPlanOutline> outline;
    EXPECT_EQ(rep.buildSectionOutline(bound.record, bound.record.entity, bound.record.style, &stream, outline),
              expectedStatus)
        << option;
    return outline;
  };
  // A failed ASSERT for a null outline leaves only this lambda, so the checks for the other
  // options still run.
  const auto expectBox = [](const EvPlanOutline* outline, double x0, double y0, double x1, double y1,
                            const char* what) {
    ASSERT_NE(outline, nullptr) << what;
    const OxGeExtents2d box = PnSectionProfiles::extentsOf(*outline);
    EXPECT_NEAR(box.minPoint().x, x0, 1e-3) << what;
    EXPECT_NEAR(box.minPoint().y, y0, 1e-3) << what;
    EXPECT_NEAR(box.maxPoint().x, x1, 1e-3) << what;
    EXPECT_NEAR(box.maxPoint().y, y1, 1e-3) << what;
  };
  // The part outline: centred on d = 10, its top at the location's section y.
  for (const std::int32_t option : {0, 3}) {
    const auto outline = outlineOf(option, 0);
    expectBox(outline.get(), 9, 95, 11, 100, "part outline");
  }
  // The solid's hidden-line outline stands where the solid stands.
  expectBox(outlineOf(2, 0).get(), 9, 95, 11, 100, "solid outline");
  // The symbol block's outline is moved by (d, section y of the location).
  useSymbol(symbolBlock());
  // Sizes 2 by 1 turn the 4.0 by 0.5 block into a symbol 2 wide and 1 high. Its lower left corner
  // is the block's origin, so it spans 10 to 12 from d and 100 to 101 from the location.
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeOptions, 2);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeX, 2.0);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeY, 1.0);
  expectBox(outlineOf(1, 0).get(), 10, 100, 12, 101, "symbol at the location");
  // The same symbol now stands on the sump at 95, hence 95 to 96; x does not change.
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionBlockInsertLocation, 1);
  expectBox(outlineOf(1, 0).get(), 10, 95, 12, 96, "symbol at the sump");
  // Another option answers 3 and leaves the part outline unplaced.
  expectBox(outlineOf(4, 3).get(), -1, -5, 1, 0, "unplaced");

  // A failing hidden-line outline leaves none behind.
  auto& slot = pnPartModelSlots().getSolidHiddenLineEdges;
  // The slot is shared by the whole program, so the saved function must go back before the test
  // ends. A failing ASSERT in between would skip that and leave the stub in place for later tests.
  const auto saved = slot;
  slot = [](const OxDbModelerEntity&, EvCurveSet&, std::int16_t, const OxGeVector3d&) {
    return Oxad::eInvalidInput;
  };
  // The fixture's representation already holds the outline of this definition and direction from
  // the option 2 call above and would not need the slot; a new one has to call it.
  Rep fresh;
  viewOption(2);
  Bound bound;
  bind(bound, structureId);
  std::unique_ptr<EvPlanOutline> outline;
  EXPECT_EQ(fresh.buildSectionOutline(bound.record, bound.record.entity, bound.record.style, &stream, outline), 3);
  EXPECT_EQ(outline, nullptr);
  slot = saved;
}

TEST_F(StructureSection, SolidOutlinesAreComputedOncePerDefinitionAndDirection) {
  viewOption(2);
  section({50, -10, 0}, {50, 10, 0});
  // The lambda reads the part definition of the first structure and closes it again before
  // addStructure runs, so both structures share one definition.
  const OxDbObjectId twin = addStructure({60, 0, 100}, 0.0, 100.0, 95.0, [&] {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    return structure->getPartDefId();
  }());
  styleStructure(twin);
  // The first structure is asked for twice and the twin once. The outlines themselves are dropped;
  // only the number of computations matters.
  for (const OxDbObjectId& id : {structureId, structureId, twin}) {
    Bound bound;
    bind(bound, id);
    std::unique_ptr<EvPlanOutline> outline;
    rep.buildSectionOutline(bound.record, bound.record.entity, bound.record.style, &stream, outline);
  }
  EXPECT_EQ(rep.hiddenLineOutlineCount(), 1) << "one definition, one direction";
  // The structure and its definition stay the same and only the direction turns from y to x, so
  // the stored outline no longer fits and a second one is computed.
  section({40, 0, 0}, {70, 0, 0});
  Bound bound;
  bind(bound, structureId);
  std::unique_ptr<EvPlanOutline> outline;
  rep.buildSectionOutline(bound.record, bound.record.entity, bound.record.style, &stream, outline);
  EXPECT_EQ(rep.hiddenLineOutlineCount(), 2) << "another section direction";
}

// The width is the expected extent of the drawn picture along the section.
struct PictureCase {
  const char* name;
  double rotation;
  OxGePoint3d from, to;
  double width;
};

// The body is 4 long in x and 2 in y. A section along x shows the 4; turning the structure by 90
// degrees, or running the section along y, shows the 2. In each case the location lies 10 from the
// section's start, so the picture is centred at 10.
TEST_F(StructureSection, TheSolidPictureIsTurnedByRotationAndSectionDirection) {
  viewOption(2);
  const PictureCase cases[] = {
      {"section along x", 0.0, {40, 0, 0}, {60, 0, 0}, 4.0},
      {"turned structure", std::numbers::pi / 2, {40, 0, 0}, {60, 0, 0}, 2.0},
      {"section along y", 0.0, {50, -10, 0}, {50, 10, 0}, 2.0},
  };
  for (const PictureCase& c : cases) {
    // The list collects what every run draws, so it is emptied before each case; otherwise the
    // count of one picture below would fail from the second case on.
    list.clear();
    const OxDbObjectId id = boxStructure({50, 0, 100}, GkiBody::box(-2, -1, -5, 4, 2, 5), c.rotation);
    section(c.from, c.to);
    EXPECT_TRUE(run(rep, id).drawn) << c.name;
    const auto drawn = boxes(Rep::kPicture);
    // Stops the test before drawn[0] is read from an empty result.
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_NEAR(width(drawn[0]), c.width, kTol) << c.name;
    EXPECT_NEAR(drawn[0].center().x, 10.0, kTol) << c.name;
    EXPECT_NEAR(drawn[0].maxPoint().y, 100.0, kTol) << c.name << ": the body hangs from the location";
    EXPECT_NEAR(height(drawn[0]), 5.0, kTol) << c.name;
  }
}

TEST_F(StructureSection, PicturesAndTheirHatchByViewOption) {
  section({50, -10, 0}, {50, 10, 0});
  showComponent<PnDbStructureStyle>(structureStyleId, Rep::kHatch, true);
  // Block and sizes are set for all cases but are used only by option 1.
  useSymbol(symbolBlock());
  setStyleInt<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeOptions, 2);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeX, 2.0);
  setStyleReal<PnDbStructureStyle>(structureStyleId, Opt::kSectionSizeY, 1.0);
  {
    PnOpenedObject<PnDbStructureStyle> style(structureStyleId, OxDb::kForWrite);
    // The colour is set on the style's picture component and looked for later on the drawn
    // polyline, which proves that the component's settings reach the primitives.
    style->getDisplayComponent(Rep::kPicture, PnDbStyle::kSectionView)->setColorIndex(3);
  }
  // The boxes are those of the outline test above: part and solid at 9 to 11 by 95 to 100, the
  // symbol at 10 to 12 by 100 to 101. The picture is thus drawn where buildSectionOutline places
  // the outline.
  struct Case {
    std::int32_t option;
    double x0, y0, x1, y1;  // the picture's box
  } cases[] = {{0, 9, 95, 11, 100}, {3, 9, 95, 11, 100}, {1, 10, 100, 12, 101}, {2, 9, 95, 11, 100}};
  for (const Case& c : cases) {
    list.clear();
    viewOption(c.option);
    ASSERT_TRUE(run(rep, structureId).drawn) << c.option;
    const auto picture = boxes(Rep::kPicture);
    ASSERT_EQ(picture.size(), 1u) << c.option;
    EXPECT_NEAR(picture[0].minPoint().x, c.x0, 1e-3) << c.option;
    EXPECT_NEAR(picture[0].minPoint().y, c.y0, 1e-3) << c.option;
    EXPECT_NEAR(picture[0].maxPoint().x, c.x1, 1e-3) << c.option;
    EXPECT_NEAR(picture[0].maxPoint().y, c.y1, 1e-3) << c.option;
    EXPECT_EQ(list.select(Kind::ePolyline, Rep::kPicture)[0]->traits.color.colorIndex(), 3) << c.option;
    // The hatch fills the outline, its pattern starting at the outline's centre.
    const auto hatches = list.select(Kind::eFill, Rep::kHatch);
    ASSERT_EQ(hatches.size(), 1u) << c.option;
    EXPECT_EQ(hatches[0]->pattern, PnSectionProfiles::kHatchPattern);
    // For the part outline, for example, the centre and so the pattern's origin is (10, 97.5).
    const OxGeExtents2d hatchBox = boxes(Rep::kHatch, Kind::eFill)[0];
    EXPECT_NEAR(hatches[0]->hatchOrigin.x, hatchBox.center().x, 1e-9) << c.option;
    EXPECT_NEAR(hatches[0]->hatchOrigin.y, hatchBox.center().y, 1e-9) << c.option;
    EXPECT_NEAR(hatchBox.maxPoint().y, c.y1, 1e-3) << c.option;
  }
  // A hidden picture component draws no picture; the hatch is still drawn.
  list.clear();
  viewOption(0);
  showComponent<PnDbStructureStyle>(structureStyleId, Rep::kPicture, false);
  ASSERT_TRUE(run(rep, structureId).drawn);
  EXPECT_TRUE(list.select(Kind::ePolyline, Rep::kPicture).empty());
  EXPECT_EQ(list.select(Kind::eFill, Rep::kHatch).size(), 1u);
}

TEST_F(StructureSection, ConnectedPipesWithoutTheirOwnCutAreDrawnAtTheCrown) {
  section({50, -10, 0}, {50, 10, 0});
  // The pipe starts at the structure and runs away along x, so the section along x = 50 meets it
  // just at its start.
  const OxDbObjectId pipe = sizedPipe({50, 0, 97}, {70, 0, 96});
  join(pipe, 1, structureId);
  showComponent<PnDbStructureStyle>(structureStyleId, Rep::kConnectedPipes, true);
  // With the picture off, the connected pipes are what is left to look for in the list.
  showComponent<PnDbStructureStyle>(structureStyleId, Rep::kPicture, false);
  ASSERT_TRUE(run(rep, structureId).drawn);
  EXPECT_TRUE(list.select(Kind::ePolyline, Rep::kConnectedPipes).empty()) << "the pipe draws its own cut";

  // Component 6 is the pipe's own cut in this view. Once it is hidden, the structure draws the
  // pipe in its place.
  showComponent<PnDbPipeStyle>(pipeStyleId, 6, false);
  list.clear();
  ASSERT_TRUE(run(rep, structureId).drawn);
  const auto drawn = boxes(Rep::kConnectedPipes);
  ASSERT_EQ(drawn.size(), 1u);
  double crown = 0.0;
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    PnAttribute attribute(PnPipeAttributeId::kStartCrownElevation);
    // getAttribute answers 0 when it fails, and crown would then stay 0.
    ASSERT_NE(opened->getAttribute(attribute, nullptr), 0);
    crown = attribute.realValue();
  }
  // The pipe starts at z 97 and is 1.0 wide, so its crown lies 0.5 higher at 97.5. The drawn shape
  // reaches up to that height and is centred at 10, the structure's distance along the section.
  EXPECT_NEAR(crown, 97.5, 1e-6);
  EXPECT_NEAR(drawn[0].center().x, 10.0, 1e-6);
  EXPECT_NEAR(drawn[0].maxPoint().y, crown, 1e-6);
  EXPECT_NEAR(width(drawn[0]), 1.0, 1e-3);
}

TEST_F(StructureSection, PrepareGatesAndDrawAnswers) {
  // No section view drawn: 2. A pipe is no structure: 3, the entity cleared.
  const Run outside = run(rep, structureId);
  EXPECT_EQ(outside.prepared, Rep::kPrepareHidden);
  section({50, -10, 0}, {50, 10, 0});
  const OxDbObjectId pipe = sizedPipe({50, 0, 97}, {70, 0, 96});
  {
    PnOpenedObject<OxDbEntity> entity(pipe, OxDb::kForRead);
    stream.setEntity(entity.get());
    Record record;
    // A pointer that is not null but points to no structure. It must not be followed; it is there
    // so that the null check below proves that prepareDraw cleared it.
    record.entity = reinterpret_cast<const PnDbStructure*>(&record);
    EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareNothing);
    EXPECT_EQ(record.entity, nullptr);
    EXPECT_FALSE(rep.draw(stream, record)) << "no structure";
    // The stream lets go of the entity before the opened object closes at the end of the block.
    stream.setEntity(nullptr);
  }
  EXPECT_EQ(run(rep, structureId).prepared, 0);

  // A network that does not open lets the structure through; a hidden network does not.
  {
    // The id is valid but belongs to a pipe style, so opening it as a network fails. That counts
    // as no network and not as a hidden one.
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->setNetworkId(pipeStyleId), Oxad::eOk);
  }
  EXPECT_EQ(run(rep, structureId).prepared, 0) << "an id that opens as no network";
  OxDbObjectId networkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
  {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->setNetworkId(networkId), Oxad::eOk);
  }
  // Both settings are static and outlive this test, so they are set back right after the check.
  // Only an EXPECT stands in between, so the reset is reached even when it fails.
  PnvDisplayControl::setDisplayTest(true);
  PnvDisplayControl::setLinkVerdict(false);
  EXPECT_EQ(run(rep, structureId).prepared, Rep::kPrepareHidden);
  PnvDisplayControl::setDisplayTest(false);
  PnvDisplayControl::setLinkVerdict(true);

  // A style that does not open: draw answers false.
  const OxDbObjectId unstyled = boxStructure({50, 0, 100}, kBox);
  {
    PnOpenedObject<PnDbStructure> structure(unstyled, OxDb::kForWrite);
    // Again an id of the wrong class, here as the style. Prepare does not notice and answers 0;
    // draw answers false, unlike an unplaced structure, for which it answers true.
    ASSERT_EQ(structure->setStyleId(pipeStyleId), Oxad::eOk);
  }
  const Run noStyle = run(rep, unstyled);
  EXPECT_EQ(noStyle.prepared, 0);
  EXPECT_FALSE(noStyle.drawn);

  // Visibility in the view: no entity is visible, a hidden one is not.
  EXPECT_TRUE(Rep::isVisibleInView(stream, nullptr));
  // The list of hidden entities is filled before section() sets the view again. Only the first
  // structure is in it, so the other one at the same place stays visible.
  hidden = {structureId};
  section({50, -10, 0}, {50, 10, 0});
  PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  EXPECT_FALSE(Rep::isVisibleInView(stream, structure.get()));
  PnOpenedObject<PnDbStructure> other(unstyled, OxDb::kForRead);
  EXPECT_TRUE(Rep::isVisibleInView(stream, other.get()));
}

TEST_F(StructureSection, NullStructuresShowAgainWhenTheirPipesStopHidingThem) {
  section({50, -10, 0}, {50, 10, 0});
  // The last argument makes this a null structure, which is asserted below before anything is
  // drawn.
  const OxDbObjectId null = boxStructure({50, 0, 100}, kBox, 0.0, 95.0, L"Struct_Null");
  const OxDbObjectId pipe = sizedPipe({50, 0, 97}, {70, 0, 96});
  join(pipe, 1, null);
  // Writes the option on the pipe style, not on the structure's: a null structure is hidden on the
  // word of the pipes joined to it. The style closes on return, before the next prepareDraw.
  const auto hide = [&](bool value) {
    PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForWrite);
    PnAttribute attribute(Rep::kHideNullStructureOption);
    attribute.setBoolValue(value);
    ASSERT_NE(style->setAttribute(attribute, nullptr), 0);
  };
  PnOpenedObject<PnDbStructure> structure(null, OxDb::kForRead);
  ASSERT_TRUE(structure->isNullStructure());
  stream.setEntity(structure.get());
  // One record goes through all three passes, so the last one shows that prepareDraw takes back
  // the suppression it set before.
  Record record;
  EXPECT_EQ(rep.prepareDraw(stream, record), 0) << "no pipe style asks";
  rep.finishDraw(stream, record);
  hide(true);
  EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareHidden);
  EXPECT_TRUE(record.suppressed);
  // Like an unplaced structure, a suppressed one counts as drawn although the list stays empty.
  EXPECT_TRUE(rep.draw(stream, record));
  EXPECT_TRUE(list.empty()) << "a hidden null structure draws nothing";
  hide(false);
  EXPECT_EQ(rep.prepareDraw(stream, record), 0);
  EXPECT_FALSE(record.suppressed) << "the same record draws again";
  EXPECT_TRUE(rep.draw(stream, record));
  EXPECT_FALSE(list.empty());
  rep.finishDraw(stream, record);
  stream.setEntity(nullptr);
}

TEST(PnDbDispRepStructureCSV, KeepsItsFileNameAndRefusesOtherRecordVersions) {
  EXPECT_EQ(PnDbDispRepStructureCSV::desc()->dxfName(), L"PN_DISP_REP_STRUCTURE_CSV");
  OxDbDatabase db;
  expectOtherVersionsRefused<Rep>(db);
  // The record is written into this filer and read back from the same one, with the test's
  // database set on it.
  OxDbMemoryFiler current(OxDb::kFileFiler);
  current.setDatabase(&db);
  writeDispRepRecord<Rep>(current, 127);
  // The object is never added to a database, so the test owns it and deletes it itself.
  auto* read = new Rep;
  EXPECT_EQ(read->dwgInFields(&current), Oxad::eOk) << "the oldest version read";
  delete read;
}

}  // namespace

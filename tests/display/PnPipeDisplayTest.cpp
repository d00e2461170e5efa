// Pipes and structures drawn in plan and model: prepare, plan sizes, record filing, walls and end lines, the SVG picture.
#include <gtest/gtest.h>

#include "PnDispRepRecordSupport.h"
#include "PnPipeDisplayFixture.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDbDispRepStructure.h"
#include "display/PnDispRepTDataPipe.h"
#include "display/PnDisplayDriver.h"
#include "display/PnStructurePlanProfiles.h"
#include "ev/EvStreamOxad.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDxfBagFiler.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEditor.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGiDisplayList.h"
#include "ox/OxGiSvgWriter.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartsTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnvDisplayControl.h"
#include "pnv/PnvVersionReports.h"
#include "ox/OxDbLayerTable.h"
#include "ox/OxDbLayerTableRecord.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnPipeStyleOption;
using Rep = PnDbDispRepPipe;
using Kind = OxGiPrimitive::Kind;

TEST_F(PipeDisplay, PrepareAnswersByPipeStyleAndNetwork) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  PnDispRepTDataPipe record;
  record.entity = reinterpret_cast<const PnDbPipe*>(&record);  // stale: prepare must clear it
  // The stream has no entity yet, so there is nothing to prepare.
  EXPECT_EQ(rep->prepareDraw(stream, record), Rep::kPrepareNothing);
  EXPECT_EQ(record.entity, nullptr);
  EXPECT_FALSE(rep->draw(stream, record)) << "no entity, nothing drawn";

  PnDispRepTDataPipe unstyled;
  // The empty braces are a null style id, so this pipe has a place in the drawing but no style,
  // and prepare gives up on it.
  EXPECT_EQ(prepare(stream, unstyled, addPipe({0, 0, 0}, {5, 0, 0}, {})), Rep::kPrepareNothing);
  EXPECT_EQ(unstyled.style, nullptr);

  PnDispRepTDataPipe styled;
  EXPECT_EQ(prepare(stream, styled, pipeId), Rep::kPrepareDraw);
  EXPECT_NE(styled.style, nullptr);
  rep->finishDraw(stream, styled);
  EXPECT_EQ(styled.style, nullptr) << "finish closes the style";

  // A marked network whose display test refuses hides its pipes.
  OxDbObjectId networkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
  {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    // Only a marked network follows the verdict set below, so without this line the pipe would
    // still be drawn. The block closes the network and the pipe again before prepare opens the
    // pipe for reading.
    PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->setNetworkId(networkId), Oxad::eOk);
  }
  PnvDisplayControl::setDisplayTest(true);
  PnvDisplayControl::setLinkVerdict(false);
  PnDispRepTDataPipe hidden;
  EXPECT_EQ(prepare(stream, hidden, pipeId), Rep::kPrepareHidden);
  // A hidden pipe is finished like a drawn one, so that nothing the record may hold stays open.
  rep->finishDraw(stream, hidden);
  // These switches are static, so they are put back for the tests that follow.
  PnvDisplayControl::setDisplayTest(false);
  PnvDisplayControl::setLinkVerdict(true);
}

TEST_F(PipeDisplay, ObjectViewingCommandsDrawTopViewsAsModel) {
  EvStreamOxad stream;
  // A new stream starts with a view that counts as plan.
  EXPECT_TRUE(Rep::isPlanDrawing(stream));
  stream.setViewDirection(-OxGeVector3d::kZAxis);
  EXPECT_TRUE(Rep::isPlanDrawing(stream)) << "bottom views are plan views";
  stream.setViewDirection(OxGeVector3d(1, 1, 1));
  EXPECT_FALSE(Rep::isPlanDrawing(stream));
  // The view goes back to straight down first, so that the running command is the only thing left
  // that can turn the answer to false.
  stream.setViewDirection(OxGeVector3d::kZAxis);
  oxedEditor()->commandWillStart(L"3DORBIT");
  EXPECT_FALSE(Rep::isPlanDrawing(stream));
  // Only the body is a model component: walls and end lines stay undrawn.
  OxGiDisplayList list;
  stream.setDisplayList(&list);
  {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    EXPECT_TRUE(PnDisplayDriver::drawEntity(stream, *pipe));
  }
  // The editor is shared by all tests, and a command left running would make their top views count
  // as model drawings too.
  oxedEditor()->commandEnded(L"3DORBIT");
  // The list was filled while the command ran, so it can be checked after the command has ended.
  EXPECT_TRUE(list.select(Kind::ePolyline).empty());
}

// Offsets in the record before the style is read: inner ±0.4, outer +0.8/−0.2.
struct SizeCase {
  // Printed with each failed check, since all cases run through one loop.
  const char* name;
  std::int32_t wallType, wallOptions, endType, endOptions;
  // The sizes are full diameters or lengths and the percents are fractions of the view height.
  // Each expected offset is measured from the pipe's axis, so an even split halves the size.
  double a, b, c, innerPercent, outerPercent, endPercent;
  // The inner offsets are always even, so one value serves for both signs. The outer and end
  // offsets may differ from side to side and are given separately.
  double inner, outerPositive, outerNegative, endPositive, endNegative;
};

// Each case writes the style options, computes the sizes from the same starting offsets and
// compares the result. Style sizes are halved: 1.2 gives ±0.6. An end line of 2.0 over outer
// offsets of 0.8 and -0.2 is split 0.8 to 0.2, which gives 1.6 and -0.4. When both outer offsets
// are zero there is no ratio to use, and 2.0 becomes ±1.0.
TEST_F(PipeDisplay, PlanSizesFollowTheSizeOptions) {
  const SizeCase cases[] = {
      {"pipe's own walls", 0, 1, 1, 1, 0.8, 1.2, 2.0, 0, 0, 0, 0.4, 0.8, -0.2, 0.8, -0.2},
      {"style sizes", 1, 1, 1, 1, 0.8, 1.2, 2.0, 0, 0, 0, 0.4, 0.6, -0.6, 0.6, -0.6},
      {"view percents", 1, 2, 1, 1, 0, 0, 0, 0.02, 0.02, 0, 0.5, 0.5, -0.5, 0.5, -0.5},
      {"end line split by the outer offsets", 0, 1, 2, 1, 0, 0, 2.0, 0, 0, 0, 0.4, 0.8, -0.2, 1.6, -0.4},
      {"end line by view percent, even", 0, 1, 2, 2, 0, 0, 0, 0, 0, 0.04, 0.4, 0.8, -0.2, 1.0, -1.0},
      {"inner end extents", 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0.4, 0.8, -0.2, 0.4, -0.4},
      {"zero outer offsets split evenly", 1, 1, 2, 1, 0.8, 0.0, 2.0, 0, 0, 0, 0.4, 0.0, 0.0, 1.0, -1.0},
  };
  EvStreamOxad stream;
  // With this height a percent of 0.02 gives 50 x 0.02 = 1.0, drawn as ±0.5, and 0.04 gives 2.0,
  // drawn as ±1.0.
  stream.setViewHeight(50.0);
  for (const SizeCase& c : cases) {
    setInt(Opt::kPlanWallSizeType, c.wallType);
    setInt(Opt::kPlanWallSizeOptions, c.wallOptions);
    setInt(Opt::kPlanEndSizeType, c.endType);
    setInt(Opt::kPlanEndSizeOptions, c.endOptions);
    // Sizes of 0 are accepted here, unlike percents of 0: the helper asserts that the value was
    // taken.
    setReal(Opt::kPlanInnerDiameter, c.a);
    setReal(Opt::kPlanOuterDiameter, c.b);
    setReal(Opt::kPlanEndLineSize, c.c);
    // Percents of 0 are out of range; the cases that do not use them keep the last ones.
    if (c.innerPercent > 0) setReal(Opt::kPlanInnerDiameterPercent, c.innerPercent);
    if (c.outerPercent > 0) setReal(Opt::kPlanOuterDiameterPercent, c.outerPercent);
    if (c.endPercent > 0) setReal(Opt::kPlanEndLineSizePercent, c.endPercent);
    // The pipe and style are opened after the options are written and closed at the end of each
    // turn, so the next case can open the style for writing again.
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    PnDispRepTDataPipe record;
    record.entity = pipe.get();
    record.style = style.get();
    // The offsets are set by hand and prepare is not called, so every case starts from the same
    // known record.
    record.innerPositive = 0.4, record.innerNegative = -0.4;
    record.outerPositive = 0.8, record.outerNegative = -0.2;
    Rep::computePlanSizes(stream, record);
    record.style = nullptr;  // closed by its holder
    EXPECT_DOUBLE_EQ(record.innerPositive, c.inner) << c.name;
    EXPECT_DOUBLE_EQ(record.innerNegative, -c.inner) << c.name;
    EXPECT_DOUBLE_EQ(record.outerPositive, c.outerPositive) << c.name;
    EXPECT_DOUBLE_EQ(record.outerNegative, c.outerNegative) << c.name;
    // The uneven split divides and multiplies, so a tiny rounding error is allowed.
    EXPECT_NEAR(record.endPositive, c.endPositive, 1e-12) << c.name;
    EXPECT_NEAR(record.endNegative, c.endNegative, 1e-12) << c.name;
    // Dividing by the sum of two zero outer offsets would give no finite number, which the last
    // case would show here.
    EXPECT_TRUE(std::isfinite(record.endPositive)) << c.name;
  }
  // Without a part definition and with the pipe's own walls a new record keeps its defaults.
  setInt(Opt::kPlanWallSizeType, 0);
  setInt(Opt::kPlanEndSizeType, 1);
  PnDispRepTDataPipe fresh;
  EXPECT_EQ(prepare(stream, fresh, pipeId), Rep::kPrepareDraw);
  // These are the values a new record starts with, so prepare has changed neither of them.
  EXPECT_EQ(fresh.innerPositive, 1.0);
  EXPECT_EQ(fresh.outerPositive, 1.2);
  rep->finishDraw(stream, fresh);
}

TEST_F(PipeDisplay, WallsAndEndLinesOfALevelPipeInPlanAndTheirPicture) {
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
  PnDispRepTDataPipe record;
  record.entity = pipe.get();
  record.style = style.get();
  // The outer offsets differ from side to side, so a swapped sign or a mirrored wall would show up
  // in the y values below.
  record.innerPositive = 0.4, record.innerNegative = -0.4;
  record.outerPositive = 0.8, record.outerNegative = -0.2;
  record.endPositive = 1.0, record.endNegative = -1.0;
  // One bit is set beforehand to show that drawing adds its own bit and then restores the flags
  // exactly.
  stream.traits().drawFlags = 0x1;
  EXPECT_TRUE(rep->draw(stream, record));
  record.style = nullptr;
  EXPECT_EQ(stream.traits().drawFlags, 0x1u) << "the drawing bit is set only during the draw";
  const auto lines = list.select(Kind::ePolyline);
  // Two inner walls, two outer walls and two end lines are expected, in that order. The checks
  // below rely on it.
  ASSERT_EQ(lines.size(), 6u);
  // The pipe runs along the x axis at y = 0, so each wall's offset appears directly as its y,
  // positive side first.
  const double y[] = {0.4, -0.4, 0.8, -0.2};
  const int component[] = {1, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(lines[i]->points.size(), 2u);
    EXPECT_EQ(lines[i]->traits.component, component[i]) << i;
    // Each line keeps a copy of the traits it was drawn with, so the bit is still seen here after
    // the stream has dropped it.
    EXPECT_EQ(lines[i]->traits.drawFlags & Rep::kDrawingFlag, Rep::kDrawingFlag) << i;
    for (const OxGePoint3d& p : lines[i]->points) {
      EXPECT_NEAR(p.y, y[i], 1e-12) << i;
      EXPECT_NEAR(p.z, 10.0, 1e-12) << i;
    }
    EXPECT_NEAR(lines[i]->points[0].x, 0.0, 1e-12);
    EXPECT_NEAR(lines[i]->points[1].x, 20.0, 1e-12);
  }
  // Index 4 is the line across the start at x = 0 and index 5 the one across the end at x = 20.
  // Both run from the positive end offset to the negative one.
  for (int i = 4; i < 6; ++i) {
    EXPECT_EQ(lines[i]->traits.component, Rep::kEndLines);
    EXPECT_NEAR(lines[i]->points[0].x, i == 4 ? 0.0 : 20.0, 1e-12);
    EXPECT_NEAR(lines[i]->points[1].x, i == 4 ? 0.0 : 20.0, 1e-12);
    EXPECT_NEAR(lines[i]->points[0].y, 1.0, 1e-12);
    EXPECT_NEAR(lines[i]->points[1].y, -1.0, 1e-12);
  }
  // The picture: y up (written negated), the inner wall in component 1's colour.
  const std::string svg = OxGiSvgWriter::toSvg(list);
  // SVG's y axis points down, so the wall at y = 0.4 is written as -0.4. The search text holds the
  // whole start of the element, which ties the colour to this wall.
  const std::string wall = "<polyline points=\"0,-0.4 20,-0.4\" stroke=\"" +
                           OxGiSvgWriter::colorOf(componentColor(Rep::kInnerWalls)) + "\"";
  EXPECT_NE(svg.find(wall), std::string::npos) << svg;
}

TEST_F(PipeDisplay, ModelSpaceDrawsThroughTheConfiguredRepresentations) {
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  // The drawing holds one pipe, and the driver returns the number of entities drawn.
  EXPECT_EQ(PnDisplayDriver::drawModelSpace(db, stream), 1u);
  EXPECT_EQ(list.select(Kind::ePolyline, Rep::kEndLines).size(), 2u);
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    // The block closes the style before the next drawing, which has to read the changed
    // visibility.
    style->getDisplayComponent(Rep::kOuterWalls, PnDbStyle::kPlanView)->setVisible(false);
  }
  // New primitives are added to the list, so the outer walls of the first drawing would otherwise
  // still be found.
  list.clear();
  PnDisplayDriver::drawModelSpace(db, stream);
  EXPECT_TRUE(list.select(Kind::ePolyline, Rep::kOuterWalls).empty()) << "a hidden component draws nothing";
  // The inner walls are still drawn, so hiding one component leaves the others alone.
  EXPECT_EQ(list.select(Kind::ePolyline, Rep::kInnerWalls).size(), 2u);
}

// A structure with a kept square outline about (20, 0) joined to the pipe's end.
class MaskedPipe : public PipeDisplay {
protected:
  // The base SetUp must run first, since it makes the standard style and the pipe that is joined
  // here. The structure goes into the drawing before the join, because the join needs its id.
  void SetUp() override {
    PipeDisplay::SetUp();
    auto* structure = new PnDbStructure;
    EXPECT_EQ(structure->setLocation({20, 0, 10}), Oxad::eOk);
    EXPECT_EQ(structure->setStyleId(PnDbStructureStyle::getDefaultStyleId(&db, true)), Oxad::eOk);
    auto outline = std::make_unique<EvPlanOutline>();
    // The square reaches from x = 19 to x = 21, so it covers the last unit of the pipe, which ends
    // at x = 20.
    outline->appendRing(EvPlanRing::rectangle({19, -1}, {21, 1}));
    // The structure takes over the body outline. The null second argument means that it keeps no
    // symbol outline, which a later test depends on.
    PnImpStructure::cast(structure->implementation())->setOutlines(std::move(outline), nullptr);
    EXPECT_EQ(oxdbAppendToModelSpace(&db, structure, structureId), Oxad::eOk);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    // End 2 is the pipe's end at (20,0,10), where the structure stands.
    EXPECT_EQ(pipe->connectTo(2, PnPartSlot{structureId, 0}), Oxad::eOk);
  }
  // Draws the pipe afresh into a new list, so that every call reflects the settings of that moment
  // and nothing is left from an earlier drawing.
  OxGiDisplayList drawPipe(bool dragging = false) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    stream.setDragging(dragging);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    EXPECT_TRUE(PnDisplayDriver::drawEntity(stream, *pipe));
    // A mask left on the stream would go on clipping whatever is drawn next.
    EXPECT_EQ(stream.clipMaskDepth(), 0u) << "every pushed mask is popped";
    return list;
  }
  OxDbObjectId structureId;
};

TEST_F(MaskedPipe, TheEndStructureMasksTheWallsUnlessItsLayerOrStyleSaysNot) {
  OxGiDisplayList list = drawPipe();
  // Asking an empty list for its first or last element is undefined, so the test stops here if
  // nothing was drawn.
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.primitives().front().kind, Kind::ePushMask) << "pushed before the walls";
  EXPECT_EQ(list.primitives().back().kind, Kind::ePopMask) << "popped after the end lines";
  ASSERT_EQ(list.select(Kind::ePushMask).size(), 1u);
  // The outline has one ring, which becomes one loop of the mask.
  EXPECT_EQ(list.select(Kind::ePushMask)[0]->loops.size(), 1u);
  EXPECT_NE(OxGiSvgWriter::toSvg(list).find("<g mask=\"url(#m1)\">"), std::string::npos);

  EXPECT_TRUE(drawPipe(true).select(Kind::ePushMask).empty()) << "no masks while dragging";
  oxedEditor()->commandWillStart(L"EVOBJECTVIEWER");
  EXPECT_TRUE(drawPipe().select(Kind::ePushMask).empty()) << "no masks in model drawings";
  // The command must end before the checks below, or the drawings would have no masks for this
  // reason and not for the one being tested.
  oxedEditor()->commandEnded(L"EVOBJECTVIEWER");

  // A structure on a frozen layer leaves the end open.
  OxDbObjectId layerId;
  {
    OxDbLayerTable* table = nullptr;
    ASSERT_EQ(oxdbOpenObject(table, db.layerTableId(), OxDb::kForWrite), Oxad::eOk);
    auto* layer = new OxDbLayerTableRecord;
    layer->setName(L"Frozen");
    layer->setIsFrozen(true);
    // Adding the layer gives its id. Layer and table are then closed before the structure is moved
    // to that layer.
    EXPECT_EQ(table->add(layerId, layer), Oxad::eOk);
    layer->close();
    table->close();
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    ASSERT_EQ(structure->setLayer(layerId), Oxad::eOk);
  }
  EXPECT_TRUE(drawPipe().select(Kind::ePushMask).empty()) << "frozen layer";
  {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForWrite);
    // Back on layer 0 the mask returns, which shows that the frozen layer alone had removed it. It
    // also gives the style check below a case where a mask is known to be drawn.
    ASSERT_EQ(structure->setLayer(db.layerZeroId()), Oxad::eOk);
  }
  EXPECT_EQ(drawPipe().select(Kind::ePushMask).size(), 1u);
  {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanMaskConnectedObjects, 0));
  }
  EXPECT_TRUE(drawPipe().select(Kind::ePushMask).empty()) << "the style masks no connected objects";
}

// A plan symbol sized relative to the view masks with the symbol outline the structure
// kept; one that kept none masks with its body when the plan body is shown.
TEST_F(MaskedPipe, AViewRelativeSymbolWithoutSymbolOutlineMasksWithTheBody) {
  {
    PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
    PnOpenedObject<PnDbStructureStyle> style(structure->getStyleId(), OxDb::kForWrite);
    // The symbol needs a block with a body of its own. Its 2 by 2 base starts at the block's
    // origin.
    const OxDbObjectId block = pntest::addBlock(db, L"Plan Symbol", {{GkiBody::box(0, 0, 0, 2, 2, 1)}});
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, PnStructureStyleOption::kPlanSymbolBlockId, block));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanViewOptions, 1));  // symbol block
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanSizeType, 3));     // relative to view
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, PnStructureStyleOption::kPlanSizePercent, 0.1));
    // The body and the symbol are both shown in plan, so the choice between their outlines depends
    // only on what the structure kept.
    style->getDisplayComponent(0, PnDbStyle::kPlanView)->setVisible(true);
    style->getDisplayComponent(2, PnDbStyle::kPlanView)->setVisible(true);
    double sx = 0.0;
    double sy = 0.0;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    // Makes sure the style really gives a scale relative to the view, since otherwise the drawing
    // below would test another case.
    ASSERT_TRUE(style->getPlanSymbolViewScale(sx, sy, &stream)) << "sized relative to the view";
  }
  const OxGiDisplayList list = drawPipe();
  const auto masks = list.select(Kind::ePushMask);
  ASSERT_EQ(masks.size(), 1u) << "the kept body outline masks the end";
  ASSERT_EQ(masks[0]->loops.size(), 1u);
  // The loop's points are gathered into a box, so the check does not depend on where the ring
  // starts or which way it runs.
  OxGeExtents2d box;
  for (const OxGePoint3d& point : masks[0]->loops[0]) box.addPoint(OxGePoint2d(point.x, point.y));
  // These are the corners of the square given in SetUp, so the mask is the body outline and not
  // the symbol's block.
  EXPECT_TRUE(box.minPoint().isEqualTo({19, -1}));
  EXPECT_TRUE(box.maxPoint().isEqualTo({21, 1}));
}

TEST(StructurePlanProfiles, AViewRelativeSymbolIsScaledAndMovedByTheFirstFactorInBothDirections) {
  EvPlanOutline symbol;
  symbol.appendRing(EvPlanRing::rectangle({9, 19}, {11, 21}));
  PnStructurePlanProfiles::scaleViewRelativeSymbol(symbol, 2.0, 3.0, {10, 20, 5});
  // Scaled by (2, 3), then moved by (1 - 2) x (10, 20).
  const OxGeExtents2d box = symbol.rings().front().extents();
  // In x, 9 x 2 - 10 = 8 and 11 x 2 - 10 = 12. In y, the scale is 3 but the move is still (1 - 2)
  // x 20 = -20, so 19 x 3 - 20 = 37 and 21 x 3 - 20 = 43.
  EXPECT_TRUE(box.minPoint().isEqualTo({8, 37})) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo({12, 43})) << box.maxPoint().x << " " << box.maxPoint().y;
}

TEST_F(MaskedPipe, TheCenterlineStopsAtTheMaskAndTakesItsWidthOption) {
  setInt(Opt::kPlanCenterlineOptions, 1);
  setInt(Opt::kPlanCenterlineSizeType, 1);
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    // The component must be visible as well, because a hidden one draws nothing whatever the
    // options say.
    style->getDisplayComponent(Rep::kCenterline, PnDbStyle::kPlanView)->setVisible(true);
  }
  const OxGiDisplayList list = drawPipe();
  const auto centerline = list.select(Kind::ePolyline, Rep::kCenterline);
  ASSERT_EQ(centerline.size(), 1u);
  // No mask clips the centreline, so its own points must stop at the edge of the structure.
  EXPECT_EQ(list.primitives().front().traits.component, Rep::kCenterline) << "drawn before the masks are pushed";
  EXPECT_NEAR(centerline[0]->points[0].x, 0.0, 1e-9);
  // The pipe ends at x = 20, but the square outline starts at x = 19.
  EXPECT_NEAR(centerline[0]->points[1].x, 19.0, 1e-9) << "ends at the mask's edge";
  // The standard style's pipe sizes (no part): outer +1.2/+1.2 drawn as 2.4.
  EXPECT_NEAR(centerline[0]->width, 2.4, 1e-12);

  // Width options on the record's sizes: the drawn outer diameter, a percent of the view.
  EvStreamOxad stream;
  stream.setViewHeight(50.0);
  // At a view height of 50 this gives a width of 0.02 x 50 = 1.0.
  setReal(Opt::kPlanCenterlineSizePercent, 0.02);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
  PnDispRepTDataPipe record;
  record.entity = pipe.get();
  record.style = style.get();
  record.outerPositive = 0.8, record.outerNegative = -0.2;
  // Size type 1 takes the distance between the outer offsets: 0.8 - (-0.2) = 1.0.
  EXPECT_DOUBLE_EQ(Rep::centerlineWidth(stream, record, 1), 1.0);
  // Size type 4 takes the percent of the view height, which comes to 1.0 as well.
  EXPECT_DOUBLE_EQ(Rep::centerlineWidth(stream, record, 4), 1.0);
  // A size type without a rule gives the width 0.
  EXPECT_DOUBLE_EQ(Rep::centerlineWidth(stream, record, 9), 0.0);
  record.style = nullptr;

  setInt(Opt::kPlanCenterlineOptions, 2);
  EXPECT_TRUE(drawPipe().select(Kind::ePolyline, Rep::kCenterline).empty()) << "mode 2 draws no centreline";
}

TEST(PnDbDispRepPipe, RecordFilingRefusesOtherVersionsAndExchangeFiles) { expectRecordFiling<Rep>(); }

TEST(OxGiSvgWriter, LeavesOutNonFiniteNumbersEscapesTextsAndWritesWhereTheCallerSays) {
  OxGiDisplayList list;
  OxGiPrimitive good;
  good.points = {{0, 0, 0}, {1, 1, 0}};
  list.append(good);
  OxGiPrimitive bad;
  bad.points = {{0, 0, 0}, {std::nan(""), 1, 0}};
  list.append(bad);
  OxGiPrimitive huge;
  // HUGE_VAL is positive infinity here, so this line tests the second kind of number that cannot
  // be written.
  huge.points = {{0, 0, 0}, {HUGE_VAL, 1, 0}};
  list.append(huge);
  const std::string svg = OxGiSvgWriter::toSvg(list, L"<a & \"b\">");
  // A stream would print such numbers as "nan" or "inf", so neither text may appear anywhere in
  // the picture.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_NE(svg.find("<title>&lt;a &amp; &quot;b&quot;&gt;</title>"), std::string::npos) << svg;
  std::size_t count = 0;
  // Each search starts one character after the last match, so every polyline is counted once. Only
  // the good one of the three may be left.
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++count;
  EXPECT_EQ(count, 1u);

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pn-svg-test";
  // The folder is made first, because the writer does not create folders. The later write into the
  // "missing" folder fails for that reason.
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "plan.svg";
  EXPECT_EQ(OxGiSvgWriter::write(list, file.wstring()), Win::eSuccess);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(OxGiSvgWriter::write(list, (folder / "missing" / "plan.svg").wstring()), Win::ePathNotFound);
  std::filesystem::remove_all(folder);
}

TEST(EvStreamOxad, PushedMasksAreOwnedAndPoppedLastInFirstOut) {
  OxGiDisplayList list;
  EvStreamOxad stream;
  stream.setDisplayList(&list);
  // With no mask on the stream the call answers false and records nothing, as the count of four
  // below confirms.
  EXPECT_FALSE(stream.popClipMask());
  auto first = std::make_unique<EvPlanOutline>();
  first->appendRing(EvPlanRing::circle({0, 0}, 1.0));
  // The bare pointer is taken before the move, which empties the unique_ptr. It serves only for
  // comparison, and the stream owns the outline from then on.
  const EvPlanOutline* firstSeen = first.get();
  stream.pushClipMask(std::move(first));
  auto second = std::make_unique<EvPlanOutline>();
  second->appendRing(EvPlanRing::circle({5, 0}, 1.0));
  const EvPlanOutline* secondSeen = second.get();
  stream.pushClipMask(std::move(second));
  EXPECT_EQ(stream.topClipMask(), secondSeen);
  EXPECT_TRUE(stream.popClipMask());
  // Popping the second mask brings the first one back to the top.
  EXPECT_EQ(stream.topClipMask(), firstSeen);
  EXPECT_TRUE(stream.popClipMask());
  EXPECT_EQ(stream.clipMaskDepth(), 0u);
  // Two pushes and two pops are recorded, one primitive for each.
  ASSERT_EQ(list.size(), 4u);
  const std::string svg = OxGiSvgWriter::toSvg(list);
  // Masks are numbered from m1 as they are pushed, so the second gets m2.
  EXPECT_NE(svg.find("<mask id=\"m2\""), std::string::npos);
}

}  // namespace

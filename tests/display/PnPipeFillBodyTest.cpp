// Pipes in plan and model: the filled body, the bulged centreline, the 3D body, display overrides and the draw order.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDispRepTDataPipe.h"
#include "display/PnDisplayDriver.h"
#include "display/PnDisplayOverrides.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxEditor.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnvObjectExtensions.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnPipeStyleOption;
using Rep = PnDbDispRepPipe;
using Kind = OxGiPrimitive::Kind;

// A circular pipe (inner diameter 0.8, wall 0.1) from (0,0,10) to (20,0,10) of the standard
// pipe style.
class PipeDrawing : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
    definitionId = circularPipeDefinition(0.8, 0.1);
    pipeId = styledPipe({0, 0, 10}, {20, 0, 10});
  }
  void TearDown() override {
    PnDisplayOverrides::pipeRegistry().clear();
    PnvObjectExtensions::clear();
  }
  OxDbObjectId styledPipe(const OxGePoint3d& start, const OxGePoint3d& end, double bulge = 0.0) {
    const OxDbObjectId id = bulge == 0.0 ? addPipe(start, end, definitionId) : curvedPipe(start, end, bulge, definitionId);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_EQ(pipe->setStyleId(styleId), Oxad::eOk);
    return id;
  }
  EvDisplayComponent* component(int index, int view) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    return style->getDisplayComponent(index, view);
  }
  EvHatchComponent* hatchProperties() {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    return style->getHatchComponent(0, PnDbStyle::kPlanView);
  }
  void setInt(std::uint32_t id, std::int32_t value) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, id, value)) << std::hex << id;
  }
  // The whole draw of the pipe (prepare, draw, finish) into a fresh list.
  OxGiDisplayList draw(const OxDbObjectId& id, bool dragging = false) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    stream.setDragging(dragging);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    PnDisplayDriver::drawEntity(stream, *pipe);
    EXPECT_EQ(stream.clipMaskDepth(), 0u);
    return list;
  }
  // A structure with a kept square outline of half side 1 about the point, joined to the end.
  OxDbObjectId maskingStructure(const OxGePoint3d& at, const OxDbObjectId& pipe, int end) {
    const OxDbObjectId id = addStructure(at, 0.0, at.z, at.z - 2.0);
    {
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
      EXPECT_EQ(structure->setStyleId(PnDbStructureStyle::getDefaultStyleId(&db, true)), Oxad::eOk);
      auto outline = std::make_unique<EvPlanOutline>();
      outline->appendRing(EvPlanRing::rectangle({at.x - 1, at.y - 1}, {at.x + 1, at.y + 1}));
      PnImpStructure::cast(structure->implementation())->setOutlines(std::move(outline), nullptr);
    }
    join(pipe, end, id);
    return id;
  }

  OxDbObjectId styleId, definitionId, pipeId;
};

double minY(const std::vector<OxGePoint3d>& loop) {
  double y = HUGE_VAL;
  for (const OxGePoint3d& p : loop) y = std::min(y, p.y);
  return y;
}
double maxY(const std::vector<OxGePoint3d>& loop) {
  double y = -HUGE_VAL;
  for (const OxGePoint3d& p : loop) y = std::max(y, p.y);
  return y;
}

TEST_F(PipeDrawing, FillCoversTheAreaOfTheHatchOptionAndTurnsWithThePipe) {
  struct Case {
    std::int32_t option;
    std::vector<std::pair<double, double>> bands;  // y ranges of the loops
  };
  // The pipe's own offsets: inner ±0.4, outer ±0.5.
  const Case cases[] = {{0, {{-0.4, 0.4}}}, {1, {{-0.5, 0.5}}}, {2, {{0.4, 0.5}, {-0.5, -0.4}}}};
  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  for (const Case& c : cases) {
    setInt(Opt::kPlanHatch, c.option);
    const OxGiDisplayList list = draw(pipeId);
    const auto hatches = list.select(Kind::eHatch, Rep::kHatch);
    ASSERT_EQ(hatches.size(), 1u) << c.option;
    ASSERT_EQ(hatches[0]->loops.size(), c.bands.size()) << c.option;
    for (std::size_t i = 0; i < c.bands.size(); ++i) {
      EXPECT_NEAR(minY(hatches[0]->loops[i]), c.bands[i].first, 1e-9) << c.option << " loop " << i;
      EXPECT_NEAR(maxY(hatches[0]->loops[i]), c.bands[i].second, 1e-9) << c.option << " loop " << i;
    }
  }
  // Aligned to a pipe at 30 degrees, the pattern angle gains the pipe's plan angle.
  const double angle = std::numbers::pi / 6.0;
  const OxDbObjectId turned = styledPipe({0, 0, 0}, {10 * std::cos(angle), 10 * std::sin(angle), 0});
  hatchProperties()->setPatternType(1);
  hatchProperties()->setAngle(0.25);
  {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, Opt::kPlanAlignHatchToPipe, 1));
  }
  const OxGiDisplayList turnedList = draw(turned);
  const auto aligned = turnedList.select(Kind::eHatch);
  ASSERT_EQ(aligned.size(), 1u);
  EXPECT_NEAR(aligned[0]->patternAngle, 0.25 + angle, 1e-12);
  EXPECT_EQ(aligned[0]->pattern, L"LINE");

  EXPECT_TRUE(draw(pipeId, true).select(Kind::eHatch).empty()) << "no fill while dragging";
  oxedEditor()->commandWillStart(L"3DORBIT");
  // Under a model-forcing command prepare takes the model components, which have no hatch.
  EXPECT_TRUE(draw(pipeId).select(Kind::eHatch).empty());
  oxedEditor()->commandEnded(L"3DORBIT");
}

TEST_F(PipeDrawing, ASolidFillLeavesOutTheMaskedAreaAndOtherFillsDrawUnderTheMasks) {
  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  setInt(Opt::kPlanHatch, 0);
  maskingStructure({20, 0, 10}, pipeId, 2);
  OxGiDisplayList list = draw(pipeId);
  // A pattern is drawn whole between a pushed copy of the mask and its pop.
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.primitives()[0].kind, Kind::ePushMask);
  EXPECT_EQ(list.primitives()[1].kind, Kind::eHatch);
  EXPECT_EQ(list.primitives()[2].kind, Kind::ePopMask);

  hatchProperties()->setPatternType(3);
  list = draw(pipeId);
  EXPECT_TRUE(list.select(Kind::eHatch).empty());
  const auto fills = list.select(Kind::eFill, Rep::kHatch);
  ASSERT_EQ(fills.size(), 1u);
  double maxX = -HUGE_VAL;
  for (const auto& loop : fills[0]->loops)
    for (const OxGePoint3d& p : loop) maxX = std::max(maxX, p.x);
  EXPECT_NEAR(maxX, 19.0, 1e-6) << "the fill stops at the structure's outline";
}

TEST_F(PipeDrawing, AViewSizedSymbolMasksAtItsDrawnSizeAboutTheLocation) {
  // A symbol block 2 high drawn at 10 % of a view 40 high: scale 2.
  const OxDbObjectId block = pntest::addBlock(db, L"Symbol", {{GkiBody::box(-1, -1, 0, 2, 2, 1)}});
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbStructureStyle> style(structureStyle, OxDb::kForWrite);
    PnAttribute id(PnStructureStyleOption::kPlanSymbolBlockId);
    id.setObjectIdValue(block);
    style->setAttribute(id, nullptr);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanViewOptions, 1));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanSizeType, 3));
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, PnStructureStyleOption::kPlanSizePercent, 0.1));
    style->getDisplayComponent(0, PnDbStyle::kPlanView)->setVisible(true);
  }
  const OxDbObjectId id = addStructure({20, 0, 10}, 0.0, 10.0, 8.0);
  {
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    ASSERT_EQ(structure->setStyleId(structureStyle), Oxad::eOk);
    auto symbol = std::make_unique<EvPlanOutline>();
    symbol->appendRing(EvPlanRing::rectangle({19.5, -0.5}, {20.5, 0.5}));
    PnImpStructure::cast(structure->implementation())->setOutlines(nullptr, std::move(symbol));
  }
  join(pipeId, 2, id);
  OxGiDisplayList list;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&list);
  stream.setViewHeight(40.0);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnDisplayDriver::drawEntity(stream, *pipe);
  const auto masks = list.select(Kind::ePushMask);
  ASSERT_EQ(masks.size(), 1u);
  double minX = HUGE_VAL, maxX = -HUGE_VAL;
  for (const OxGePoint3d& p : masks[0]->loops.at(0)) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  EXPECT_NEAR(minX, 19.0, 1e-9);
  EXPECT_NEAR(maxX, 21.0, 1e-9);
}

TEST_F(PipeDrawing, ModelDrawingsDrawNeitherFillNorCentreline) {
  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  component(Rep::kCenterline, PnDbStyle::kPlanView)->setVisible(true);
  setInt(Opt::kPlanCenterlineOptions, 0);
  OxGiDisplayList list = draw(pipeId);
  EXPECT_EQ(list.select(Kind::eHatch).size(), 1u);
  EXPECT_EQ(list.select(Kind::ePolyline, Rep::kCenterline).size(), 1u);
  EXPECT_EQ(list.select(Kind::ePolyline, Rep::kCenterline)[0]->width, 0.0) << "mode 0 has no width";
  OxGiDisplayList model;
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setDisplayList(&model);
  stream.setViewDirection(OxGeVector3d(1, 1, 1));
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnDisplayDriver::drawEntity(stream, *pipe);
  EXPECT_TRUE(model.select(Kind::eHatch).empty());
  EXPECT_TRUE(model.select(Kind::ePolyline, Rep::kCenterline).empty());
}

TEST_F(PipeDrawing, ACurvedCentrelineCarriesThePipesBulgeAndStopsAtTheMaskOnTheArc) {
  component(Rep::kCenterline, PnDbStyle::kPlanView)->setVisible(true);
  setInt(Opt::kPlanCenterlineOptions, 0);
  const double bulge = 0.4;
  const OxDbObjectId curved = styledPipe({0, 0, 0}, {20, 0, 0}, bulge);
  auto centerline = [&] {
    const OxGiDisplayList list = draw(curved);
    const auto found = list.select(Kind::ePolyline, Rep::kCenterline);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? OxGiPrimitive() : *found[0];
  };
  OxGiPrimitive line = centerline();
  ASSERT_EQ(line.bulges.size(), 2u);
  EXPECT_NEAR(line.bulges[0], bulge, 1e-9);
  EXPECT_NEAR(line.bulges[1], bulge, 1e-9);
  EXPECT_GT(line.points.size(), 2u) << "the arc is followed";

  maskingStructure({20, 0, 0}, curved, 2);
  line = centerline();
  // The arc leaves the square about (20, 0) through its left side x = 19 (bulge positive:
  // counter-clockwise, the arc below the chord).
  const OxGePoint3d& last = line.points.back();
  EXPECT_NEAR(last.x, 19.0, 1e-6);
  EXPECT_LT(last.y, 0.0);
  EXPECT_GT(last.y, -1.0);
  EXPECT_LT(std::fabs(line.bulges[0]), bulge) << "a shorter arc of the same circle";
}

TEST_F(PipeDrawing, NullStructureEndsAreFlaggedOnlyWithTheSwitchAndWithoutASymbol) {
  const OxDbObjectId nullStructure = cylinderStructure({20, 0, 10}, 1.0, 0.0, 2.0, true);
  const OxDbObjectId structureStyle = PnDbStructureStyle::getDefaultStyleId(&db, true);
  {
    PnOpenedObject<PnDbStructure> structure(nullStructure, OxDb::kForWrite);
    ASSERT_EQ(structure->setStyleId(structureStyle), Oxad::eOk);
  }
  join(pipeId, 2, nullStructure);
  struct Case {
    bool switchOn;
    std::int32_t viewOption;
    bool plan;
    bool endFlag;
  };
  const Case cases[] = {{false, 0, true, false}, {true, 0, true, true}, {true, 1, true, false}, {true, 0, false, false}};
  for (const Case& c : cases) {
    {
      PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
      PnAttribute on(Opt::kPlanSwitch);
      on.setBoolValue(c.switchOn);
      style->setAttribute(on, nullptr);
      PnOpenedObject<PnDbStructureStyle> sstyle(structureStyle, OxDb::kForWrite);
      ASSERT_TRUE(PnStyleOptionTable::setInt(*sstyle, PnStructureStyleOption::kPlanViewOptions, c.viewOption));
    }
    // The switch is read by prepare.
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    stream.setEntity(pipe.get());
    PnDispRepTDataPipe record;
    Rep rep;
    ASSERT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareDraw);
    rep.finishDraw(stream, record);
    bool start = true, end = false;
    EXPECT_EQ(rep.findNullStructureEnds(*pipe, start, end, c.plan), c.endFlag);
    EXPECT_FALSE(start) << "nothing at the start";
    EXPECT_EQ(end, c.endFlag) << c.switchOn << c.viewOption << c.plan;
  }
}

TEST_F(PipeDrawing, TheBodyDrawsWithTheBodyComponentsPropertiesOnlyWhenVisibleOrForced) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  OxGiDisplayList list;
  stream.setDisplayList(&list);
  stream.setViewDirection(OxGeVector3d(1, 1, 1));
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
  PnDispRepTDataPipe record;
  record.entity = pipe.get();
  record.style = style.get();
  EvDisplayComponent* body = style->getDisplayComponent(Rep::kBody, PnDbStyle::kModelView);
  ASSERT_NE(body, nullptr);
  body->setColorIndex(3);
  Rep rep;

  stream.setDragging(true);
  EXPECT_TRUE(rep.drawModelBody(stream, record, true));
  EXPECT_TRUE(list.empty()) << "nothing while dragging";
  stream.setDragging(false);

  body->setVisible(false);
  EXPECT_TRUE(rep.drawModelBody(stream, record, false));
  EXPECT_TRUE(list.empty()) << "hidden";
  EXPECT_TRUE(rep.drawModelBody(stream, record, true));
  const auto solids = list.select(Kind::eSolid, Rep::kBody);
  ASSERT_EQ(solids.size(), 1u) << "forced";
  EXPECT_EQ(solids[0]->traits.color.colorIndex(), 3);
  EXPECT_EQ(solids[0]->traits.mapper.projection(), OxGiMapper::kPlanar);
  EXPECT_EQ(solids[0]->traits.mapper.autoTransform(), OxGiMapper::kNone);
  EXPECT_NEAR(solids[0]->minPoint.x, 0.0, 1e-6);
  EXPECT_NEAR(solids[0]->maxPoint.x, 20.0, 1e-6);
  EXPECT_NEAR(solids[0]->maxPoint.z - solids[0]->minPoint.z, 1.0, 1e-6) << "outer diameter";
  EXPECT_TRUE(stream.traits().mapper.isIdentity()) << "the identity mapper is put back";

  EvStreamOxad nowhere(EvStreamOxad::Kind::eDraw, &db);
  EXPECT_FALSE(rep.drawModelBody(nowhere, record, true)) << "no graphics context";
  PnDispRepTDataPipe empty;
  EXPECT_FALSE(rep.drawModelBody(stream, empty, true));
  record.style = nullptr;
}

std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> names;
  return names;
}
template <const wchar_t* Name, bool Drew>
bool recordCall(const std::int32_t* viewMode, void*, PnvDrawInterface* draw) {
  calls().push_back(std::wstring(Name) + L":" + std::to_wstring(*viewMode));
  if (Drew) draw->stream().line({0, 5, 0}, {1, 5, 0});
  return Drew;
}
constexpr wchar_t kUpperB[] = L"B";
constexpr wchar_t kLowerA[] = L"a";
constexpr wchar_t kLowerB[] = L"b";
constexpr wchar_t kFirst[] = L"first";

TEST_F(PipeDrawing, OverridesRunByNameOnceEachAfterTheBodyAndBeforeTheMasksArePopped) {
  // Without any override the pipe's data is not even looked up.
  PnvObjectExtensions::clear();
  draw(pipeId);
  EXPECT_EQ(PnvObjectExtensions::queryCount(), 0u);

  registerPipeDisplayOverride(L"B", &recordCall<kFirst, false>);
  registerPipeDisplayOverride(L"a", &recordCall<kLowerA, false>);
  registerPipeDisplayOverride(L"b", &recordCall<kLowerB, false>);
  registerPipeDisplayOverride(L"B", &recordCall<kUpperB, true>);
  EXPECT_EQ(PnDisplayOverrides::pipeRegistry().size(), 3u) << "a name twice keeps one entry";
  int data = 0;
  calls().clear();
  draw(pipeId);
  EXPECT_TRUE(calls().empty()) << "no data attached to the pipe";
  PnvObjectExtensions::attach(pipeId, PnDisplayOverrides::pipeDataId(), &data);

  component(Rep::kHatch, PnDbStyle::kPlanView)->setVisible(true);
  component(Rep::kCenterline, PnDbStyle::kPlanView)->setVisible(true);
  component(Rep::kBody, PnDbStyle::kPlanView)->setVisible(true);
  setInt(Opt::kPlanCenterlineOptions, 0);
  setInt(Opt::kPlanHatch, 0);
  const OxDbObjectId startStructure = maskingStructure({0, 0, 10}, pipeId, 1);
  maskingStructure({20, 0, 10}, pipeId, 2);
  calls().clear();
  const OxGiDisplayList list = draw(pipeId);
  EXPECT_EQ(calls(), (std::vector<std::wstring>{L"B:1", L"a:1", L"b:1"})) << "the second B, then a, b";
  EXPECT_EQ(PnvObjectExtensions::appliedCount(), 1u) << "only the override that drew";

  // Fill (under its own mask copies), centreline, both masks, walls and end lines, body,
  // override, both pops.
  std::vector<Kind> kinds;
  std::vector<int> components;
  for (const OxGiPrimitive& p : list.primitives()) kinds.push_back(p.kind), components.push_back(p.traits.component);
  const std::vector<Kind> expected = {Kind::ePushMask, Kind::ePushMask, Kind::eHatch,    Kind::ePopMask,
                                      Kind::ePopMask,  Kind::ePolyline, Kind::ePushMask, Kind::ePushMask,
                                      Kind::ePolyline, Kind::ePolyline, Kind::ePolyline, Kind::ePolyline,
                                      Kind::ePolyline, Kind::ePolyline, Kind::eSolid,    Kind::ePolyline,
                                      Kind::ePopMask,  Kind::ePopMask};
  ASSERT_EQ(kinds, expected);
  EXPECT_EQ(components[5], Rep::kCenterline);
  EXPECT_EQ(components[12], Rep::kEndLines);
  for (const OxGiPrimitive& p : list.primitives()) {
    if (p.kind != Kind::ePushMask && p.kind != Kind::ePopMask) {
      EXPECT_EQ(p.traits.drawFlags & Rep::kDrawingFlag, Rep::kDrawingFlag);
    }
  }

  calls().clear();
  draw(pipeId, true);
  EXPECT_TRUE(calls().empty()) << "no overrides while dragging";
  (void)startStructure;
}

}  // namespace

// Pipes in section views: stretched cuts at crossings, wall rectangles along the line, end masks, crossing hatch, prepare.
#include <gtest/gtest.h>

#include "PnDispRepRecordSupport.h"
#include "PnSectionDisplayTestSupport.h"

#include <cmath>
#include <numbers>

#include "display/PnDbDispRepPipeCSV.h"
#include "display/PnDbDispRepStructureCSV.h"
#include "display/PnDispRepTDataPipeCSV.h"
#include "display/PnSectionProfiles.h"
#include "network/PnDbNetwork.h"
#include "network/PnImpNetwork.h"
#include "pnv/PnvDisplayControl.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"

namespace {

using Rep = PnDbDispRepPipeCSV;
using Record = PnDispRepTDataPipeCSV;
using Kind = OxGiPrimitive::Kind;
constexpr double kPi = std::numbers::pi;

class PipeSection : public pntest::SectionDisplayDrawing {
protected:
  void SetUp() override {
    SectionDisplayDrawing::SetUp();
    pipeId = sizedPipe({0, 0, 10}, {20, 0, 10});
  }
  // A section segment 20 long through (10, 0) at the angle to the pipe.
  void crossAt(double angle) {
    const OxGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
    section(OxGePoint3d(10, 0, 0) - along * 10.0, OxGePoint3d(10, 0, 0) + along * 10.0);
  }
  void hatchRegion(std::int32_t region) {
    setStyleInt<PnDbPipeStyle>(pipeStyleId, PnPipeStyleOption::kSectionCrossingHatch, region);
  }

  Rep rep;
  OxDbObjectId pipeId;
};

struct StretchCase {
  double degrees;
  double stretch;
};

TEST_F(PipeSection, CutShapesAreStretchedByTheObliquityOfTheCut) {
  const StretchCase cases[] = {{90, 1.0}, {45, std::sqrt(2.0)}, {4, 14.336}};
  for (const StretchCase& c : cases) {
    list.clear();
    crossAt(c.degrees * kPi / 180);
    ASSERT_TRUE(run(rep, pipeId).drawn) << c.degrees;
    const auto inner = boxes(Rep::kInnerCut);
    const auto outer = boxes(Rep::kOuterCut);
    ASSERT_EQ(inner.size(), 1u) << c.degrees;
    ASSERT_EQ(outer.size(), 1u) << c.degrees;
    EXPECT_NEAR(width(inner[0]), 1.0 * c.stretch, 2e-3 * c.stretch) << c.degrees;
    EXPECT_NEAR(width(outer[0]), 1.2 * c.stretch, 2e-3 * c.stretch) << c.degrees;
    EXPECT_NEAR(height(inner[0]), 1.0, 2e-3) << c.degrees << ": heights are not stretched";
    // Centred at the crossing's section x and the section y of the centreline there.
    for (const OxGeExtents2d& box : {inner[0], outer[0]}) {
      EXPECT_NEAR(box.center().x, 10.0, 1e-6) << c.degrees;
      EXPECT_NEAR(box.center().y, 10.0, 1e-6) << c.degrees;
    }
  }
}

TEST_F(PipeSection, ACurvedPipeCrossedTwiceDrawsTwoPairs) {
  const OxDbObjectId curved = curvedPipe({0, 0, 10}, {20, 0, 10}, 0.5, circularPipeDefinition(1.0, 0.1));
  stylePipe(curved);
  section({-5, -2.5, 0}, {25, -2.5, 0});
  ASSERT_TRUE(run(rep, curved).drawn);
  EXPECT_EQ(boxes(Rep::kInnerCut).size(), 2u);
  EXPECT_EQ(boxes(Rep::kOuterCut).size(), 2u);
}

TEST_F(PipeSection, ACrossingAlongThePipeEndsTheCutOutlines) {
  crossAt(kPi / 2);
  PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
  PnOpenedObject<PnDbPipeStyle> style(pipeStyleId, OxDb::kForRead);
  Record record;
  record.entity = pipe.get();
  record.style = style.get();
  record.drawContext = &stream;
  record.sectionStartPlan = {10, -10};
  record.sectionEndPlan = {10, 10};
  record.crossingKind = Record::kCrossing;
  record.crossings = {{5, 0, 10}, {15, 0, 10}};
  record.sectionDirection = OxGeVector3d::kYAxis;
  EXPECT_EQ(rep.drawCutOutlines(record), 0);
  EXPECT_EQ(boxes(Rep::kInnerCut).size(), 2u) << "across the pipe: both crossings drawn";
  list.clear();
  record.sectionDirection = OxGeVector3d(1.0, 1e-12, 0.0).normal();
  EXPECT_EQ(rep.drawCutOutlines(record), 0);
  EXPECT_TRUE(list.empty()) << "along the pipe: neither this crossing nor a later one";
  record.style = nullptr;
}

struct MaskCase {
  const char* name;
  int maskOption;  // -1: the style's default
  std::int32_t viewOption;
  std::size_t masks;
};

TEST_F(PipeSection, PipesAlongTheLineAreWallRectanglesMaskedAtTheirStructures) {
  const OxDbObjectId along = sizedPipe({0, 0, 10}, {20, 0, 9});
  const GkiBody box = GkiBody::box(-1, -1, -5, 2, 2, 5);
  const OxDbObjectId first = boxStructure({0, 0, 12}, box);
  const OxDbObjectId second = boxStructure({20, 0, 11}, box);
  join(along, 1, first);
  join(along, 2, second);
  section({-10, 0, 0}, {30, 0, 0});
  const MaskCase cases[] = {
      {"structures mask by default", -1, 3, 2},
      {"the style asks for no masks", 0, 3, 0},
      {"solid pictures do not mask", 1, 2, 0},
  };
  for (const MaskCase& c : cases) {
    if (c.maskOption >= 0)
      setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionMaskConnectedObjects,
                                      c.maskOption);
    setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionViewOptionsEx, c.viewOption);
    list.clear();
    ASSERT_TRUE(run(rep, along).drawn) << c.name;
    const auto inner = list.select(Kind::ePolyline, Rep::kInnerCut);
    const auto outer = list.select(Kind::ePolyline, Rep::kOuterCut);
    ASSERT_EQ(inner.size(), 1u) << c.name;
    ASSERT_EQ(outer.size(), 1u) << c.name;
    // Four corners between the ends' section points, half the heights above and below.
    const std::vector<OxGePoint3d> expectInner = {{10, 10.5, 0}, {30, 9.5, 0}, {30, 8.5, 0}, {10, 9.5, 0}};
    const std::vector<OxGePoint3d> expectOuter = {{10, 10.6, 0}, {30, 9.6, 0}, {30, 8.4, 0}, {10, 9.4, 0}};
    ASSERT_EQ(inner[0]->points.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_TRUE(inner[0]->points[i].isEqualTo(expectInner[i], OxGeTol(1e-6, 1e-6)))
          << c.name << " inner " << i << ": " << inner[0]->points[i].x << " " << inner[0]->points[i].y;
      EXPECT_TRUE(outer[0]->points[i].isEqualTo(expectOuter[i], OxGeTol(1e-6, 1e-6))) << c.name << " outer " << i;
    }
    // Every mask pushed before the outlines is popped after them.
    std::size_t pushed = 0, popped = 0, firstOutline = list.size(), lastOutline = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const OxGiPrimitive& p = list.primitives()[i];
      if (p.kind == Kind::ePushMask) {
        ++pushed;
        EXPECT_LT(i, firstOutline) << c.name;
      } else if (p.kind == Kind::ePopMask) {
        ++popped;
      } else if (p.kind == Kind::ePolyline) {
        firstOutline = std::min(firstOutline, i);
        lastOutline = i;
      }
    }
    EXPECT_EQ(pushed, c.masks) << c.name;
    EXPECT_EQ(popped, c.masks) << c.name;
    if (c.masks > 0) {
      EXPECT_EQ(list.primitives().back().kind, Kind::ePopMask) << c.name;
    }
    EXPECT_GT(list.size(), lastOutline) << c.name;
    EXPECT_EQ(stream.clipMaskDepth(), 0u) << c.name;
  }
  // The mask is the structure's section outline: centred on its section x, top at its rim.
  setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionMaskConnectedObjects, 1);
  setStyleInt<PnDbStructureStyle>(structureStyleId, PnStructureStyleOption::kSectionViewOptionsEx, 3);
  list.clear();
  run(rep, along);
  const auto masks = boxes(-1, Kind::ePushMask);
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_NEAR(masks[0].center().x, 10.0, 1e-3);
  EXPECT_NEAR(masks[0].maxPoint().y, 12.0, 1e-3);
  EXPECT_NEAR(masks[1].center().x, 30.0, 1e-3);
  EXPECT_NEAR(masks[1].maxPoint().y, 11.0, 1e-3);
}

struct HatchCase {
  std::int32_t region;
  std::size_t loops;
  double width;  // of the hatched region's box
};

TEST_F(PipeSection, TheCrossingHatchFillsTheChosenRegionOnceShown) {
  crossAt(kPi / 2);
  ASSERT_TRUE(run(rep, pipeId).drawn);
  EXPECT_TRUE(list.select(Kind::eFill).empty()) << "a new pipe style hides the crossing hatch";
  showComponent<PnDbPipeStyle>(pipeStyleId, Rep::kCrossingHatch, true);
  const HatchCase cases[] = {{0, 1, 1.0}, {1, 1, 1.2}, {2, 2, 1.2}, {7, 2, 1.2}};
  for (const HatchCase& c : cases) {
    hatchRegion(c.region);
    list.clear();
    ASSERT_TRUE(run(rep, pipeId).drawn) << c.region;
    const auto fills = list.select(Kind::eFill, Rep::kCrossingHatch);
    ASSERT_EQ(fills.size(), 1u) << c.region;
    EXPECT_EQ(fills[0]->pattern, PnSectionProfiles::kHatchPattern);
    EXPECT_EQ(fills[0]->loops.size(), c.loops) << c.region << ": a ring is one region of two loops";
    EXPECT_NEAR(width(boxes(Rep::kCrossingHatch, Kind::eFill)[0]), c.width, 2e-3) << c.region;
  }
  // Without an inner shape the ring has no region.
  const OxDbObjectId bare = addPipe({0, 0, 10}, {20, 0, 10});
  stylePipe(bare);
  hatchRegion(2);
  list.clear();
  ASSERT_TRUE(run(rep, bare).drawn);
  EXPECT_TRUE(list.select(Kind::eFill).empty());
}

TEST_F(PipeSection, PrepareGatesAndDrawAnswers) {
  const Run outside = run(rep, pipeId);
  EXPECT_EQ(outside.prepared, Rep::kPrepareHidden) << "no section view drawn";
  crossAt(kPi / 2);
  const OxDbObjectId structure = boxStructure({50, 0, 100}, GkiBody::box(-1, -1, -5, 2, 2, 5));
  {
    PnOpenedObject<OxDbEntity> entity(structure, OxDb::kForRead);
    stream.setEntity(entity.get());
    Record record;
    record.entity = reinterpret_cast<const PnDbPipe*>(&record);
    EXPECT_EQ(rep.prepareDraw(stream, record), Rep::kPrepareNothing);
    EXPECT_EQ(record.entity, nullptr);
    EXPECT_FALSE(rep.draw(stream, record));
    stream.setEntity(nullptr);
  }
  const Run drawn = run(rep, pipeId);
  EXPECT_EQ(drawn.prepared, 0);
  EXPECT_TRUE(drawn.drawn);

  OxDbObjectId networkId;
  ASSERT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, networkId), Oxad::eOk);
  {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    PnImpNetwork::cast(network->implementation())->setMarkerAttribute(true);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_EQ(pipe->setNetworkId(networkId), Oxad::eOk);
  }
  PnvDisplayControl::setDisplayTest(true);
  PnvDisplayControl::setLinkVerdict(false);
  EXPECT_EQ(run(rep, pipeId).prepared, Rep::kPrepareHidden) << "a network whose display flag is off";
  PnvDisplayControl::setDisplayTest(false);
  PnvDisplayControl::setLinkVerdict(true);

  const OxDbObjectId unstyled = addPipe({0, 5, 10}, {20, 5, 10}, circularPipeDefinition(1.0, 0.1));
  const Run noStyle = run(rep, unstyled);
  EXPECT_EQ(noStyle.prepared, 0) << "prepare does not open the style";
  EXPECT_FALSE(noStyle.drawn);
  EXPECT_TRUE(Rep::isVisibleInView(stream, nullptr));
}

TEST(PnDbDispRepPipeCSV, KeepsItsFileNameAndRefusesOtherRecordVersions) {
  EXPECT_EQ(PnDbDispRepPipeCSV::desc()->dxfName(), L"PN_DISP_REP_PIPE_CSV");
  OxDbDatabase db;
  expectOtherVersionsRefused<Rep>(db);
  OxDbMemoryFiler oldest(OxDb::kFileFiler);
  oldest.setDatabase(&db);
  writeDispRepRecord<Rep>(oldest, 127);
  auto* read = new Rep;
  EXPECT_EQ(read->dwgInFields(&oldest), Oxad::eOk);
  delete read;
}

}  // namespace

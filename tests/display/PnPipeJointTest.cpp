// Pipes that meet at null structures: walls cut back, rounded corners, end lines left out or opened.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDisplayDriver.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGiDisplayList.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnPipeStyleOptionIds.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

using Rep = PnDbDispRepPipe;
using Kind = OxGiPrimitive::Kind;

// Pipes of the standard pipe style with the null-structure switch on (inner diameter 0.8,
// wall 0.1 unless said), joined at a null structure at (20, 0, 10).
class PipeJoints : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
    setSwitch(true);
    junction = cylinderStructure({20, 0, 10}, 0.5, 0.0, 2.0, true);
    PnOpenedObject<PnDbStructure> structure(junction, OxDb::kForWrite);
    ASSERT_EQ(structure->setStyleId(PnDbStructureStyle::getDefaultStyleId(&db, true)), Oxad::eOk);
  }
  void setSwitch(bool on) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    PnAttribute value(PnPipeStyleOption::kPlanSwitch);
    value.setBoolValue(on);
    style->setAttribute(value, nullptr);
  }
  OxDbObjectId pipe(const OxGePoint3d& from, const OxGePoint3d& to, double inner = 0.8, double wall = 0.1) {
    const OxDbObjectId id = addPipe(from, to, circularPipeDefinition(inner, wall));
    PnOpenedObject<PnDbPipe> made(id, OxDb::kForWrite);
    EXPECT_EQ(made->setStyleId(styleId), Oxad::eOk);
    return id;
  }
  OxGiDisplayList draw(const OxDbObjectId& id) {
    OxGiDisplayList list;
    EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
    stream.setDisplayList(&list);
    PnOpenedObject<PnDbPipe> made(id, OxDb::kForRead);
    PnDisplayDriver::drawEntity(stream, *made);
    return list;
  }
  // The end lines drawn at x (for pipes along x).
  static std::vector<const OxGiPrimitive*> endLinesAt(const OxGiDisplayList& list, double x) {
    std::vector<const OxGiPrimitive*> found;
    for (const OxGiPrimitive* line : list.select(Kind::ePolyline, Rep::kEndLines))
      if (std::fabs(line->points[0].x - x) < 1e-9 && std::fabs(line->points[1].x - x) < 1e-9) found.push_back(line);
    return found;
  }

  OxDbObjectId styleId, junction;
};

TEST_F(PipeJoints, PipesInLineLeaveTheirJointOpenWithoutCutsOrCorners) {
  const OxDbObjectId a = pipe({0, 0, 10}, {20, 0, 10});
  const OxDbObjectId b = pipe({20, 0, 10}, {40, 0, 10});
  join(a, 2, junction);
  join(b, 1, junction);
  const OxGiDisplayList list = draw(a);
  EXPECT_EQ(endLinesAt(list, 0.0).size(), 1u) << "the free end keeps its end line";
  EXPECT_TRUE(endLinesAt(list, 20.0).empty()) << "left out at the joint";
  EXPECT_TRUE(list.select(Kind::eArc).empty()) << "no corner";
  for (const OxGiPrimitive* wall : list.select(Kind::ePolyline, Rep::kOuterWalls))
    EXPECT_NEAR(wall->points[1].x, 20.0, 1e-9) << "no cut";

  setSwitch(false);
  EXPECT_EQ(endLinesAt(draw(a), 20.0).size(), 1u) << "switch off: full end lines";
}

TEST_F(PipeJoints, AtRightAnglesOneOuterWallStaysCutAndTheOtherSideIsRounded) {
  const OxDbObjectId a = pipe({0, 0, 10}, {20, 0, 10});
  const OxDbObjectId b = pipe({20, 0, 10}, {20, 20, 10});
  join(a, 2, junction);
  join(b, 1, junction);
  const OxGiDisplayList list = draw(a);
  const auto outer = list.select(Kind::ePolyline, Rep::kOuterWalls);
  ASSERT_EQ(outer.size(), 2u);
  // The positive (inside) wall stops at the other pipe's wall, the negative one runs on.
  EXPECT_NEAR(outer[0]->points[1].x, 19.5, 1e-9);
  EXPECT_NEAR(outer[0]->points[1].y, 0.5, 1e-9);
  EXPECT_NEAR(outer[1]->points[1].x, 20.0, 1e-9);
  const auto inner = list.select(Kind::ePolyline, Rep::kInnerWalls);
  ASSERT_EQ(inner.size(), 2u);
  EXPECT_NEAR(inner[0]->points[1].x, 19.6, 1e-9) << "mitred on the cut side's boundary line";
  // Arcs of radius |offset| about the junction on the outside of the turn.
  const auto arcs = list.select(Kind::eArc);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0]->traits.component, Rep::kInnerWalls);
  EXPECT_NEAR(arcs[0]->radius, 0.4, 1e-9);
  EXPECT_EQ(arcs[1]->traits.component, Rep::kOuterWalls);
  EXPECT_NEAR(arcs[1]->radius, 0.5, 1e-9);
  for (const OxGiPrimitive* arc : arcs) {
    EXPECT_TRUE(arc->center.convert2d().isEqualTo({20, 0}));
    // From straight down to the diagonal towards the other pipe's outside.
    EXPECT_NEAR(std::remainder(arc->startAngle + std::numbers::pi / 2, 2 * std::numbers::pi), 0.0, 1e-9);
    EXPECT_NEAR(std::remainder(arc->endAngle + std::numbers::pi / 4, 2 * std::numbers::pi), 0.0, 1e-9);
  }
  EXPECT_TRUE(endLinesAt(list, 20.0).empty());

  // The other pipe is cut on its own inside wall.
  const OxGiDisplayList otherList = draw(b);
  const auto other = otherList.select(Kind::ePolyline, Rep::kOuterWalls);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_NEAR(other[0]->points[0].y, 0.5, 1e-9);
  EXPECT_NEAR(other[0]->points[0].x, 19.5, 1e-9);
  EXPECT_NEAR(other[1]->points[0].y, 0.0, 1e-9);
}

TEST_F(PipeJoints, BetweenTwoCrossingPipesBothOuterWallsStayCutWithoutCorners) {
  // With three pipes the two-pipe rule does not apply: each side is cut by its neighbour.
  const OxDbObjectId a = pipe({0, 0, 10}, {20, 0, 10});
  const OxDbObjectId up = pipe({20, 0, 10}, {20, 20, 10});
  const OxDbObjectId down = pipe({20, 0, 10}, {20, -20, 10});
  join(a, 2, junction);
  join(up, 1, junction);
  join(down, 1, junction);
  const OxGiDisplayList list = draw(a);
  const auto outer = list.select(Kind::ePolyline, Rep::kOuterWalls);
  ASSERT_EQ(outer.size(), 2u);
  EXPECT_NEAR(outer[0]->points[1].x, 19.5, 1e-9);
  EXPECT_NEAR(outer[1]->points[1].x, 19.5, 1e-9);
  EXPECT_TRUE(list.select(Kind::eArc).empty());
  EXPECT_TRUE(endLinesAt(list, 20.0).empty());
}

TEST_F(PipeJoints, ASmallPipeIntoALargeOneOpensTheLargeEndLineBetweenItsInnerWalls) {
  const OxDbObjectId large = pipe({0, 0, 10}, {20, 0, 10}, 1.6, 0.2);
  const OxDbObjectId small = pipe({20, 0, 10}, {40, 0, 10});
  join(large, 2, junction);
  join(small, 1, junction);
  const OxGiDisplayList largeList = draw(large);
  const auto lines = endLinesAt(largeList, 20.0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0]->points[0].y, 0.4, 1e-9);
  EXPECT_NEAR(lines[0]->points[1].y, 1.0, 1e-9);
  EXPECT_NEAR(lines[1]->points[0].y, -0.4, 1e-9);
  EXPECT_NEAR(lines[1]->points[1].y, -1.0, 1e-9);
  EXPECT_TRUE(endLinesAt(draw(small), 20.0).empty()) << "the small one opens nothing";
}

TEST_F(PipeJoints, OnePipeOrARealStructureKeepsFullEndLines) {
  const OxDbObjectId a = pipe({0, 0, 10}, {20, 0, 10});
  join(a, 2, junction);
  EXPECT_EQ(endLinesAt(draw(a), 20.0).size(), 1u) << "alone at the null structure";
  const OxDbObjectId real = cylinderStructure({0, 0, 10}, 0.5, 0.0, 2.0, false);
  const OxDbObjectId b = pipe({-20, 0, 10}, {0, 0, 10});
  join(a, 1, real);
  join(b, 2, real);
  const OxGiDisplayList list = draw(a);
  EXPECT_EQ(endLinesAt(list, 0.0).size(), 1u);
  EXPECT_TRUE(list.select(Kind::eArc).empty());
}

TEST_F(PipeJoints, ACurvedPipeIsCutOnTheArcOfItsWall) {
  const OxDbObjectId a = curvedPipe({0, 0, 10}, {20, 0, 10}, 0.2, circularPipeDefinition(0.8, 0.1));
  {
    PnOpenedObject<PnDbPipe> made(a, OxDb::kForWrite);
    ASSERT_EQ(made->setStyleId(styleId), Oxad::eOk);
  }
  const OxDbObjectId b = pipe({20, 0, 10}, {20, 20, 10});
  join(a, 2, junction);
  join(b, 1, junction);
  OxGeCircArc2d path;
  {
    PnOpenedObject<PnDbPipe> made(a, OxDb::kForRead);
    made->getCircArc2d(path);
  }
  const OxGiDisplayList list = draw(a);
  std::vector<const OxGiPrimitive*> walls;
  for (const OxGiPrimitive* arc : list.select(Kind::eArc, Rep::kOuterWalls))
    if (arc->center.convert2d().isEqualTo(path.center())) walls.push_back(arc);
  ASSERT_EQ(walls.size(), 2u);
  // Each wall ends on its own circle; the one crossing the other pipe's wall stops at x 19.5.
  int cut = 0;
  for (const OxGiPrimitive* wall : walls) {
    const double x1 = wall->center.x + wall->radius * std::cos(wall->startAngle);
    const double x2 = wall->center.x + wall->radius * std::cos(wall->endAngle);
    if (std::fabs(std::max(x1, x2) - 19.5) < 1e-6) ++cut;
  }
  EXPECT_EQ(cut, 1);
  EXPECT_TRUE(endLinesAt(list, 20.0).empty());
}

TEST(PnDbDispRepPipeJoints, TheBoundaryPointFollowsTheSideSignAndCornerFlags) {
  const OxGePoint3d plusEnd(1, 1, 0), minusEnd(1, -1, 0), plusCorner(2, 2, 0), minusCorner(2, -2, 0);
  struct Case {
    bool side, second, corner;
    double offset;
    bool found, ignoreSign;
    bool answer;
    OxGePoint2d point;
  };
  const Case cases[] = {
      {true, false, false, -0.5, true, false, true, {1, 1}},
      {true, false, false, 0.5, true, false, false, {}},
      {true, false, false, 0.5, true, true, true, {1, 1}},
      {true, false, true, -0.5, true, false, true, {2, 2}},
      {true, false, true, -0.5, false, false, false, {}},
      {false, false, false, 0.5, true, false, false, {}},
      {false, true, false, 0.5, true, false, true, {1, -1}},
      {false, true, false, -0.5, true, false, false, {}},
      {false, true, true, 0.5, true, false, true, {2, -2}},
  };
  for (const Case& c : cases) {
    OxGePoint2d point(9, 9);
    EXPECT_EQ(PnDbDispRepPipe::pickJointBoundaryPoint(c.side, c.second, c.corner, plusEnd, minusEnd, c.offset,
                                                      plusCorner, c.found, minusCorner, c.found, point, c.ignoreSign),
              c.answer);
    if (c.answer) {
      EXPECT_TRUE(point.isEqualTo(c.point));
    }
  }
}

}  // namespace

// The shortest route between network parts by pipe length: the route and its cost, the target appended, no route, and the rule between equal routes.
#include <gtest/gtest.h>

#include "network/PnNetworkTestSupport.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartStatus.h"
#include "pipe/PnDbPipe.h"

namespace {

// Exercises the shortest-route search between network parts on small networks drawn for each test.
// Structures are placed and joined to one network, pipes are connected to them at both ends, and
// PnNetworkUtils::findPartPath is then asked for the route and its length, with or without the
// target at the end. A pipe's connections take the ids of its structures, so the structures have
// to be made first. The coordinates give lengths that can be worked out by hand.
class NetworkPartPathTest : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    NetworkDrawing::SetUp();
    network = addNetwork(L"Storm");
  }
  OxDbObjectId structureAt(const std::wstring& name, double x, double y) {
    const OxDbObjectId id = addStructure({x, y, 10}, 0.0, 10, 8, structureDefinition());
    join(network, id, name, false);
    return id;
  }
  // A pipe between two structures, both ends joined.
  OxDbObjectId pipeBetween(const std::wstring& name, const OxDbObjectId& from, const OxDbObjectId& to,
                           const OxGePoint3d& start, const OxGePoint3d& end) {
    const OxDbObjectId id = addPipeTo(network, name, start, end);
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // Connection 1 takes the structure at the start point and connection 2 the one at the end
    // point, so the argument pairs must stay in the same order as the geometry.
    EXPECT_EQ(pipe->connectTo(1, PnPartSlot{from, 0}), Oxad::eOk);
    EXPECT_EQ(pipe->connectTo(2, PnPartSlot{to, 0}), Oxad::eOk);
    return id;
  }
  static double lengthOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    double length = 0.0;
    pipe->get3dLength(length);
    return length;
  }

  OxDbObjectId network;
};

TEST_F(NetworkPartPathTest, TheRouteListsThePartsBeforeTheTargetAndCostsTheSumOfItsPipes) {
  const OxDbObjectId s1 = structureAt(L"S1", 0, 0);
  const OxDbObjectId s2 = structureAt(L"S2", 3, 4);
  const OxDbObjectId s3 = structureAt(L"S3", 3, 16);
  const OxDbObjectId p1 = pipeBetween(L"P1", s1, s2, {0, 0, 9}, {3, 4, 9});
  const OxDbObjectId p2 = pipeBetween(L"P2", s2, s3, {3, 4, 9}, {3, 16, 9});
  // The expected cost of 17 rests on these two lengths: both pipes lie level at 9, so P1 is the 5
  // of a 3-4-5 triangle and P2 is 16 - 4 = 12.
  ASSERT_DOUBLE_EQ(lengthOf(p1), 5.0);
  ASSERT_DOUBLE_EQ(lengthOf(p2), 12.0);

  std::vector<OxDbObjectId> route;
  // No route can cost -1, so the 17 below must have been written by the call.
  double length = -1.0;
  EXPECT_EQ(PnNetworkUtils::findPartPath(s1, s3, route, length, false), Oxad::eOk);
  EXPECT_EQ(route, (std::vector<OxDbObjectId>{s1, p1, s2, p2}));
  EXPECT_DOUBLE_EQ(length, 17.0);

  route.clear();
  EXPECT_EQ(PnNetworkUtils::findPartPath(s1, s3, route, length, true), Oxad::eOk);
  EXPECT_EQ(route, (std::vector<OxDbObjectId>{s1, p1, s2, p2, s3}));
  // From a pipe, its own length counts; the target's does not.
  route.clear();
  EXPECT_EQ(PnNetworkUtils::findPartPath(p1, s3, route, length, false), Oxad::eOk);
  EXPECT_EQ(route, (std::vector<OxDbObjectId>{p1, s2, p2}));
  EXPECT_DOUBLE_EQ(length, 17.0);
}

TEST_F(NetworkPartPathTest, WithoutARouteTheStatusIsNoRouteAndAnAppendedTargetIsAllTheRouteHolds) {
  const OxDbObjectId s1 = structureAt(L"S1", 0, 0);
  const OxDbObjectId s2 = structureAt(L"S2", 3, 4);
  const OxDbObjectId lone = structureAt(L"Lone", 50, 50);
  pipeBetween(L"P1", s1, s2, {0, 0, 9}, {3, 4, 9});
  struct Case {
    const char* name;
    OxDbObjectId from, to;
  } cases[] = {{"unconnected", s1, lone}, {"start is target", s1, s1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<OxDbObjectId> route;
    double length = -1.0;
    // A start that is its own target counts as no route, not as a route of length 0.
    EXPECT_EQ(PnNetworkUtils::findPartPath(c.from, c.to, route, length, false), PnPartStatus::eNoRoute);
    EXPECT_TRUE(route.empty());
    // The status stays eNoRoute although the route now holds a part, so a caller has to go by the
    // status and not by whether the list is empty.
    EXPECT_EQ(PnNetworkUtils::findPartPath(c.from, c.to, route, length, true), PnPartStatus::eNoRoute);
    EXPECT_EQ(route, std::vector<OxDbObjectId>{c.to});
  }
}

TEST_F(NetworkPartPathTest, OfTwoEqualRoutesTheOneThroughTheSmallerIdStructureWins) {
  const OxDbObjectId start = structureAt(L"Start", 0, 0);
  const OxDbObjectId target = structureAt(L"Target", 20, 0);
  const OxDbObjectId north = structureAt(L"North", 10, 5);
  const OxDbObjectId south = structureAt(L"South", 10, -5);
  // The tie is settled by id, so the expected route holds only while North has the smaller one.
  ASSERT_LT(north, south);
  // Each pipe spans 10 by 5 in plan and lies level, so it is sqrt(125), about 11.18, long. The
  // sign of y drops out in squaring, which leaves the two routes equal at about 22.36.
  const OxDbObjectId toNorth = pipeBetween(L"A", start, north, {0, 0, 9}, {10, 5, 9});
  const OxDbObjectId toSouth = pipeBetween(L"B", start, south, {0, 0, 9}, {10, -5, 9});
  const OxDbObjectId fromNorth = pipeBetween(L"C", north, target, {10, 5, 9}, {20, 0, 9});
  pipeBetween(L"D", south, target, {10, -5, 9}, {20, 0, 9});
  (void)toSouth;
  std::vector<OxDbObjectId> route;
  double length = 0.0;
  ASSERT_EQ(PnNetworkUtils::findPartPath(start, target, route, length, false), Oxad::eOk);
  EXPECT_EQ(route, (std::vector<OxDbObjectId>{start, toNorth, north, fromNorth}));
  EXPECT_DOUBLE_EQ(length, lengthOf(toNorth) + lengthOf(fromNorth));
}

}  // namespace

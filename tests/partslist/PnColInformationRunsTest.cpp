// Curve parts ordered into runs: list order kept along a chain, a run start first with the walk along its other side, a run ended at a part touching three others, lists of one; and the walker without a root.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbGraph.h"
#include "ox/OxDbUtil.h"
#include "partslist/NetworkGraphWalker.h"
#include "partslist/PnColInformation.h"
#include "siblings/PnParamCurvePart.h"
#include "siblings/PnParamRunStart.h"

namespace {

class ColInformationRunsTest : public ::testing::Test {
protected:
  // Curve parts in list order, each named by a letter and given by its plan end points.
  void addParts(std::initializer_list<std::tuple<char, OxGePoint3d, OxGePoint3d>> parts) {
    for (const auto& [name, start, end] : parts) {
      auto* part = new PnParamCurvePart;
      part->setEndPoints(start, end);
      OxDbObjectId id;
      ASSERT_EQ(oxdbAppendToModelSpace(&content, part, id), Oxad::eOk);
      part->close();
      names[id] = name;
      ids[name] = id;
    }
  }
  void addRunStart(char part) {
    auto* start = new PnParamRunStart;
    start->setCurvePartId(ids[part]);
    OxDbObjectId id;
    ASSERT_EQ(oxdbAppendToModelSpace(&content, start, id), Oxad::eOk);
    start->close();
  }
  std::string ordered() {
    PnColInformation catalogue(&content);
    catalogue.orderByConnection();
    std::string letters;
    for (const OxDbObjectId& id : catalogue.curvePartIds()) letters += names[id];
    return letters;
  }
  void addChain() {
    addParts({{'a', {0, 0, 0}, {1, 0, 0}},
              {'b', {1, 0, 0}, {2, 0, 0}},
              {'c', {2, 0, 0}, {3, 0, 0}},
              {'d', {3, 0, 0}, {4, 0, 0}},
              {'e', {4, 0, 0}, {5, 0, 0}}});
  }

  OxDbDatabase content;
  std::map<OxDbObjectId, char> names;
  std::map<char, OxDbObjectId> ids;
};

TEST_F(ColInformationRunsTest, AChainInListOrderStaysInListOrder) {
  addChain();
  EXPECT_EQ(ordered(), "abcde");
}

TEST_F(ColInformationRunsTest, ARunStartLeadsAndTheWalkGoesOnAlongItsOtherSide) {
  addChain();
  addRunStart('d');
  EXPECT_EQ(ordered(), "dcbae");
}

TEST_F(ColInformationRunsTest, APartTouchingThreeOthersEndsItsRunAndTheRestFollowAsCandidates) {
  // b's end, t's start and u's start meet at (2, 0): b touches a, t and u.
  addParts({{'a', {0, 0, 0}, {1, 0, 0}},
            {'b', {1, 0, 0}, {2, 0, 0}},
            {'v', {3, 0, 0}, {4, 0, 0}},
            {'t', {2, 0, 0}, {3, 0, 0}},
            {'u', {2, 0, 0}, {2, 1, 0}}});
  EXPECT_EQ(ordered(), "abvtu");
}

TEST_F(ColInformationRunsTest, APartOutOfOrderIsPulledIntoTheRunOfItsNeighbour) {
  addParts({{'a', {0, 0, 0}, {1, 0, 0}},
            {'x', {50, 0, 0}, {51, 0, 0}},
            {'c', {2, 0, 0}, {3, 0, 0}},
            {'b', {1, 0, 0}, {2, 0, 0}}});
  EXPECT_EQ(ordered(), "abcx");
}

TEST_F(ColInformationRunsTest, ListsOfOneOrNonePassUnchanged) {
  EXPECT_EQ(ordered(), "");
  addParts({{'a', {0, 0, 0}, {1, 0, 0}}});
  addRunStart('a');
  EXPECT_EQ(ordered(), "a");
}

TEST(NetworkGraphWalkerTest, StartingWithoutARootIsDoneWithStatus15) {
  OxDbGraph graph;
  NetworkGraphWalker walker(&graph);
  EXPECT_EQ(walker.start(), Oxad::eKeyNotFound);
  EXPECT_TRUE(walker.isDone());
  EXPECT_EQ(walker.top(), nullptr);
}

}  // namespace

// Free pipe ends joined to the structures standing there: plan reach, equal locations, counting, cancel, message pumping, locked copies; and the network's elevation range.
#include <gtest/gtest.h>

#include "network/PnNetworkTestSupport.h"
#include "parts/PnNetworkPartRecord.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvReferenceLock.h"
#include "siblings/PnProgress.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "win/WinMessagePump.h"

namespace {

// Places box-shaped structures and loose pipes in one network, runs connectPipesToStructures over
// it and compares the returned count with the connections stored on the pipes. connect() gives the
// count, while joinedAt() and joinedTo() reopen a pipe to see which end was joined and to what.
// Structures and pipes must both be in the network before connect() runs. The message queue and
// the cancel step are shared static state, so the fixture resets them around each test.
class NetworkFreeEndsTest : public pntest::NetworkDrawing {
protected:
  // The base setup comes first because addNetwork needs its drawing. Step 0 means that no cancel
  // is pending.
  void SetUp() override {
    NetworkDrawing::SetUp();
    WinMessagePump::reset();
    PnProgress::cancelAtStep(0);
    network = addNetwork(L"Storm");
  }
  // Messages still queued or a cancel step still set would otherwise carry over into the next
  // test.
  void TearDown() override {
    WinMessagePump::reset();
    PnProgress::cancelAtStep(0);
    NetworkDrawing::TearDown();
  }

  // A structure of the network with a box footprint of the width and length.
  OxDbObjectId boxStructure(const std::wstring& name, const OxGePoint3d& at, double width, double length) {
    const OxDbObjectId id = addStructure(at, 0.0, at.z, at.z - 2.0, structureDefinition());
    {
      // The size fields go in while the structure is open for write, and the block closes it
      // before join() works on the same id.
      PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
      PnNetworkPartRecord* record = PnImpStructure::cast(structure->implementation())->getPartDataRecord();
      record->addDataField(pntest::makeReal(L"StructWidth", 0, width));
      record->addDataField(pntest::makeReal(L"StructLength", 0, length));
    }
    join(network, id, name, false);
    return id;
  }
  OxDbObjectId pipe(const std::wstring& name, const OxGePoint3d& start, const OxGePoint3d& end) {
    return addPipeTo(network, name, start, end);
  }
  // The result counts pipes that gained a join, not the joined ends.
  std::int32_t connect() {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForWrite);
    return opened->connectPipesToStructures();
  }
  static std::vector<OxDbObjectId> joinedTo(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> opened(pipeId, OxDb::kForRead);
    std::vector<OxDbObjectId> ids;
    opened->getConnectedPartIds(ids);
    return ids;
  }
  // Slot 1 is the pipe's start and slot 2 its end.
  static bool joinedAt(const OxDbObjectId& pipeId, int slot) {
    PnOpenedObject<PnDbPipe> opened(pipeId, OxDb::kForRead);
    return opened->hasConnectionAt(slot);
  }

  OxDbObjectId network;
};

TEST_F(NetworkFreeEndsTest, AnEndJoinsWithinHalfTheGreaterPlanSizeAtAnyElevation) {
  // 0.9 wide, 1.6 long: the reach is 0.8 in plan.
  const OxDbObjectId structure = boxStructure(L"S", {10, 10, 100}, 0.9, 1.6);
  // The greater size decides: 1.6 / 2 = 0.8, so 0.79 joins and 0.82 does not. The diagonal case is
  // only 0.6 off on each axis, but sqrt(0.36 + 0.36) is about 0.85, so the reach is a disc and not
  // a square. The starts 60 below and 30 above show that elevation plays no part.
  struct Case {
    const wchar_t* name;
    OxGePoint3d start;
    bool joins;
  } cases[] = {
      {L"near, far below", {10.79, 10, 40}, true},
      {L"near in y, above", {10, 10 - 0.79, 130}, true},
      {L"just outside", {10.82, 10, 100}, false},
      {L"outside on the diagonal", {10.6, 10.6, 100}, false},
  };
  std::vector<OxDbObjectId> pipes;
  // The far end lies 50 away on both axes, out of reach, so only slot 1 can ever join.
  for (const Case& c : cases) pipes.push_back(pipe(c.name, c.start, {c.start.x + 50, c.start.y + 50, 90}));
  EXPECT_EQ(connect(), 2);
  for (std::size_t i = 0; i < pipes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << cases[i].name);
    EXPECT_EQ(joinedAt(pipes[i], 1), cases[i].joins);
    EXPECT_FALSE(joinedAt(pipes[i], 2));
    if (cases[i].joins) {
      EXPECT_EQ(joinedTo(pipes[i]), std::vector<OxDbObjectId>{structure});
    }
  }
}

TEST_F(NetworkFreeEndsTest, OfTwoStructuresAtOnePointTheLaterListedTakesTheEnds) {
  boxStructure(L"First", {0, 0, 50}, 1.0, 1.0);
  boxStructure(L"Second", {0, 0, 50}, 1.0, 1.0);
  // The expected winner is taken from the network's own list, so the test does not depend on that
  // list following the order of creation.
  const std::vector<OxDbObjectId> listed = structuresOf(network);
  ASSERT_EQ(listed.size(), 2u);
  const OxDbObjectId p = pipe(L"P", {0.1, 0, 49}, {30, 0, 48});
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(joinedTo(p), std::vector<OxDbObjectId>{listed.back()});
}

TEST_F(NetworkFreeEndsTest, ACoveringStructureIsFoundPastAnotherWhoseDiscMissesTheEnd) {
  // A's key lies between the end's and B's in x, and it does not cover the end: an
  // ordered-set search that stops at A would miss B.
  boxStructure(L"A", {0.2, 50, 10}, 0.6, 0.6);
  // B is 0.4 from the end with a reach of 0.5 and covers it; A reaches only 0.3 and stands 50 away
  // in y.
  const OxDbObjectId b = boxStructure(L"B", {0.4, 0, 10}, 1.0, 1.0);
  const OxDbObjectId p = pipe(L"P", {0, 0, 9}, {-40, -40, 8});
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(joinedTo(p), std::vector<OxDbObjectId>{b});
}

TEST_F(NetworkFreeEndsTest, OfTwoCoveringStructuresTheFirstByLocationWinsWhateverTheListOrder) {
  boxStructure(L"East", {0.3, 0, 10}, 2.0, 2.0);
  // Both reach 1.0 and cover the end. West is the farther one, about 0.36 against 0.3, yet it wins
  // through its smaller x, so the nearest structure is not the rule. It is also added second, to
  // set location against creation order.
  const OxDbObjectId west = boxStructure(L"West", {-0.3, 0.2, 10}, 2.0, 2.0);
  const OxDbObjectId p = pipe(L"P", {0, 0, 9}, {-40, -40, 8});
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(joinedTo(p), std::vector<OxDbObjectId>{west});
}

TEST_F(NetworkFreeEndsTest, CountsPipesWithANewJoinOnceAndPassesOverJoinedOnes) {
  boxStructure(L"Upper", {0, 0, 10}, 1.0, 1.0);
  boxStructure(L"Lower", {30, 0, 9}, 1.0, 1.0);
  const OxDbObjectId both = pipe(L"Both ends free", {0, 0, 9}, {30, 0, 8});
  const OxDbObjectId one = pipe(L"One end free", {30, 0, 8}, {60, 0, 7});
  // Three ends are joined but only two pipes are counted, since the pipe with both ends free
  // counts once.
  EXPECT_EQ(connect(), 2);
  EXPECT_EQ(joinedTo(both).size(), 2u);
  EXPECT_TRUE(joinedAt(one, 1));
  EXPECT_FALSE(joinedAt(one, 2));
  // Nothing is free any more where a structure stands: no pipe counts again.
  EXPECT_EQ(connect(), 0);
}

TEST_F(NetworkFreeEndsTest, ACancelStopsAfterTheCurrentPipeAndKeepsItsJoins) {
  boxStructure(L"S", {0, 0, 10}, 1.0, 1.0);
  const OxDbObjectId first = pipe(L"First", {0, 0, 9}, {20, 0, 8});
  const OxDbObjectId second = pipe(L"Second", {0, 0, 9}, {0, 20, 8});
  // Both pipes start within reach of the structure, so the second stays free only because of the
  // cancel. The first was already being handled, so it is finished and counted.
  PnProgress::cancelAtStep(1);
  EXPECT_EQ(connect(), 1);
  EXPECT_TRUE(joinedAt(first, 1));
  EXPECT_FALSE(joinedAt(second, 1));
}

TEST_F(NetworkFreeEndsTest, AtMost127WaitingMessagesAreDispatchedPerPipe) {
  boxStructure(L"S", {0, 0, 10}, 1.0, 1.0);
  pipe(L"Only", {0, 0, 9}, {20, 0, 8});
  // With one pipe there is a single round of dispatching: 127 of the 300 messages go out and 173
  // stay queued.
  for (int i = 0; i < 300; ++i) WinMessagePump::postMessage(WinMsg{0x0400, 0, i});
  EXPECT_EQ(connect(), 1);
  EXPECT_EQ(WinMessagePump::dispatchCount(), 127u);
  EXPECT_EQ(WinMessagePump::pendingCount(), 173u);
}

TEST_F(NetworkFreeEndsTest, ALockedCopyJoinsNothing) {
  boxStructure(L"S", {0, 0, 10}, 1.0, 1.0);
  const OxDbObjectId p = pipe(L"P", {0, 0, 9}, {20, 0, 8});
  // The lock is set on the network, not on the pipe. The same pipe joins once the lock is off,
  // which shows that nothing else held it back.
  ASSERT_TRUE(PnvReferenceLock::setLocked(network, true));
  EXPECT_EQ(connect(), 0);
  EXPECT_FALSE(joinedAt(p, 1));
  PnvReferenceLock::setLocked(network, false);
  EXPECT_EQ(connect(), 1);
}

TEST_F(NetworkFreeEndsTest, TheElevationRangeWidensTheCallersValuesByStructuresAndPipeEnds) {
  // The values start inverted, so the first elevation met replaces both. An empty network leaves
  // them untouched, and a caller can recognise that by the minimum still being above the maximum.
  double minimum = 1000.0, maximum = -1000.0;
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    opened->getElevationRange(minimum, maximum);
  }
  EXPECT_EQ(minimum, 1000.0);
  EXPECT_EQ(maximum, -1000.0);
  boxStructure(L"S", {0, 0, 12}, 1.0, 1.0);
  pipe(L"P", {0, 0, 9}, {20, 0, 3.5});
  {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    opened->getElevationRange(minimum, maximum);
  }
  // The pipe's lower end at 3.5 sets the minimum, below the structure's lowest value of 10, and
  // the structure's 12 sets the maximum.
  EXPECT_DOUBLE_EQ(minimum, 3.5);
  EXPECT_DOUBLE_EQ(maximum, 12.0);
}

}  // namespace

// The structure order by elevation, name lookups, the network's extents and moving parts between networks.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "network/PnNetworkStatus.h"
#include "ox/OxGeExtents3d.h"
#include "pnv/PnvReferenceLock.h"

namespace {

using Network = PnDbNetwork;

// Builds networks from parts at chosen elevations and checks the order of the structure list,
// lookups by name, extents and moves to another network. The list runs from the highest structure
// down and is kept so by inserting each new one in its place. Moving a structure does not touch
// the list; it follows only when updateStructures is called. Each helper opens one object, takes
// one step and closes it again, so that the steps do not meet an object still open.
class NetworkOrderTest : public pntest::NetworkDrawing {
protected:
  // Just the elevation matters to the order, so x and y are zero. The network's list is left as it
  // was until resort runs.
  static void moveStructureTo(const OxDbObjectId& structure, double elevation) {
    PnOpenedObject<PnDbNetworkPartBase> part(structure, OxDb::kForWrite);
    ASSERT_EQ(part->setLocation({0, 0, elevation}), Oxad::eOk);
  }
  static void resort(const OxDbObjectId& network) {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    opened->updateStructures();
  }
  // The target goes in as an id and may be the source itself, a locked copy or no network at all;
  // the status tells these apart.
  static Oxad::ErrorStatus move(const OxDbObjectId& from, const std::vector<OxDbObjectId>& ids,
                                const OxDbObjectId& to) {
    PnOpenedObject<Network> source(from, OxDb::kForWrite);
    return source->movePartsToNetwork(ids, to);
  }
};

TEST_F(NetworkOrderTest, StructuresRunFromTheHighestAndEqualOnesKeepTheOrderTheyJoined) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId low = addStructureTo(network, L"Low", 2.0);
  const OxDbObjectId high = addStructureTo(network, L"High", 9.0);
  const OxDbObjectId midA = addStructureTo(network, L"MidA", 5.0);
  // Strictly this one is higher than MidA, so an exact comparison would put it in front. Within
  // the tolerance the two are equal, and the one that joined first stays first.
  const OxDbObjectId midB = addStructureTo(network, L"MidB", 5.0 + 1e-12);  // equal within the tolerance
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{high, midA, midB, low}));
  // The re-sort has to be stable, or equal structures could change places each time it runs.
  resort(network);
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{high, midA, midB, low}));
  const OxDbObjectId midC = addStructureTo(network, L"MidC", 5.0);
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{high, midA, midB, midC, low}))
      << "a new equal structure goes after the equal ones";
  // A listed structure is not inserted again.
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    opened->addStructureId(midA);
  }
  // The stored list is counted directly: High, MidA, MidB, MidC and Low, with no second MidA.
  EXPECT_EQ(networkImp(network)->storedStructureIds().size(), 5u);
}

TEST_F(NetworkOrderTest, AReSortFollowsMovedStructuresAndDropsWhatNoLongerOpens) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId a = addStructureTo(network, L"A", 9.0);
  const OxDbObjectId b = addStructureTo(network, L"B", 6.0);
  const OxDbObjectId c = addStructureTo(network, L"C", 3.0);
  // C rises from 3 to 12 and is now the highest, yet it stays last in the list for the moment.
  moveStructureTo(c, 12.0);
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{a, b, c})) << "the list waits for the re-sort";
  erase(b);
  resort(network);
  // The stored list is read, not the public getter, to show that the erased id is really gone from
  // it. What remains is C at 12 and A at 9.
  EXPECT_EQ(networkImp(network)->storedStructureIds(), (std::vector<OxDbObjectId>{c, a}));
  // Inserting after the re-sort uses the new order.
  const OxDbObjectId d = addStructureTo(network, L"D", 10.0);
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{c, d, a}));
}

TEST_F(NetworkOrderTest, InsertingAfterARemovalKeepsTheOrder) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId a = addStructureTo(network, L"A", 9.0);
  const OxDbObjectId b = addStructureTo(network, L"B", 1.0);
  const OxDbObjectId c = addStructureTo(network, L"C", 5.0);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    ASSERT_TRUE(opened->removeStructureId(a));
  }
  // After the removal the list holds C at 5 and B at 1, so D at 7 goes to the front.
  const OxDbObjectId d = addStructureTo(network, L"D", 7.0);
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{d, c, b}));
}

TEST_F(NetworkOrderTest, PartsAreFoundByExactNameWithinTheirKind) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipeTo(network, L"A");
  const OxDbObjectId structure = addStructureTo(network, L"A", 4.0);
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  OxDbObjectId found;
  EXPECT_TRUE(opened->findPipeByName(L"A", found));
  EXPECT_EQ(found, pipe);
  // The same variable is used again and must be overwritten by the structure, although it shares
  // its name with the pipe.
  EXPECT_TRUE(opened->findStructureByName(L"A", found));
  EXPECT_EQ(found, structure);
  // The lookup is case sensitive.
  EXPECT_FALSE(opened->findPipeByName(L"a", found));
}

TEST_F(NetworkOrderTest, TheExtentsAreThoseOfTheParts) {
  const OxDbObjectId network = addNetwork(L"Storm");
  OxGeExtents3d extents;
  {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    // Having no parts is not an error, so a caller has to check the extents themselves, not just
    // the status.
    EXPECT_EQ(opened->getGeomExtents(extents), Oxad::eOk);
  }
  EXPECT_FALSE(extents.isValid()) << "a network without parts leaves them as they were";
  addPipeTo(network, L"P1", {0, 0, 10}, {20, 5, 8});
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  EXPECT_EQ(opened->getGeomExtents(extents), Oxad::eOk);
  // The corners are formed axis by axis: the pipe falls from 10 to 8, so the lowest point takes x
  // and y from its start and z from its end.
  EXPECT_EQ(extents.minPoint(), OxGePoint3d(0, 0, 8));
  EXPECT_EQ(extents.maxPoint(), OxGePoint3d(20, 5, 10));
}

TEST_F(NetworkOrderTest, AMovedPartIsRenamedOnlyWhenItsKindClashesInTheTarget) {
  const OxDbObjectId source = addNetwork(L"Storm");
  const OxDbObjectId target = addNetwork(L"Sanitary");
  const OxDbObjectId pipe = addPipeTo(source, L"A");
  const OxDbObjectId structure = addStructureTo(source, L"B", 5.0);
  const OxDbObjectId stay = addPipeTo(source, L"Stays");
  addPipeTo(target, L"A");
  // With A and A(0) both taken, the search for a free name has to go on to A(1).
  addPipeTo(target, L"A(0)");
  addPipeTo(target, L"B");  // a pipe does not clash with a structure
  ASSERT_EQ(move(source, {pipe, structure}, target), Oxad::eOk);
  EXPECT_EQ(nameOf(pipe), L"A(1)");
  EXPECT_EQ(nameOf(structure), L"B");
  EXPECT_EQ(pipesOf(source), std::vector<OxDbObjectId>{stay});
  EXPECT_TRUE(structuresOf(source).empty());
  EXPECT_EQ(pipesOf(target).back(), pipe);
  EXPECT_EQ(structuresOf(target), std::vector<OxDbObjectId>{structure});
  PnOpenedObject<PnDbNetworkPartBase> moved(pipe, OxDb::kForRead);
  // A move has to change both sides: the lists of the two networks and the part's own link to its
  // network.
  EXPECT_EQ(moved->getNetworkId(), target);
}

TEST_F(NetworkOrderTest, TheFirstRenamingOfAMovedPartGivesTheSuffixZero) {
  const OxDbObjectId source = addNetwork(L"Storm");
  const OxDbObjectId target = addNetwork(L"Sanitary");
  const OxDbObjectId pipe = addPipeTo(source, L"A");
  const OxDbObjectId structure = addStructureTo(source, L"A", 4.0);
  addPipeTo(target, L"A");
  ASSERT_EQ(move(source, {pipe, structure}, target), Oxad::eOk);
  // The suffix is added to the name the part already has, and counting starts at 0.
  EXPECT_EQ(nameOf(pipe), L"A(0)");
  EXPECT_EQ(nameOf(structure), L"A") << "the target's pipe does not clash with a structure";
}

TEST_F(NetworkOrderTest, MovesIntoTheOwnNetworkFromForeignListsAndBetweenLockedCopies) {
  const OxDbObjectId source = addNetwork(L"Storm");
  const OxDbObjectId target = addNetwork(L"Sanitary");
  const OxDbObjectId pipe = addPipeTo(source, L"A");
  const OxDbObjectId stranger = addPipeTo(target, L"T");
  // A move into the same network succeeds and changes nothing, so the pipe is neither renamed nor
  // listed twice.
  EXPECT_EQ(move(source, {pipe}, source), Oxad::eOk);
  EXPECT_EQ(pipesOf(source), std::vector<OxDbObjectId>{pipe});
  // The pipe is already in the target, but what counts is that the source does not list it.
  EXPECT_EQ(move(source, {stranger}, target), PnNetworkStatus::ePartNotInNetwork);
  EXPECT_EQ(move(source, {pipe}, addPart()), Oxad::eWrongObjectType);
  ASSERT_TRUE(PnvReferenceLock::setLocked(target, true));
  EXPECT_EQ(move(source, {pipe}, target), Oxad::eLockedReferenceCopy);
  // The target is unlocked before the source is locked, so the next refusal can come only from the
  // source.
  ASSERT_TRUE(PnvReferenceLock::setLocked(target, false));
  ASSERT_TRUE(PnvReferenceLock::setLocked(source, true));
  EXPECT_EQ(move(source, {pipe}, target), Oxad::eLockedReferenceCopy);
  // After four refusals and one move into itself, the source still lists its pipe.
  EXPECT_EQ(pipesOf(source), std::vector<OxDbObjectId>{pipe});
}

}  // namespace

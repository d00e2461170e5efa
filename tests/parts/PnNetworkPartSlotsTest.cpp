// Connection slots of network parts: free slots, joining, separating, clearing and link queries.
#include <gtest/gtest.h>

#include <vector>

#include "PnNetworkPartTestSupport.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartStatus.h"

namespace {

using Part = PnDbNetworkPart;
using pntest::NetworkPartDrawing;

// Joins parts of a test drawing slot by slot and checks both ends: the part each slot reaches, the
// mates of the connectors and the slot counts. Slot numbers start at 1, and a 0 given to connectTo
// or linkSlotConnector asks for a free slot, made when there is none. The slot lists handed to
// PnPartConnectionGravity count from 0 instead. A part opened for write is let go before a helper
// opens the same part by its id, which is why many steps stand in their own block.
class SlotsTest : public NetworkPartDrawing {
protected:
  // Joins slot `slot` of `a` to slot `otherSlot` of `b` through a's connectTo.
  Oxad::ErrorStatus join(const OxDbObjectId& a, int slot, const OxDbObjectId& b, int otherSlot) {
    // When `a` does not open, its open status comes back and connectTo is not reached. The id of
    // `b` goes in unopened, so connectTo itself has to answer for one that does not open.
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    return part ? part->connectTo(slot, {b, otherSlot}) : part.status();
  }
  static OxDbObjectId partAt(const OxDbObjectId& partId, int slot) {
    // The part must open for read, since the result is used without a check; connectorOf and
    // slotCount answer null and -1 instead.
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    return part->getConnectedPartAt(slot);
  }
};

}  // namespace

TEST_F(SlotsTest, NewPartOffersSlotOneUntilItIsJoined) {
  const OxDbObjectId a = addPart();
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    EXPECT_EQ(part->getConnectionCount(), 0);
    // With no slot yet, getFreeSlot makes one, so it needs the write opening. The second call
    // finds slot 1 still unjoined and gives it again, so the count ends at 1 and not 2.
    EXPECT_EQ(part->getFreeSlot(), 1);
    EXPECT_EQ(part->getFreeSlot(), 1);
    EXPECT_EQ(part->getConnectionCount(), 1);
  }
  // The slot's connector belongs to the part and lies in model space.
  PnOpenedObject<PnDbNetworkPartConnector> connector(connectorOf(a, 1), OxDb::kForRead);
  ASSERT_TRUE(connector);
  EXPECT_EQ(connector->getPartId(), a);
  EXPECT_EQ(connector->ownerId(), db.modelSpaceId());

  // Once slot 1 is joined, no free slot is left and the next getFreeSlot has to make slot 2.
  ASSERT_EQ(join(a, 1, addPart(), 0), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  EXPECT_EQ(part->getFreeSlot(), 2);
}

TEST_F(SlotsTest, ConnectToFreeSlotsJoinsSlotOneOfBothParts) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  // Neither part has a slot, so the two zeros make slot 1 on each side and join those.
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  EXPECT_EQ(slotCount(a), 1);
  EXPECT_EQ(slotCount(b), 1);
  EXPECT_EQ(partAt(a, 1), b);
  EXPECT_EQ(partAt(b, 1), a);
  // A join is stored twice, once in each connector; checking one side alone would miss a half-made
  // join.
  EXPECT_EQ(mateOf(connectorOf(a, 1)), connectorOf(b, 1));
  EXPECT_EQ(mateOf(connectorOf(b, 1)), connectorOf(a, 1));
  PnOpenedObject<Part> partA(a, OxDb::kForRead);
  EXPECT_EQ(partA->findSlotConnectedTo(b), 1);
  // Slot numbers start at 1, which leaves 0 to mean that no slot reaches the part.
  EXPECT_EQ(partA->findSlotConnectedTo(addPart()), 0);
  EXPECT_TRUE(partA->hasConnectionAt(1));
  // A slot number above the count is a plain false, not an error.
  EXPECT_FALSE(partA->hasConnectionAt(2));
  EXPECT_EQ(partA->getConnectedCount(), 1);
}

TEST_F(SlotsTest, ConnectToASlotBeyondTheCountMakesTheSlotsBetween) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    // Slot 1 is there before the join, so joining slot 3 has to add two: 1 + 2 = 3. On `b`, which
    // starts with none, asking for slot 2 makes slots 1 and 2.
    ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
  }
  ASSERT_EQ(join(a, 3, b, 2), Oxad::eOk);
  EXPECT_EQ(slotCount(a), 3);
  EXPECT_EQ(slotCount(b), 2);
  EXPECT_EQ(partAt(a, 3), b);
  EXPECT_EQ(partAt(b, 2), a);
  EXPECT_TRUE(partAt(a, 2).isNull());
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  EXPECT_EQ(part->findSlotConnectedTo(b), 3);
  std::vector<OxDbObjectId> ids;
  EXPECT_EQ(part->getConnectorIds(ids), Oxad::eOk);
  // The slots made on the way to slot 3 get connectors as well, so one join yields three valid
  // ids.
  ASSERT_EQ(ids.size(), 3u);
  for (const OxDbObjectId& id : ids) EXPECT_TRUE(id.isValid());
}

TEST_F(SlotsTest, JoiningAJoinedSlotIsRefusedAndTheJoinKept) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  const OxDbObjectId c = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  // This part's slot is joined.
  EXPECT_EQ(join(a, 1, c, 0), PnPartStatus::eAlreadyJoined);
  // The other part's slot is joined.
  EXPECT_EQ(join(c, 0, b, 1), PnPartStatus::eAlreadyJoined);
  EXPECT_EQ(partAt(a, 1), b);
  EXPECT_EQ(partAt(b, 1), a);
  // `c` was the other part in the first refused call and the calling part in the second. It must
  // come out of both without a join or a mate, or one side would claim a link the other does not
  // have.
  EXPECT_EQ(connectedCount(c), 0);
  EXPECT_TRUE(mateOf(connectorOf(c, 1)).isNull());
}

TEST_F(SlotsTest, LinkingToAJoinedConnectorLeavesTheSlotWithoutMate) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  const OxDbObjectId c = addPart();
  ASSERT_EQ(join(b, 0, c, 0), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  // Slot 0 makes slot 1 on `a` before the link is tried, and the refusal does not take it away
  // again: the count is 1 and the new connector has no mate.
  EXPECT_EQ(part->linkSlotConnector(0, {connectorOf(b, 1), false}), PnPartStatus::eAlreadyJoined);
  ASSERT_EQ(part->getConnectionCount(), 1);
  EXPECT_TRUE(mateOf(part->getConnectorId(1)).isNull());
  // The join between `b` and `c` must survive the refused attempt.
  EXPECT_EQ(mateOf(connectorOf(b, 1)), connectorOf(c, 1));
}

TEST_F(SlotsTest, RelinkingClearsOnlyWhenAllowedAndGivenNoConnector) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  // A null connector asks for the link to be cleared, and the flag beside it gives permission.
  // With false the joined slot keeps its mate; with true the same call empties it.
  EXPECT_EQ(part->linkSlotConnector(1, {OxDbObjectId::kNull, false}), PnPartStatus::eAlreadyJoined);
  EXPECT_EQ(mateOf(part->getConnectorId(1)), connectorOf(b, 1));
  EXPECT_EQ(part->linkSlotConnector(1, {OxDbObjectId::kNull, true}), Oxad::eOk);
  EXPECT_TRUE(mateOf(part->getConnectorId(1)).isNull());
}

TEST_F(SlotsTest, LinkingASlotWithoutConnectorGivesItANewOne) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  {
    PnOpenedObject<Part> other(b, OxDb::kForWrite);
    ASSERT_EQ(other->addConnectionSlot(), Oxad::eOk);
  }
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
  const OxDbObjectId dropped = part->getConnectorId(1);
  // Position 0 in the slot list is slot 1. Resetting it leaves a slot that is counted but has no
  // connector, the state the next call must cope with.
  ASSERT_EQ(PnPartConnectionGravity::resetAt(imp(part)->connectionSlots(), 0), Oxad::eOk);
  EXPECT_EQ(part->linkSlotConnector(1, {connectorOf(b, 1), false}), Oxad::eOk);
  const OxDbObjectId made = part->getConnectorId(1);
  EXPECT_TRUE(made.isValid());
  // The id differs from the one taken before the reset, so a new connector was made and not the
  // dropped one picked up again.
  EXPECT_NE(made, dropped);
  EXPECT_EQ(mateOf(made), connectorOf(b, 1));
  EXPECT_EQ(mateOf(connectorOf(b, 1)), made);
}

TEST_F(SlotsTest, JoiningOntoASlotWithoutConnectorIsRefused) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  {
    PnOpenedObject<Part> other(b, OxDb::kForWrite);
    ASSERT_EQ(other->addConnectionSlot(), Oxad::eOk);
    ASSERT_EQ(PnPartConnectionGravity::resetAt(imp(other)->connectionSlots(), 0), Oxad::eOk);
  }
  // Only the slot being linked gets a replacement connector, as in the test before. A named slot
  // of the other part that has none is refused, and `a` must not be left joined.
  EXPECT_EQ(join(a, 0, b, 1), PnPartStatus::eNoConnector);
  EXPECT_EQ(connectedCount(a), 0);
  // A part that does not open gives its open status; slot numbers below 0 name no slot.
  EXPECT_EQ(join(a, 0, OxDbObjectId::kNull, 0), Oxad::eNullObjectId);
  // Slot 1 of `a` remains from the refused joins above. Its connector is a valid id of another
  // class, so the status differs from that of a null id.
  EXPECT_EQ(join(a, 0, connectorOf(a, 1), 0), Oxad::eNotThatKindOfClass);
  EXPECT_EQ(join(a, 0, addPart(), -1), PnPartStatus::eNoConnector);
}

TEST_F(SlotsTest, DisconnectSlotUnjoinsBothPartsAndKeepsTheConnectors) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  const OxDbObjectId connectorA = connectorOf(a, 1);
  const OxDbObjectId connectorB = connectorOf(b, 1);
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    // Only `a` is opened here, yet the mate in the connector of `b` has to go too, as the counts
    // and mates below check.
    EXPECT_EQ(part->disconnectSlot(1), Oxad::eOk);
    // A slot with a connector but no mate also answers eAlreadyJoined, so this status alone does
    // not tell a joined slot from a free one.
    EXPECT_EQ(part->disconnectSlot(1), PnPartStatus::eAlreadyJoined);
    for (const int slot : {0, 2, -1}) EXPECT_EQ(part->disconnectSlot(slot), PnPartStatus::eNoConnector);
  }
  EXPECT_EQ(connectedCount(a), 0);
  EXPECT_EQ(connectedCount(b), 0);
  EXPECT_TRUE(mateOf(connectorA).isNull());
  EXPECT_TRUE(mateOf(connectorB).isNull());
  EXPECT_TRUE(connectorA.isValid());
  EXPECT_TRUE(connectorB.isValid());
  // The slot still holds the same connector afterwards and can be joined again.
  EXPECT_EQ(connectorOf(a, 1), connectorA);
}

TEST_F(SlotsTest, ClearConnectionsErasesTheConnectorsOnlyWhenAsked) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  ASSERT_EQ(join(a, 2, addPart(), 0), Oxad::eOk);
  // The ids are taken now because clearing removes the slots through which they are found.
  const OxDbObjectId first = connectorOf(a, 1);
  const OxDbObjectId second = connectorOf(a, 2);
  const OxDbObjectId kept = connectorOf(b, 1);
  {
    PnOpenedObject<Part> part(b, OxDb::kForWrite);
    EXPECT_EQ(part->clearConnections(false), Oxad::eOk);
    EXPECT_EQ(part->getConnectionCount(), 0);
  }
  EXPECT_TRUE(kept.isValid());
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    EXPECT_EQ(part->clearConnections(true), Oxad::eOk);
    EXPECT_EQ(part->getConnectionCount(), 0);
  }
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(second.isErased());
  // Without write access nothing is cleared.
  PnOpenedObject<Part> readOnly(b, OxDb::kForRead);
  // `b` has no slots left by now, so the status comes from the access check and not from the work
  // to be done.
  EXPECT_EQ(readOnly->clearConnections(true), Oxad::eNotOpenForWrite);
}

TEST_F(SlotsTest, RemovingFreeSlotsAboveACountErasesTheirConnectorsAndStopsAtAJoinedOne) {
  const OxDbObjectId a = addPart();
  ASSERT_EQ(join(a, 2, addPart(), 0), Oxad::eOk);  // slot 1 free, slot 2 joined
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    ASSERT_EQ(part->ensureSlotCount(4), Oxad::eOk);
  }
  const OxDbObjectId third = connectorOf(a, 3);
  const OxDbObjectId fourth = connectorOf(a, 4);
  const OxDbObjectId first = connectorOf(a, 1);
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    EXPECT_EQ(part->removeFreeSlotsAbove(2), Oxad::eOk);
    EXPECT_EQ(part->getConnectionCount(), 2);
    // Removal starts at the highest slot. Going down from 2 to 0 it meets the joined slot 2 at
    // once and stops, so slot 1 stays although it is free.
    EXPECT_EQ(part->removeFreeSlotsAbove(0), PnPartStatus::eAlreadyJoined) << "slot 2 is joined";
    EXPECT_EQ(part->getConnectionCount(), 2);
  }
  EXPECT_TRUE(third.isErased());
  EXPECT_TRUE(fourth.isErased());
  EXPECT_FALSE(first.isErased());
  EXPECT_EQ(slotCount(a), 2);
  PnOpenedObject<Part> readOnly(a, OxDb::kForRead);
  EXPECT_EQ(readOnly->removeFreeSlotsAbove(0), Oxad::eNotOpenForWrite);
}

TEST_F(SlotsTest, ConnectedPartIdsListTheJoinedPartsOfAnEmptyArray) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  const OxDbObjectId c = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    // Leaves slot 2 free between the joins at slots 1 and 3, to show that the list skips it.
    ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
  }
  ASSERT_EQ(join(a, 3, c, 0), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  std::vector<OxDbObjectId> ids;
  EXPECT_EQ(part->getConnectedPartIds(ids), Oxad::eOk);
  // The ids come in slot order: slot 1 gives `b`, slot 3 gives `c`.
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{b, c}));
  // An array that already holds ids is refused and left as it was, so callers must pass an empty
  // one.
  EXPECT_EQ(part->getConnectedPartIds(ids), PnPartStatus::eResultNotEmpty);
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(SlotsTest, NearestFreeSlotOfAFullyJoinedPartIsNothingToChooseFrom) {
  const OxDbObjectId a = addPart();
  ASSERT_EQ(join(a, 0, addPart(), 0), Oxad::eOk);
  ASSERT_EQ(join(a, 2, addPart(), 0), Oxad::eOk);
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  // With two slots the positions are 0 and 1, so 99 surviving the call shows that a failed search
  // does not write its result.
  std::size_t position = 99;
  EXPECT_EQ(PnPartConnectionGravity::findNearestFreeConnection3d(imp(part)->connectionSlots(), {1, 2, 3}, position),
            Oxad::eNothingToChooseFrom);
  EXPECT_EQ(position, 99u);
  // This search also takes joined slots, so it finds one where the other had none. Its result
  // counts from 0: position 0 is slot 1.
  EXPECT_EQ(PnPartConnectionGravity::findNearestConnection3d(imp(part)->connectionSlots(), {1, 2, 3}, position),
            Oxad::eOk);
  EXPECT_EQ(position, 0u);
}

TEST_F(SlotsTest, SlotLinkIsNotMutualWhenTheMateLinksAThirdConnector) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  const OxDbObjectId c = addPart();
  ASSERT_EQ(join(a, 0, b, 0), Oxad::eOk);
  {
    PnOpenedObject<Part> part(a, OxDb::kForRead);
    EXPECT_TRUE(part->isSlotLinkMutual(1));
    // Slot 5 does not exist; having no link that could disagree, it counts as mutual.
    EXPECT_TRUE(part->isSlotLinkMutual(5));
  }
  {
    PnOpenedObject<Part> part(c, OxDb::kForWrite);
    ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
  }
  // Now slot 1 of `a` still names the connector of `b`, but that one names the connector of `c`,
  // so the way back no longer ends at `a`.
  setMate(connectorOf(b, 1), connectorOf(c, 1));
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  EXPECT_FALSE(part->isSlotLinkMutual(1));
}

TEST_F(SlotsTest, ReplacingASlotConnectorKeepsTheOldOneInTheDrawing) {
  const OxDbObjectId a = addPart();
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  ASSERT_EQ(part->addConnectionSlot(), Oxad::eOk);
  const OxDbObjectId old = part->getConnectorId(1);
  // Here 0 does not ask for a free slot: only an existing slot can have its connector replaced.
  EXPECT_EQ(part->replaceSlotConnector(0), PnPartStatus::eSlotNotFound);
  EXPECT_EQ(part->replaceSlotConnector(1), Oxad::eOk);
  EXPECT_NE(part->getConnectorId(1), old);
  EXPECT_TRUE(old.isValid());
}

TEST_F(SlotsTest, PartsOutsideADrawingGetNoSlots) {
  Part loose;
  EXPECT_EQ(loose.addConnectionSlot(), Oxad::eNullObjectId);
  // getFreeSlot returns a slot number and no status, so failure shows as 0.
  EXPECT_EQ(loose.getFreeSlot(), 0);
  EXPECT_EQ(loose.ensureSlotCount(2), Oxad::eNullObjectId);
  // Asking for no slots needs no drawing and succeeds even here.
  EXPECT_EQ(loose.ensureSlotCount(0), Oxad::eOk);
  EXPECT_EQ(loose.getConnectionCount(), 0);
}

TEST_F(SlotsTest, SlotChangesNeedWriteAccess) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  PnOpenedObject<Part> part(a, OxDb::kForRead);
  EXPECT_EQ(part->addConnectionSlot(), Oxad::eNotOpenForWrite);
  EXPECT_EQ(part->connectTo(0, {b, 0}), Oxad::eNotOpenForWrite);
  EXPECT_EQ(part->getFreeSlot(), 0);
  EXPECT_EQ(part->getConnectionCount(), 0);
  // The refused join must not have made a slot on the other part either.
  EXPECT_EQ(slotCount(b), 0);
}

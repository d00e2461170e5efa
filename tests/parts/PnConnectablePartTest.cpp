// Slot operations on the connectable-part interface: new connectors for slots, the mutual-link test.
#include <gtest/gtest.h>

#include <memory>

#include "PnConnectorTestSupport.h"
#include "parts/PnConnectablePart.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartStatus.h"

namespace {

using Gravity = PnPartConnectionGravity;

// A part the way the slot operations see it: a slot list and a database object, here a
// bare network part in model space.
class SlottedPart : public PnConnectablePart {
public:
  PnPartConnectionList& connectionSlots() override { return slots; }
  const PnPartConnectionList& connectionSlots() const override { return slots; }
  OxDbObject* partDbObject() const override { return object; }

  PnPartConnectionList slots;
  OxDbObject* object = nullptr;
};

// Keeps one part open for read throughout each test, so that the slot operations have a live
// database object to work on. Tests fill the slot list themselves, through addSlot() or directly.
class ConnectablePartTest : public pntest::ConnectorDrawing {
protected:
  void SetUp() override {
    partId = addPart();
    ASSERT_EQ(oxdbOpenObject(part.object, partId, OxDb::kForRead), Oxad::eOk);
  }
  void TearDown() override { part.object->close(); }

  // Gives the part a slot named by a new connector of its own.
  OxDbObjectId addSlot() {
    const OxDbObjectId connector = addConnector(partId);
    // Slot numbers start at 1, so the connector added first is slot 1 and sits at index 0 of the
    // list.
    part.slots.push_back(std::make_unique<Gravity>(connector));
    return connector;
  }

  OxDbObjectId partId;
  SlottedPart part;
};

}  // namespace

TEST_F(ConnectablePartTest, SlotLinkIsNotMutualWhenTheMateLinksAThirdConnector) {
  const OxDbObjectId own = addSlot();
  const OxDbObjectId mate = addConnector(addPart());
  const OxDbObjectId third = addConnector(addPart());
  // This writes one direction only: the own connector names the mate, while the mate names the
  // third connector.
  setMate(own, mate);
  join(mate, third);
  EXPECT_FALSE(part.isSlotLinkMutual(1));

  setMate(mate, own);
  EXPECT_TRUE(part.isSlotLinkMutual(1));
}

TEST_F(ConnectablePartTest, SlotLinkCountsAsMutualWhereThereIsNothingToCompare) {
  const OxDbObjectId unjoined = addSlot();
  const OxDbObjectId toErased = addSlot();
  const OxDbObjectId mate = addConnector(addPart());
  setMate(toErased, mate);
  // The mate is pointed elsewhere before it is erased. If an erased mate were still read, its link
  // would count as not mutual and slot 2 would fail.
  setMate(mate, addConnector(addPart()));
  erase(mate);
  part.slots.push_back(std::make_unique<Gravity>());
  part.slots.push_back(nullptr);
  // Slots 0 and 5 lie outside the list, 1 has no mate, 2 has an erased mate, 3 names no connector
  // and 4 is a null entry. None of them offers a second link to compare, so none is reported as
  // broken.
  for (const int slot : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(part.isSlotLinkMutual(slot));
  }
  EXPECT_EQ(part.getConnectorId(1), unjoined);
  EXPECT_TRUE(part.getConnectorId(4).isNull());
}

TEST_F(ConnectablePartTest, ASlotWhoseConnectorDoesNotOpenOrIsAnotherPartsIsABrokenLink) {
  // The slot's own connector is erased here, not its mate. That counts as broken, because the slot
  // names something that cannot be opened.
  const OxDbObjectId erased = addSlot();
  erase(erased);
  // A copy's slot still naming its source's connector.
  part.slots.push_back(std::make_unique<Gravity>(addConnector(addPart())));
  EXPECT_FALSE(part.isSlotLinkMutual(1));
  EXPECT_FALSE(part.isSlotLinkMutual(2));
}

TEST_F(ConnectablePartTest, ReplacingASlotConnectorMakesANewOneOwnedByThePart) {
  // The first slot is there to show that replacing the second leaves its neighbour and the length
  // of the list alone.
  const OxDbObjectId first = addSlot();
  const OxDbObjectId old = addSlot();
  Oxad::ErrorStatus status = Oxad::eOk;
  part.replaceSlotConnector(status, 2);
  ASSERT_EQ(status, Oxad::eOk);
  ASSERT_EQ(part.slots.size(), 2u);
  EXPECT_EQ(part.getConnectorId(1), first);
  const OxDbObjectId made = part.getConnectorId(2);
  ASSERT_FALSE(made.isNull());
  EXPECT_NE(made, old);
  // The old connector stays in the drawing; the new one is in model space and the part's.
  EXPECT_TRUE(old.isValid());
  PnOpenedObject<PnDbNetworkPartConnector> connector(made, OxDb::kForRead);
  ASSERT_TRUE(connector);
  EXPECT_EQ(connector->getPartId(), partId);
  EXPECT_EQ(connector->ownerId(), db.modelSpaceId());
  EXPECT_FALSE(connector->isConnected());
}

TEST_F(ConnectablePartTest, ReplacingRefusesSlotsOutsideTheListAndPartsThatAreNot) {
  addSlot();
  // The list holds one slot, so 1 is the only valid number; 0 and 2 test both borders.
  for (const int slot : {-1, 0, 2}) {
    SCOPED_TRACE(slot);
    Oxad::ErrorStatus status = Oxad::eOk;
    part.replaceSlotConnector(status, slot);
    EXPECT_EQ(status, PnPartStatus::eSlotNotFound);
  }
  // The count is taken before the refused calls and compared after them, so a connector created
  // before the refusal and left behind would show.
  const std::size_t objects = db.numObjects();
  SlottedPart notAPart;
  // Slot 1 exists, so the refusal below can only come from the database object.
  notAPart.slots.push_back(std::make_unique<Gravity>());
  const OxDbObjectId connectorId = part.getConnectorId(1);
  PnOpenedObject<OxDbObject> connector(connectorId, OxDb::kForRead);
  // No object at all and an object that is a connector, not a part, must end in the same status.
  for (OxDbObject* object : {static_cast<OxDbObject*>(nullptr), connector.get()}) {
    notAPart.object = object;
    Oxad::ErrorStatus status = Oxad::eOk;
    notAPart.replaceSlotConnector(status, 1);
    EXPECT_EQ(status, Oxad::eNullObjectId);
  }
  EXPECT_EQ(db.numObjects(), objects);
  EXPECT_TRUE(notAPart.getConnectorId(1).isNull());
}

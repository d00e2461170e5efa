// A part's joined parts read again after its joints changed: separated, joined elsewhere, a
// mate erased or moved to another part, undone, copied and read from a drawing file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PnNetworkPartTestSupport.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbTransactionManager.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnPartStatus.h"
#include "win/ScratchFolder.h"

namespace {

using Part = PnDbNetworkPart;
using Connector = PnDbNetworkPartConnector;
using Ids = std::vector<OxDbObjectId>;

class ConnectedPartIdsTest : public pntest::NetworkPartDrawing {
protected:
  // Opens only the first part; connectTo() gets the other one by id and slot. If the part does not
  // open, the caller sees the status of the opening.
  Oxad::ErrorStatus join(const OxDbObjectId& a, int slot, const OxDbObjectId& b, int otherSlot) {
    PnOpenedObject<Part> part(a, OxDb::kForWrite);
    return part ? part->connectTo(slot, {b, otherSlot}) : part.status();
  }
  static Ids connectedTo(const OxDbObjectId& partId) {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    Ids ids;
    // The function returns a value, and the ASSERT macros work only in functions returning void.
    // So a failed opening is recorded here and the list stays empty.
    EXPECT_TRUE(part);
    if (part) {
      EXPECT_EQ(part->getConnectedPartIds(ids), Oxad::eOk);
    }
    return ids;
  }
  // The same answer reached slot by slot through each connector's own query.
  static Ids connectedSlotBySlot(const OxDbObjectId& partId) {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    Ids ids;
    // Slots count from 1 and empty ones are skipped, which gives the same order as
    // getConnectedPartIds(). A part that does not open ends the loop at once.
    for (int slot = 1; part && slot <= part->getConnectionCount(); ++slot)
      if (const OxDbObjectId id = part->getConnectedPartAt(slot); !id.isNull()) ids.push_back(id);
    return ids;
  }
  // Reads twice (the second read may take what the first found), checks against the slot by
  // slot answer and returns it.
  static Ids readTwice(const OxDbObjectId& partId) {
    const Ids first = connectedTo(partId);
    const Ids second = connectedTo(partId);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second, connectedSlotBySlot(partId));
    return second;
  }
  // Changes the part named by a connector without opening the part joined to it, so an answer kept
  // by that part has to be found out of date by other means.
  static void setMatePart(const OxDbObjectId& connectorId, const OxDbObjectId& partId) {
    PnOpenedObject<Connector> connector(connectorId, OxDb::kForWrite);
    ASSERT_TRUE(connector);
    ASSERT_EQ(connector->setConnectionEx(partId), Oxad::eOk);
  }
};

}  // namespace

TEST_F(ConnectedPartIdsTest, AReadAfterAChangeOfTheJointsGivesThePartsJoinedNow) {
  struct Case {
    std::string name;
    // Changes the joints of a (joined to b at slot 1; c is free); answers the parts a is
    // joined to afterwards, in slot order.
    std::function<Ids(const OxDbObjectId& a, const OxDbObjectId& b, const OxDbObjectId& c)> change;
  };
  // Each change closes what it opened before the part is read again. The changes touch the part
  // itself, its connector or only the mate's side, since the answer depends on all three.
  const std::vector<Case> cases = {
      {"separated", [&](auto& a, auto&, auto&) {
         // The opened part is a temporary that closes at the end of this statement, so the same
         // part can be opened again by the join in the next case.
         EXPECT_EQ(PnOpenedObject<Part>(a, OxDb::kForWrite)->disconnectSlot(1), Oxad::eOk);
         return Ids{};
       }},
      {"separated and joined elsewhere", [&](auto& a, auto&, auto& c) {
         EXPECT_EQ(PnOpenedObject<Part>(a, OxDb::kForWrite)->disconnectSlot(1), Oxad::eOk);
         EXPECT_EQ(join(a, 1, c, 0), Oxad::eOk);
         return Ids{c};
       }},
      {"a second joint", [&](auto& a, auto& b, auto& c) {
         EXPECT_EQ(join(a, 2, c, 0), Oxad::eOk);
         return Ids{b, c};
       }},
      {"the mate connector erased", [&](auto&, auto& b, auto&) {
         // Nothing on the side of the part being read is changed: its connector keeps its mate,
         // but the mate is gone.
         erase(connectorOf(b, 1));
         return Ids{};
       }},
      {"the mate connector moved to another part", [&](auto&, auto& b, auto& c) {
         // The answer follows the part that the mate connector names now, although the third part
         // was never joined itself.
         setMatePart(connectorOf(b, 1), c);
         return Ids{c};
       }},
      {"the own connector's mate cleared", [&](auto& a, auto&, auto&) {
         // Only the near side is cleared; the far connector is not opened. The connector closes
         // when the function returns, before the part is read.
         PnOpenedObject<Connector> connector(connectorOf(a, 1), OxDb::kForWrite);
         EXPECT_EQ(connector->connectTo(OxDbObjectId::kNull), Oxad::eOk);
         return Ids{};
       }},
      {"separated, then undone", [&](auto& a, auto& b, auto&) {
         db.transactionManager()->startTransaction();
         EXPECT_EQ(PnOpenedObject<Part>(a, OxDb::kForWrite)->disconnectSlot(1), Oxad::eOk);
         // Reading inside the transaction matters: an empty answer kept from here would be wrong
         // once the abort restores the joint.
         EXPECT_EQ(readTwice(a), Ids{});
         EXPECT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
         return Ids{b};
       }},
      {"joined elsewhere, then undone", [&](auto& a, auto& b, auto& c) {
         db.transactionManager()->startTransaction();
         EXPECT_EQ(join(a, 2, c, 0), Oxad::eOk);
         // Here the answer read inside the transaction is too long after the abort, the opposite
         // of the case before.
         EXPECT_EQ(readTwice(a), (Ids{b, c}));
         EXPECT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
         return Ids{b};
       }},
      {"the mate connector erased, then undone", [&](auto&, auto& b, auto&) {
         db.transactionManager()->startTransaction();
         erase(connectorOf(b, 1));
         // No read happens between the erase and the abort, so the answer read before the change
         // has to hold again afterwards.
         EXPECT_EQ(db.transactionManager()->abortTransaction(), Oxad::eOk);
         return Ids{b};
       }},
  };
  // Each round makes its own three parts, so no case starts from joints another one left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OxDbObjectId a = addPart();
    const OxDbObjectId b = addPart();
    const OxDbObjectId free = addPart();
    ASSERT_EQ(join(a, 1, b, 1), Oxad::eOk);
    // This read is part of the setup: it gives the part the chance to keep an answer, which the
    // change must then make invalid.
    ASSERT_EQ(readTwice(a), Ids{b});
    const Ids expected = c.change(a, b, free);
    EXPECT_EQ(readTwice(a), expected);
  }
}

TEST_F(ConnectedPartIdsTest, AMateChangedAgainInTheSameOpeningIsReadAsItIsNow) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  const OxDbObjectId c = addPart();
  const OxDbObjectId d = addPart();
  ASSERT_EQ(join(a, 1, b, 1), Oxad::eOk);
  ASSERT_EQ(readTwice(a), Ids{b});
  {
    // Read while the mate is open for write and between two of its changes.
    PnOpenedObject<Connector> mate(connectorOf(b, 1), OxDb::kForWrite);
    // The connector stays open across both changes, so an answer renewed only when an object
    // closes would miss them. The read after the first change lets a new answer be kept, and the
    // second change must replace that one too.
    ASSERT_EQ(mate->setConnectionEx(c), Oxad::eOk);
    EXPECT_EQ(readTwice(a), Ids{c});
    ASSERT_EQ(mate->setConnectionEx(d), Oxad::eOk);
    EXPECT_EQ(readTwice(a), Ids{d});
  }
  EXPECT_EQ(readTwice(a), Ids{d});
  // And the part's own slots changed while it is open for write.
  PnOpenedObject<Part> part(a, OxDb::kForWrite);
  ASSERT_EQ(part->disconnectSlot(1), Oxad::eOk);
  Ids ids;
  // The part is asked directly through the open object, because the helper would try to open it
  // for read while it is still open for write.
  EXPECT_EQ(part->getConnectedPartIds(ids), Oxad::eOk);
  EXPECT_EQ(ids, Ids{});
}

TEST_F(ConnectedPartIdsTest, CopiesAndADrawingFileReadAnswerTheirOwnJoints) {
  const OxDbObjectId a = addPart();
  const OxDbObjectId b = addPart();
  ASSERT_EQ(join(a, 1, b, 1), Oxad::eOk);
  ASSERT_EQ(readTwice(a), Ids{b});

  OxDbIdMapping map;
  // Both parts are cloned in one call, and the map leads from each source to its copy.
  ASSERT_EQ(db.deepCloneObjects({a, b}, db.modelSpaceId(), map), Oxad::eOk);
  OxDbIdPair copyOfA(a);
  ASSERT_TRUE(map.compute(copyOfA));
  ASSERT_FALSE(copyOfA.value().isNull());
  // The result is not used; the checks inside readTwice() matter here. The copy must give the same
  // answer twice and agree with its own connectors.
  readTwice(copyOfA.value());
  EXPECT_EQ(readTwice(a), Ids{b}) << "the source keeps its joint";

  ScratchFolder tmp;
  ASSERT_EQ(db.saveAs(tmp.path() / "joints.oxd"), Oxad::eOk);
  OxDbDatabase loaded(false);
  ASSERT_EQ(loaded.readVexFile(tmp.path() / "joints.oxd"), Oxad::eOk);
  OxDbObjectId loadedA;
  OxDbObjectId loadedB;
  // Object ids belong to one database, while handles are saved with the drawing. So the parts are
  // found again by handle, and the expected id is the one from the loaded database.
  ASSERT_EQ(loaded.getOxDbObjectId(loadedA, false, a.handle()), Oxad::eOk);
  ASSERT_EQ(loaded.getOxDbObjectId(loadedB, false, b.handle()), Oxad::eOk);
  EXPECT_EQ(readTwice(loadedA), Ids{loadedB});
  // Saving and loading must leave the joints of the drawing still in memory as they were.
  EXPECT_EQ(readTwice(a), Ids{b});
}

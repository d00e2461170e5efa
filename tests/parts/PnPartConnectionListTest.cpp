// Slot record lists: position operations, lookups by connected id, nearest slots, filing of the connector ids.
#include <gtest/gtest.h>

#include <memory>

#include "PnConnectorTestSupport.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnNetworkPartConnection.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartStatus.h"

namespace {

using Gravity = PnPartConnectionGravity;

// Two kinds of record are used. Those made by at() hold their own point and connected id; gravity
// slots hold the id of a connector, and whether they are joined is read from that connector.
class SlotListTest : public pntest::ConnectorDrawing {
protected:
  // A record at `point`, joined to `connected` (free when that is null).
  static std::unique_ptr<PnPartConnection> at(double x, double y, double z,
                                              const OxDbObjectId& connected = OxDbObjectId::kNull) {
    auto record = std::make_unique<PnNetworkPartConnection>();
    record->setPoint(OxGePoint3d(x, y, z));
    record->setConnectedId(connected);
    return record;
  }
  // A gravity slot whose connector is joined to a connector of another part.
  std::unique_ptr<PnPartConnection> joinedSlot() {
    // Both connectors are on new parts of their own. The slot names only the first, and the second
    // is there to make it joined.
    const OxDbObjectId own = addConnector(addPart());
    join(own, addConnector(addPart()));
    return std::make_unique<Gravity>(own);
  }
};

}  // namespace

// The free searches find no candidate when the entries are joined or null, and they report this
// without touching the position.
TEST_F(SlotListTest, NearestFreeSlotOverJoinedEntriesIsNothingToChooseFrom) {
  PnPartConnectionList list;
  list.push_back(joinedSlot());
  list.push_back(nullptr);
  list.push_back(joinedSlot());
  // Confirms the starting point: two joined slots, with the null entry not counted.
  ASSERT_EQ(Gravity::countJoined(list), 2);
  // An odd start value, so that a position written by a failing search would be noticed.
  std::size_t position = 42;
  EXPECT_EQ(Gravity::findNearestFreeConnection3d(list, OxGePoint3d::kOrigin, position), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(Gravity::findNearestFreeConnection(list, OxGePoint2d::kOrigin, position), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(position, 42u);
  // Every entry still counts for the plain search.
  EXPECT_EQ(Gravity::findNearestConnection3d(list, OxGePoint3d::kOrigin, position), Oxad::eOk);
  EXPECT_EQ(position, 0u);

  PnPartConnectionList empty;
  EXPECT_EQ(Gravity::findNearestConnection3d(empty, OxGePoint3d::kOrigin, position), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(Gravity::findNearestConnection(empty, OxGePoint2d::kOrigin, position), Oxad::eNothingToChooseFrom);
  // Null entries are no choice either: no success without a position.
  PnPartConnectionList holes;
  holes.push_back(nullptr);
  holes.push_back(nullptr);
  EXPECT_EQ(Gravity::findNearestConnection3d(holes, OxGePoint3d::kOrigin, position), Oxad::eNothingToChooseFrom);
  EXPECT_EQ(Gravity::findNearestConnection(holes, OxGePoint2d::kOrigin, position), Oxad::eNothingToChooseFrom);
  // Still the 0 from the last successful search; the four failing ones since then did not write
  // it.
  EXPECT_EQ(position, 0u);
}

// The distances from the origin for positions 1 to 4 are 10, about 50.1, 10 and 2 in space, and
// 10, 3, 10 and 0 in plan. The null entry at 0 is skipped but still counts as a position.
TEST_F(SlotListTest, NearestSlotTakesTheFirstOfEqualDistancesAndSkipsNullEntries) {
  const OxDbObjectId other = addPart();
  PnPartConnectionList list;
  list.push_back(nullptr);
  list.push_back(at(10, 0, 0));
  list.push_back(at(0, 3, 50));         // nearest in plan, far in space
  list.push_back(at(-10, 0, 0));
  list.push_back(at(0, 0, 2, other));   // nearest in space, joined
  struct Case {
    const char* name;
    std::size_t expected;
    Oxad::ErrorStatus (*find)(const PnPartConnectionList&, std::size_t&);
  };
  const Case cases[] = {
      {"3d", 4, [](const PnPartConnectionList& l, std::size_t& p) {
         // The joined entry is allowed here and wins with distance 2.
         return Gravity::findNearestConnection3d(l, OxGePoint3d::kOrigin, p);
       }},
      {"free 3d", 1, [](const PnPartConnectionList& l, std::size_t& p) {
         // Without the joined entry, positions 1 and 3 tie at 10, and the earlier one is taken.
         return Gravity::findNearestFreeConnection3d(l, OxGePoint3d::kOrigin, p);
       }},
      {"plan", 4, [](const PnPartConnectionList& l, std::size_t& p) {
         // Plan distance ignores z, so the entry at (0, 0, 2) is exactly at the point searched
         // for.
         return Gravity::findNearestConnection(l, OxGePoint2d::kOrigin, p);
       }},
      {"free plan", 2, [](const PnPartConnectionList& l, std::size_t& p) {
         // Among the free entries the one at (0, 3, 50) wins with plan distance 3, although in
         // space it is the farthest.
         return Gravity::findNearestFreeConnection(l, OxGePoint2d::kOrigin, p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t position = 99;
    EXPECT_EQ(c.find(list, position), Oxad::eOk);
    EXPECT_EQ(position, c.expected);
  }
}

// Covers the three kinds of bad position: 1 holds a null entry, 2 equals the length, and 100 is
// far outside. Each operation must refuse all three and leave its output as it was.
TEST_F(SlotListTest, PositionOperationsRefuseBadPositionsAndEmptyEntries) {
  PnPartConnectionList list;
  EXPECT_EQ(Gravity::appendToList(list, nullptr), Oxad::eInvalidInput);
  ASSERT_EQ(Gravity::appendToList(list, at(1, 2, 3)), Oxad::eOk);
  list.push_back(nullptr);
  ASSERT_EQ(list.size(), 2u);

  const OxDbObjectId part = addPart();
  for (const std::size_t position : {std::size_t{1}, std::size_t{2}, std::size_t{100}}) {
    SCOPED_TRACE(position);
    std::unique_ptr<PnPartConnection> copy;
    // Preset to a real part, so the check after getConnectedIdAt shows that the failed read did
    // not clear it.
    OxDbObjectId id = part;
    EXPECT_EQ(Gravity::cloneAt(list, position, copy), Oxad::eInvalidIndex);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Gravity::setConnectedIdAt(list, position, part), Oxad::eInvalidIndex);
    EXPECT_EQ(Gravity::getConnectedIdAt(list, position, id), Oxad::eInvalidIndex);
    EXPECT_EQ(id, part);
    EXPECT_EQ(Gravity::resetAt(list, position), Oxad::eInvalidIndex);
    // False for a bad position means only that there is no free slot there; it doesn't say that
    // something is joined.
    EXPECT_FALSE(Gravity::isFreeAt(list, position));
  }
  // A position equal to the length is outside: the list does not grow.
  EXPECT_EQ(Gravity::replaceAt(list, 2, at(0, 0, 0)), Oxad::eInvalidIndex);
  // The position is good here, so the null record itself is refused, with a status of its own.
  EXPECT_EQ(Gravity::replaceAt(list, 0, nullptr), Oxad::eInvalidInput);
  EXPECT_EQ(list.size(), 2u);

  // On a real entry they act on it.
  EXPECT_EQ(Gravity::setConnectedIdAt(list, 0, part), Oxad::eOk);
  EXPECT_FALSE(Gravity::isFreeAt(list, 0));
  std::unique_ptr<PnPartConnection> copy;
  ASSERT_EQ(Gravity::cloneAt(list, 0, copy), Oxad::eOk);
  EXPECT_EQ(copy->getConnectedId(), part);
  EXPECT_EQ(copy->getPoint().z, 3.0);
  EXPECT_EQ(Gravity::resetAt(list, 0), Oxad::eOk);
  EXPECT_TRUE(Gravity::isFreeAt(list, 0));
  EXPECT_EQ(copy->getConnectedId(), part);  // the copy is its own record
  // Replacing is allowed on an empty entry, unlike the other position operations. The list takes
  // over the copy, which still names the part, while slot 0 was reset; so exactly one entry counts
  // as joined.
  EXPECT_EQ(Gravity::replaceAt(list, 1, std::move(copy)), Oxad::eOk);
  EXPECT_EQ(Gravity::countJoined(list), 1);
  Gravity::clearList(list);
  EXPECT_TRUE(list.empty());
}

// A gravity slot answers a query for its connected id with null, whatever its connector is joined
// to. Searching for the null id therefore finds the first real slot, at position 1, and searching
// for a part finds none.
TEST_F(SlotListTest, GravitySlotsHaveNoConnectedIdOfTheirOwn) {
  PnPartConnectionList list;
  list.push_back(nullptr);
  list.push_back(std::make_unique<Gravity>(addConnector(addPart())));
  list.push_back(std::make_unique<Gravity>(addConnector(addPart())));
  std::size_t position = 7;
  EXPECT_EQ(Gravity::findConnectionById(list, OxDbObjectId::kNull, position), Oxad::eOk);
  EXPECT_EQ(position, 1u);
  const OxDbObjectId part = addPart();
  EXPECT_EQ(Gravity::findConnectionById(list, part, position), Oxad::eInvalidIndex);
  EXPECT_EQ(Gravity::resetConnectionById(list, part), Oxad::eInvalidIndex);
  // Filled beforehand to show that the list is emptied even when the answer is eNoConnectedId.
  std::vector<OxDbObjectId> ids{part};
  EXPECT_EQ(Gravity::getConnectedIds(list, ids), PnPartStatus::eNoConnectedId);
  EXPECT_TRUE(ids.empty());

  // Resetting by the null id clears the connector of the first real slot only.
  EXPECT_EQ(Gravity::resetConnectionById(list, OxDbObjectId::kNull), Oxad::eOk);
  EXPECT_TRUE(static_cast<Gravity*>(list[1].get())->getConnectorId().isNull());
  EXPECT_FALSE(static_cast<Gravity*>(list[2].get())->getConnectorId().isNull());
}

// The result leaves out null entries and ids of erased objects, and follows the slots, not the
// order in which the parts were made.
TEST_F(SlotListTest, ConnectedIdsAreTheValidOnesInSlotOrder) {
  const OxDbObjectId first = addPart();
  const OxDbObjectId gone = addPart();
  const OxDbObjectId second = addPart();
  erase(gone);
  PnPartConnectionList list;
  list.push_back(at(0, 0, 0, second));
  // The record itself accepts the id of an erased part; it is left out only when the ids are
  // collected.
  list.push_back(at(0, 0, 0, gone));
  list.push_back(nullptr);
  list.push_back(at(0, 0, 0, first));
  std::vector<OxDbObjectId> ids;
  EXPECT_EQ(Gravity::getConnectedIds(list, ids), Oxad::eOk);
  EXPECT_EQ(ids, (std::vector<OxDbObjectId>{second, first}));
  std::size_t position = 0;
  EXPECT_EQ(Gravity::findConnectionById(list, first, position), Oxad::eOk);
  // Positions count each list entry, also those left out above, so the part that is second in the
  // id list is found at 3.
  EXPECT_EQ(position, 3u);
  EXPECT_EQ(Gravity::resetConnectionById(list, first), Oxad::eOk);
  EXPECT_TRUE(list[3]->getConnectedId().isNull());
}

// A slot counts as joined only if its connector can be used as one and has a mate; a null, erased
// or unrelated id makes it free and not an error.
TEST_F(SlotListTest, GravitySlotIsFreeUnlessItsConnectorIsJoined) {
  const OxDbObjectId joined = addConnector(addPart());
  const OxDbObjectId mate = addConnector(addPart());
  join(joined, mate);
  const OxDbObjectId lone = addConnector(addPart());
  const OxDbObjectId erased = addConnector(addPart());
  // Joined before it is erased, so the erasure alone must make the slot free.
  join(erased, addConnector(addPart()));
  erase(erased);
  const OxDbObjectId notAConnector = addPart();
  struct Case {
    const char* name;
    OxDbObjectId connector;
    bool free;
  };
  for (const Case& c : {Case{"joined", joined, false}, Case{"no mate", lone, true}, Case{"erased", erased, true},
                        Case{"no connector", OxDbObjectId::kNull, true}, Case{"other class", notAConnector, true}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Gravity(c.connector).isFree(), c.free);
  }
  // Clones name the same connector.
  const std::unique_ptr<PnPartConnection> copy = Gravity(joined).clone();
  EXPECT_EQ(static_cast<Gravity*>(copy.get())->getConnectorId(), joined);
}

// A round trip through a filer, then two damaged streams. The layout is a 32-bit count followed by
// one hard pointer id per slot.
TEST_F(SlotListTest, ConnectorIdsFileWithNullSlotsAndRefuseCountsBeyondTheData) {
  const OxDbObjectId a = addConnector(addPart());
  const OxDbObjectId c = addConnector(addPart());
  PnPartConnectionList list;
  list.push_back(std::make_unique<Gravity>(a));
  // A slot without connector is written as a null id and not dropped, so the slots after it keep
  // their positions.
  list.push_back(std::make_unique<Gravity>());
  list.push_back(std::make_unique<Gravity>(c));
  OxDbMemoryFiler filer(OxDb::kUndoFiler);
  ASSERT_EQ(Gravity::writeConnectorIds(&filer, list), Oxad::eOk);
  // Goes back to the start of the written data, so the same filer can be read.
  filer.reset();
  PnPartConnectionList read;
  ASSERT_EQ(Gravity::readConnectorIds(&filer, read), Oxad::eOk);
  EXPECT_EQ(Gravity::connectorIds(read), (std::vector<OxDbObjectId>{a, OxDbObjectId::kNull, c}));

  // A count larger than the ids that follow fails before anything is made; the list stays.
  OxDbMemoryFiler damaged(OxDb::kUndoFiler);
  // Announces over a thousand million ids where one follows. Making slots by this number would use
  // up memory long before the data ran out, so the count is held against the data first.
  damaged.writeUInt32(0x40000000u);
  damaged.writeHardPointerId(a);
  damaged.reset();
  EXPECT_EQ(Gravity::readConnectorIds(&damaged, read), Oxad::eFilerError);
  // The list still has the three slots of the good read above.
  EXPECT_EQ(read.size(), 3u);

  // A count that the data could hold but whose ids run out also leaves the list.
  OxDbMemoryFiler cut(OxDb::kUndoFiler);
  cut.writeUInt32(2);
  // The first id is good and can be read, so the failure comes only at the second one, when part
  // of the work is done.
  cut.writeHardPointerId(a);
  cut.writeUInt32(0);  // another item where the second id belongs
  cut.reset();
  EXPECT_NE(Gravity::readConnectorIds(&cut, read), Oxad::eOk);
  // Compares the ids and not just the size: the slots read before the failure must not have
  // replaced earlier ones.
  EXPECT_EQ(Gravity::connectorIds(read), (std::vector<OxDbObjectId>{a, OxDbObjectId::kNull, c}));
}

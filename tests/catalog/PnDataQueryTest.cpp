// Catalog queries: reset state, connection-type slots and search fields; hit lists and the table cache at their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PnCatalogTestSupport.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartTableCache.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnPartDataIds.h"

namespace {

// A table that notes its own deletion, so a test can see what the cache deleted.
class NotingTable : public PnDataRawTable {
public:
  // The list is held by reference, so the vector must be declared before the cache and outlive the
  // tables that write to it.
  NotingTable(std::vector<std::string>& deleted, std::string name) : m_deleted(deleted), m_name(std::move(name)) {}
  // The override shows that the base destructor is virtual, so deleting through a PnDataRawTable
  // pointer still records the name. Names land in the vector in order of deletion.
  ~NotingTable() override { m_deleted.push_back(m_name); }

private:
  std::vector<std::string>& m_deleted;
  std::string m_name;
};

// Shared by the check of a new query and the check after a reset, so both must give the same
// state. The two filters differ: hidden families are left out from the start, while placeholders
// are not filtered.
void expectResetState(const PnDataQuery& query) {
  EXPECT_EQ(query.getHiddenFilter(), PnDataQuery::eOnlyUnmarked);
  EXPECT_EQ(query.getPlaceholderFilter(), PnDataQuery::eEither);
  EXPECT_EQ(query.getDomain(), 0);
  EXPECT_EQ(query.getPartType(), 0);
  EXPECT_EQ(query.getPartShape(), 0);
  EXPECT_TRUE(query.getPartFamilyId().isEmpty());
  EXPECT_TRUE(query.getPartSubtype().isEmpty());
  EXPECT_EQ(query.getSearchRecord().getFieldCount(), 0);
  // Slots are numbered from 1, so the loop includes its upper bound.
  for (int slot = 1; slot <= PnDataQuery::kConnectionSlots; ++slot) EXPECT_FALSE(query.isConnectionTypeSet(slot));
  EXPECT_EQ(query.getConnectionType3(), 0);
}

TEST(PnDataQuery, ANewAndAResetQueryExcludeHiddenFamiliesAndHoldNothingElse) {
  catalogtest::fillVocabularies();
  PnDataQuery query;
  expectResetState(query);

  // Moves the query away from its start state so that reset has something to undo. The hidden
  // filter is set to eEither because eOnlyUnmarked is the value that reset must bring back.
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  query.setPartShape(PnSweptShape::eCircular);
  query.setHiddenFilter(PnDataQuery::eEither);
  query.setPlaceholderFilter(PnDataQuery::eOnlyMarked);
  query.setPartFamilyId(L"8A8F4A66-0D4C-4A8F-9B7C-2E5D3F6A1B2C");
  query.setPartSubtype(L"Circular");
  query.setConnectionType1(2);
  query.setConnectionType3(5);
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 0.3, L"PID");
  query.reset();
  expectResetState(query);
}

TEST(PnDataQuery, SettingConnectionTypeThreeMakesOnlyThatSlotCount) {
  PnDataQuery query;
  query.setConnectionType3(7);
  EXPECT_EQ(query.getConnectionType3(), 7);
  EXPECT_TRUE(query.isConnectionTypeSet(3));
  // The setter for slot 3 must not mark its neighbours, or a search would also compare connection
  // types that were not asked for.
  for (int slot : {1, 2, 4}) EXPECT_FALSE(query.isConnectionTypeSet(slot)) << slot;
  // Setting a slot to 0 still sets it; only a reset forgets it.
  query.setConnectionType1(0);
  EXPECT_TRUE(query.isConnectionTypeSet(1));
  // Slot numbers 0 and 5 answer false here instead of raising an error.
  EXPECT_FALSE(query.isConnectionTypeSet(0));
  EXPECT_FALSE(query.isConnectionTypeSet(5));
}

TEST(PnDataQuery, SearchFieldsCarryIdentityTypeAndValueInFreshHeaders) {
  catalogtest::fillVocabularies();
  PnDataQuery query;
  // Without a value the field is typed as an integer, has an empty code and is marked as matching
  // anything, as the checks below show.
  query.addSearchField(PnContextId::eCatalogPartName, 0);
  query.addSearchField(PnContextId::eCatalogPartHide, 0, true, L"HPrtF");
  query.addSearchField(PnContextId::eContentType, 0, 3, L"CntTy");
  // In C++ a wide literal converts to bool more readily than to a string class, so text needs an
  // overload of its own. Without one this call would store true.
  query.addSearchField(PnContextId::eCatalogPartType, 0, L"Pipe", L"PTyp");
  query.addSearchField(101, 2, 45.0, L"PathA");
  // The cast selects the overload that takes a field. A null field adds nothing, so six calls
  // leave five fields.
  query.addSearchField(static_cast<const PnDataField*>(nullptr));

  const PnDataRecord& record = query.getSearchRecord();
  ASSERT_EQ(record.getFieldCount(), 5);
  struct Expected {
    int contextId;
    int index;
    unsigned dataType;
    const wchar_t* code;
  };
  const Expected expected[] = {
      {PnContextId::eCatalogPartName, 0, PnDataType::eInteger, L""},
      {PnContextId::eCatalogPartHide, 0, PnDataType::eBoolean, L"HPrtF"},
      {PnContextId::eContentType, 0, PnDataType::eInteger, L"CntTy"},
      {PnContextId::eCatalogPartType, 0, PnDataType::eString, L"PTyp"},
      {101, 2, PnDataType::eDouble, L"PathA"},
  };
  for (int i = 0; i < 5; ++i) {
    const PnDataFieldHeader* header = record.getFieldAt(i)->getHeader();
    EXPECT_EQ(header->getContextId(), expected[i].contextId) << i;
    EXPECT_EQ(header->getIndex(), expected[i].index) << i;
    EXPECT_EQ(header->getDataType(), expected[i].dataType) << i;
    EXPECT_EQ(header->getCode(), expected[i].code) << i;
    // The caller passes only the id; the context name in the header must agree with the name that
    // the map gives for that id.
    EXPECT_EQ(header->getContextName(), PnNetworkPartEnumMapMgr::getContextName(expected[i].contextId)) << i;
    // A count of 1 means that no other field shares the header, so changing one search field
    // cannot alter another.
    EXPECT_EQ(header->getRefCount(), 1u) << i;
  }
  EXPECT_TRUE(record.getFieldAt(0)->getHeader()->isMatchAny());
  EXPECT_FALSE(record.getFieldAt(1)->getHeader()->isMatchAny());
  EXPECT_TRUE(record.getFieldAt(1)->getBoolValue());
  EXPECT_EQ(record.getFieldAt(2)->getIntValue(), 3);
  // A text literal is a text value, not a boolean.
  EXPECT_EQ(record.getFieldAt(3)->getStringValue(), L"Pipe");
  // The call passed no unit, yet the field for context 101 carries degrees.
  EXPECT_EQ(record.getFieldAt(4)->getHeader()->getUnits(), L"deg");
}

TEST(PnDataQuery, AFieldSearchValueIsADeepCopy) {
  catalogtest::fillVocabularies();
  PnDataField source;
  source.getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(PnContextId::ePipeInnerDiameter));
  source.getHeader()->setContextId(PnContextId::ePipeInnerDiameter);
  source.getHeader()->setDataType(PnDataType::eDouble);
  source.setDoubleValue(0.45);
  PnDataQuery query;
  query.addSearchField(&source);
  const PnDataField* copy = query.getSearchRecord().getFieldAt(0);
  // Separate headers matter as much as separate values: with a shared one, a later change to the
  // source's id or type would also change the query.
  EXPECT_NE(copy->getHeader(), source.getHeader());
  EXPECT_EQ(copy->getContextId(), PnContextId::ePipeInnerDiameter);
  EXPECT_DOUBLE_EQ(copy->getDoubleValue(), 0.45);
}

// Nothing here deletes the lookup, so the caller has to hand it on, as the test below does with
// list.add.
PnDataPartLookup* hit(const wchar_t* name) {
  auto* lookup = new PnDataPartLookup;
  lookup->setName(name);
  return lookup;
}

TEST(PnDataPartsList, FindByNameCountsCaseAndRemovingAtTheCountRaisesWithoutChange) {
  PnDataPartsList list;
  list.add(hit(L"Circular Concrete Pipe"));
  list.add(hit(L"Eggshaped Pipe"));
  PnDataPartLookup* found = nullptr;
  EXPECT_FALSE(list.findByName(L"circular concrete pipe", found));
  // The pointer is still null, so the failed search did not hand back the entry that differs only
  // in case.
  EXPECT_EQ(found, nullptr);
  ASSERT_TRUE(list.findByName(L"Circular Concrete Pipe", found));
  EXPECT_EQ(found, list.getAt(0));

  // The pointers are kept to show that a refused removal neither deletes nor moves an entry; the
  // count alone would miss a swap.
  PnDataPartLookup* first = list.getAt(0);
  PnDataPartLookup* second = list.getAt(1);
  EXPECT_THROW(list.removeAt(list.getCount()), PnInvalidArgException);
  EXPECT_THROW(list.removeAt(-1), PnInvalidArgException);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(list.getAt(0), first);
  EXPECT_EQ(list.getAt(1), second);
}

TEST(PnPartTableCache, CapacityThreeFedFourTablesKeepsTheNewestThreeAndDeletesTheOldest) {
  std::vector<std::string> deleted;
  auto* a = new NotingTable(deleted, "A");
  auto* b = new NotingTable(deleted, "B");
  auto* c = new NotingTable(deleted, "C");
  auto* d = new NotingTable(deleted, "D");
  {
    // The inner block ends the cache's life while the vector is still there, so the last check can
    // count what the cache's destructor deleted.
    PnPartTableCache cache;
    cache.setCapacity(3);
    cache.add(L"A", a);
    cache.add(L"B", b);
    cache.add(L"C", c);
    // Three tables just fill the capacity, so nothing is deleted until a fourth arrives.
    EXPECT_TRUE(deleted.empty());
    cache.add(L"D", d);
    EXPECT_EQ(deleted, std::vector<std::string>{"A"});
    EXPECT_EQ(cache.getCount(), 3);
    EXPECT_EQ(cache.find(L"A"), nullptr);
    // Most recent first: D, C, B; finding B last leaves it at the front, C behind it.
    EXPECT_EQ(cache.find(L"D"), d);
    EXPECT_EQ(cache.find(L"C"), c);
    EXPECT_EQ(cache.find(L"B"), b);
    // The finds above left the order B, C, D, so adding E pushes out D, although D was added after
    // B and C.
    cache.add(L"E", new NotingTable(deleted, "E"));
    EXPECT_EQ(deleted, (std::vector<std::string>{"A", "D"}));
  }
  // A and D went by eviction; B, C and E go with the cache, which makes five.
  EXPECT_EQ(deleted.size(), 5u);  // the cache deletes what it holds
}

TEST(PnPartTableCache, CapacityZeroKeepsOnlyTheNewestAndANullTableAddsNothing) {
  std::vector<std::string> deleted;
  // Declared after the vector, so it is destroyed first and the table it still holds can write its
  // name.
  PnPartTableCache cache;
  // No capacity is set here. The starting capacity of 0 still leaves room for the table just
  // added, so A stays until B comes.
  cache.add(L"A", new NotingTable(deleted, "A"));
  auto* b = new NotingTable(deleted, "B");
  cache.add(L"B", b);
  EXPECT_EQ(deleted, std::vector<std::string>{"A"});
  EXPECT_EQ(cache.getCount(), 1);
  EXPECT_EQ(cache.find(L"B"), b);

  // The null must be refused before room is made, or B would be pushed out for nothing.
  cache.add(L"C", nullptr);
  EXPECT_EQ(cache.getCount(), 1);
  EXPECT_EQ(cache.find(L"B"), b);
  EXPECT_EQ(cache.find(L"C"), nullptr);
  EXPECT_EQ(deleted, std::vector<std::string>{"A"});
}

}  // namespace

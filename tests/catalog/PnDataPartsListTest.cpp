// Hit lists and the most-recently-used table cache.
#include <gtest/gtest.h>

#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnPartTableCache.h"
#include "ev/PnInvalidArgException.h"

namespace {

// Checks how a hit list and a table cache take in, order and refuse what they are given. The list
// test goes from adding, through exact-name search and refused indexes, to removing an entry and
// copying one. In the cache test the order of calls matters, because a successful find changes
// which table the next add pushes out.
PnDataPartLookup* hit(const wchar_t* name) {
  auto* lookup = new PnDataPartLookup;
  lookup->setName(name);
  return lookup;
}

}  // namespace

TEST(PnDataPartsList, FindsByExactNameAndRefusesBadIndexesWithoutChange) {
  PnDataPartsList list;
  list.add(hit(L"Concrete Pipe"));
  list.add(hit(L"PVC Pipe"));
  // A null hit is dropped without an error, so the count is 2 and not 3.
  list.add(nullptr);
  ASSERT_EQ(list.getCount(), 2);
  PnDataPartLookup* found = nullptr;
  EXPECT_TRUE(list.findByName(L"PVC Pipe", found));
  EXPECT_EQ(found, list.getAt(1));
  EXPECT_FALSE(list.findByName(L"pvc pipe", found));
  // With two entries the valid indexes are 0 and 1, so the count itself is already out of range.
  EXPECT_THROW(list.removeAt(2), PnInvalidArgException);
  EXPECT_THROW(list.getAt(-1), PnInvalidArgException);
  EXPECT_EQ(list.getCount(), 2);
  list.removeAt(0);
  EXPECT_EQ(list.getAt(0)->getName(), L"PVC Pipe");

  PnDataPartLookup copy;
  copy = *list.getAt(0);
  copy = copy;  // self-assignment leaves it as it was
  EXPECT_EQ(copy.getName(), L"PVC Pipe");
  EXPECT_EQ(copy.getDomain(), 0);
  EXPECT_FALSE(copy.isHidden());
}

TEST(PnPartTableCache, KeepsTheMostRecentlyUsedTablesUpToItsCapacity) {
  PnPartTableCache cache;
  cache.setCapacity(2);
  auto* a = new PnDataRawTable;
  auto* b = new PnDataRawTable;
  auto* c = new PnDataRawTable;
  cache.add(L"A", a);
  cache.add(L"B", b);
  EXPECT_EQ(cache.find(L"A"), a);  // A is now the most recent
  cache.add(L"C", c);              // B, the least recent, goes
  EXPECT_EQ(cache.getCount(), 2);
  EXPECT_EQ(cache.find(L"B"), nullptr);
  EXPECT_EQ(cache.find(L"C"), c);
  EXPECT_EQ(cache.find(L"a"), nullptr);  // ids compare exactly

  // This table lives on the stack, so a cache that took it over would later delete memory that was
  // never allocated with new.
  PnDataRawTable kept;
  cache.add(L"", &kept);  // refused: the caller keeps its table
  EXPECT_EQ(cache.getCount(), 2);

  PnPartTableCache single;
  single.add(L"A", new PnDataRawTable);
  single.add(L"B", new PnDataRawTable);
  EXPECT_EQ(single.getCount(), 1);  // capacity 0 holds one
}

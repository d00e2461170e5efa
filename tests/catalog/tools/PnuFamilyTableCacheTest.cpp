// Loading family tables through the catalog's table cache, and the catalog's slots for table reading and size lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <string>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuFamilyTableLookup.h"
#include "catalog/tools/PnuLookupTestSupport.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

using std::list;
using std::vector;
using std::wstring;

const char kSampleTable[] = PN_SAMPLES_DIR "/content/Pipes/Circular Pipes/Concrete Circular Pipe.xml";

// A scratch content folder with its catalog, the sample table under a few family file
// names, and a family finder that knows those families (in any case of the id, so the
// cache's own handling of case shows).
class FamilyTableCacheTest : public catalogtest::CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    catalogtest::definitionsFromDictionary();
    useScratchContent();
    for (const char* name : {"A", "B", "C"})
      std::filesystem::copy_file(kSampleTable, folder.path() / (std::string("family") + name + ".xml"));
    m_previousFinder = setPartFamilyFinder([this](PnPartCatalog&, std::int32_t domain, const EvRmCString& id,
                                                  PnDataPartLookup& hit) {
      ++finderCalls;
      const wstring file = L"family" + WinNoCase::upper(id) + L".xml";
      if (domain != PnDomain::ePipe || !std::filesystem::exists(folder.path() / file)) return false;
      hit.setPartFamilyId(id);
      hit.setTableUrl(folder.wide() + L"/" + file);
      return true;
    });
  }
  void TearDown() override {
    setPartFamilyFinder(m_previousFinder);
    CatalogFileFixture::TearDown();
  }

  PnPartCatalog* catalogWithCacheSize(int size) {
    // Appended in place: a literal joined to a new number trips a false warning of the optimizer.
    std::string configuration = "<PnuRawTableCacheSize>";
    configuration += std::to_string(size);
    configuration += "</PnuRawTableCacheSize>";
    writeConfiguration(configuration);
    clearPartCatalogMap(getPartCatalogMap());
    return testCatalog();
  }
  // Loads the family and answers how many files that read.
  long load(PnPartCatalog& catalog, const wchar_t* id, bool useCache = true, bool* loaded = nullptr) {
    const long before = ComXmlDocument::fileLoadCount();
    PnDataRawTable table;
    const bool ok = lookupCatalogPartFamily(catalog, PnDomain::ePipe, id, table, useCache);
    if (loaded != nullptr) *loaded = ok;
    if (ok) {
      EXPECT_EQ(table.getRowCount(), 4) << id;
    }
    return ComXmlDocument::fileLoadCount() - before;
  }
  static list<EvRmCString> cached(PnPartCatalog& catalog) {
    const PnPartTableCache* cache = catalog.getRawTableCache(PnDomain::ePipe);
    return cache != nullptr ? cache->ids() : list<EvRmCString>();
  }

  int finderCalls = 0;

private:
  PnuPartFamilyFinder m_previousFinder;
};

TEST_F(FamilyTableCacheTest, BeyondTheCapacityTheLeastRecentlyUsedTableIsDropped) {
  PnPartCatalog& catalog = *catalogWithCacheSize(2);
  EXPECT_GT(load(catalog, L"a"), 0);
  EXPECT_GT(load(catalog, L"b"), 0);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"b", L"a"}));
  // A hit reads no file and moves its entry to the front.
  finderCalls = 0;
  EXPECT_EQ(load(catalog, L"a"), 0);
  EXPECT_EQ(finderCalls, 0);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"a", L"b"}));
  EXPECT_GT(load(catalog, L"c"), 0);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"c", L"a"}));
  EXPECT_GT(load(catalog, L"b"), 0);
}

TEST_F(FamilyTableCacheTest, WithoutCapacityOrWithoutTheCacheEveryLoadReadsTheFile) {
  PnPartCatalog& off = *catalogWithCacheSize(0);
  for (int i = 0; i < 3; ++i) EXPECT_GT(load(off, L"a"), 0);
  EXPECT_EQ(off.getRawTableCache(PnDomain::ePipe), nullptr);

  PnPartCatalog& on = *catalogWithCacheSize(5);
  for (int i = 0; i < 3; ++i) EXPECT_GT(load(on, L"a", false), 0);
  EXPECT_TRUE(cached(on).empty());
  // Another domain is never cached.
  PnDataRawTable table;
  lookupCatalogPartFamily(on, 3, L"a", table, true);
  EXPECT_EQ(on.getRawTableCache(3), nullptr);
}

TEST_F(FamilyTableCacheTest, IdsThatDifferInCaseAreTwoEntries) {
  PnPartCatalog& catalog = *catalogWithCacheSize(5);
  EXPECT_GT(load(catalog, L"a"), 0);
  EXPECT_GT(load(catalog, L"A"), 0);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"A", L"a"}));
  EXPECT_EQ(load(catalog, L"a"), 0);
}

TEST_F(FamilyTableCacheTest, AnUnknownFamilyGivesFalseAndLeavesTheCache) {
  PnPartCatalog& catalog = *catalogWithCacheSize(2);
  load(catalog, L"a");
  load(catalog, L"b");
  bool loaded = true;
  load(catalog, L"z", true, &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"b", L"a"}));
  // A family whose table file is missing is not found either, and nothing is stored.
  std::filesystem::remove(folder.path() / "familyC.xml");
  load(catalog, L"c", true, &loaded);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(cached(catalog), (list<EvRmCString>{L"b", L"a"}));
}

TEST_F(FamilyTableCacheTest, ALoadedTableCarriesItsCatalogIdAndTheCachedCopyIsTheCallers) {
  PnPartCatalog& catalog = *catalogWithCacheSize(2);
  PnDataRawTable first;
  ASSERT_TRUE(lookupCatalogPartFamily(catalog, PnDomain::ePipe, L"a", first, true));
  EXPECT_EQ(first.getFieldValueText(PnContextId::eCatalogId, 0), catalogtest::kPipeId);
  // Changing the caller's table leaves the cached one as it was read.
  first.getRowAt(0)->getFieldAt(1)->setDoubleValue(-1);
  PnDataRawTable second;
  ASSERT_TRUE(lookupCatalogPartFamily(catalog, PnDomain::ePipe, L"a", second, true));
  EXPECT_EQ(second.getRowAt(0)->getFieldAt(1)->getDoubleValue(), 300.0);
  EXPECT_EQ(second.getFieldValueText(PnContextId::eCatalogId, 0), catalogtest::kPipeId);
  // The column keeps its data usage in the read table and in the cached copy.
  for (const PnDataRawTable* table : {&first, &second}) {
    PnDataField* id = nullptr;
    ASSERT_EQ(table->findColumnField(PnContextId::eCatalogId, id), PnDataRawTable::eConstantColumn);
    EXPECT_EQ(id->getHeader()->getUsage(), 4u);
  }
}

TEST(PnPartTableCacheIndex, AnIdAddedAgainReplacesItsTableAndTheIndexFollowsTheList) {
  PnPartTableCache cache;
  cache.setCapacity(3);
  for (const wchar_t* id : {L"a", L"b", L"a", L"c", L"d"}) cache.add(id, new PnDataRawTable);
  EXPECT_EQ(cache.ids(), (list<EvRmCString>{L"d", L"c", L"a"}));
  EXPECT_EQ(cache.find(L"b"), nullptr);
  ASSERT_NE(cache.find(L"a"), nullptr);
  EXPECT_EQ(cache.ids(), (list<EvRmCString>{L"a", L"d", L"c"}));
  cache.add(L"e", new PnDataRawTable);
  EXPECT_EQ(cache.find(L"c"), nullptr);
  EXPECT_EQ(cache.ids(), (list<EvRmCString>{L"e", L"a", L"d"}));
}

// The sample table read through the catalog's slots and looked up both ways.
TEST_F(FamilyTableCacheTest, TheSlotsReadTablesAndLookUpTheirSizes) {
  PnPartCatalog& catalog = *catalogWithCacheSize(0);
  const PnCatalogServiceSlots& slots = pnCatalogServiceSlots();
  ASSERT_NE(slots.readPartTable, nullptr);
  ASSERT_NE(slots.findPartsInTable, nullptr);
  PnDataRawTable table;
  ASSERT_TRUE(slots.readPartTable(catalog, folder.wide("familyA.xml"), catalog.getPipeCatalogFile(), table));
  ASSERT_EQ(table.getRowCount(), 4);

  PnDataQuery query;
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 600.0, L"");
  PnDataExpandedTable sizes;
  setCatalogLastError(eCatErrTableRead);  // the slot clears it first
  for (const int mode : {0, 1}) {
    catalog.getTableHandler().setTableExpandMode(mode);
    ASSERT_TRUE(slots.findPartsInTable(catalog, query, table, sizes)) << mode;
    ASSERT_EQ(sizes.getRowCount(), 2) << mode;  // two materials
    for (const PnDataRecord* size : sizes.rows()) {
      EXPECT_EQ(lookuptest::numberOf(*size, L"PID"), 600.0);
      EXPECT_EQ(lookuptest::numberOf(*size, L"WTh"), 75.0);
      EXPECT_EQ(lookuptest::fieldOf(*size, L"PrtSN")->getStringValue(), L"600 mm Concrete Pipe");
      // Only the expansion gives the range its default and the custom-size field.
      EXPECT_EQ(lookuptest::fieldOf(*size, L"MCR") != nullptr, mode == 1);
      EXPECT_EQ(lookuptest::fieldOf(*size, L"CSP") != nullptr, mode == 1);
    }
    EXPECT_EQ(lookuptest::fieldOf(*sizes.getRowAt(0), L"Mat")->getStringValue(), L"Reinforced Concrete");
    EXPECT_EQ(lookuptest::fieldOf(*sizes.getRowAt(1), L"Mat")->getStringValue(), L"Non-Reinforced Concrete");
  }
}

}  // namespace

// The catalog search: attribute patterns with bound values, the cached family lists, the family-id and size stages.
#include <gtest/gtest.h>

#include "PnCatalogSearchFixture.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "com/ComXmlDocument.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "win/WinText.h"

using namespace catalogtest;

namespace {

// Runs searches over small generated catalog files and compares the names found, in order, with
// the expected ones. A query selects families by domain, part type, subtype and flags, and the
// hits can be narrowed further by family id, connection types and part sizes. Pipe searches
// through runQuery work on a family list that the catalog keeps after the first load and compare
// subtypes without case, while searches that read the file use an exact pattern. That list and the
// last error outlive a call, so some tests empty or reset them between steps.
constexpr char kCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// Subtypes that hold an apostrophe, a double quote, or both: none may end a literal.
const char* const kQuotedSubtypes[] = {"Owner's", "6\" Concrete", "Owner's 6\" pipe", "plain"};

// Makes one family for each subtype, numbered by position: Owner's becomes Family 0 with id ID-0
// and table t0.xml. The tests build the expected names from the same numbers, so the order of the
// array matters.
std::string quotedSubtypeCatalog() {
  std::vector<std::string> parts;
  int n = 0;
  for (const char* subtype : kQuotedSubtypes) {
    // Texts are built by appending to a named string: GCC 12 at -O3 warns falsely
    // (-Wrestrict) inside `const char* + std::string&&`, which prepends in place.
    const std::string number = std::to_string(n);
    std::string name = "Family ";
    name += number;
    std::string id = "ID-";
    id += number;
    std::string table = "t";
    table += number;
    table += ".xml";
    parts.push_back(partEntry(name, id, pipeAttributes(subtype), table));
    ++n;
  }
  // A family whose subtype differs only by case from the first.
  parts.push_back(partEntry("Family lower", "ID-lower", pipeAttributes("OWNER'S"), "tl.xml"));
  return catalogWithParts(kCatalogId, parts);
}

class PnCatalogSearch : public CatalogSearchFixture {};

}  // namespace

TEST_F(PnCatalogSearch, ASubtypeWithQuotesFindsItsFamiliesInTheFileAndInTheCache) {
  PnPartCatalog* catalog = catalogWith(quotedSubtypeCatalog());
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // Loads the file apart from the catalog, so that the exact pattern can be run on it directly,
  // without the cached list.
  ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, folder.wide("pipes.xml")));
  int n = 0;
  for (const char* subtype : kQuotedSubtypes) {
    const std::wstring wanted = L"Family " + std::to_wstring(n++);
    PnDataQuery query;
    query.setDomain(PnDomain::ePipe);
    query.setPartSubtype(winFromUtf8(subtype));

    // The file's pattern compares exactly.
    PnDataPartsList fromFile;
    // XPath 1.0 has no escape for a quote inside a literal, so the subtype that holds both an
    // apostrophe and a double quote fits in neither form of literal. It must still match exactly
    // one family.
    ASSERT_TRUE(catalog->getXmlReader().searchCatalogFile(document, query, fromFile)) << subtype;
    EXPECT_EQ(names(fromFile), std::vector<std::wstring>{wanted}) << subtype;
    EXPECT_EQ(fromFile.getAt(0)->getPartSubtype(), winFromUtf8(subtype));

    // The cached list compares without case.
    PnDataPartsList cached;
    ASSERT_TRUE(catalog->runQuery(&query, &cached)) << subtype;
    std::vector<std::wstring> expected{wanted};
    // The counter was already raised when the wanted name was built, so 1 means the first subtype,
    // Owner's. Only that one has a twin, OWNER'S, which the comparison without case also accepts.
    if (n == 1) expected.push_back(L"Family lower");
    EXPECT_EQ(names(cached), expected) << subtype;
    EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  }
}

TEST_F(PnCatalogSearch, CachedTheSubtypeMatchesWithoutCaseWhileTheFilePatternIsExact) {
  PnPartCatalog* catalog = catalogWith(quotedSubtypeCatalog());
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartSubtype(L"owner'S");
  PnDataPartsList list;
  // The text owner'S equals neither stored spelling, yet both Owner's and OWNER'S match it in the
  // cached list, and they come back in file order.
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Family 0", L"Family lower"}));

  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, folder.wide("pipes.xml")));
  PnDataPartsList fromFile;
  // The same query on the file finds nothing, and no hits means a false result with an empty list.
  EXPECT_FALSE(catalog->getXmlReader().searchCatalogFile(document, query, fromFile));
  EXPECT_EQ(fromFile.getCount(), 0);
}

TEST_F(PnCatalogSearch, AListWithFewerThanThreeAncestorsGivesNoHitAndNoFailure) {
  // In a real entry the list sits inside Extrinsic, Extrinsics and Part, and the Part carries the
  // name and the table URL. These lists have matching attributes but no such chain above them: one
  // stands bare, the other has only Outer around it.
  const std::string stray = "  <PnPartSearchAttribList " + pipeAttributes("Stray") + "/>\n" +
                            "  <Outer><PnPartSearchAttribList " + pipeAttributes("Stray") + "/></Outer>\n";
  // Alone, the stray lists give nothing.
  PnPartCatalog* catalog = catalogWith(catalogWithParts(kCatalogId, {}, stray));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList list;
  // False here means that nothing was found. The last error stays eCatErrNone, which is how a
  // caller tells this from a failure.
  EXPECT_FALSE(catalog->runQuery(&query, &list));
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);

  // Beside a real entry, only the entry is a hit.
  clearPartCatalogMap(getPartCatalogMap());
  // The catalog map was emptied first, so the catalog is built anew for the changed file and
  // cannot answer from a list read earlier. The pointer has to be fetched again as well.
  catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("Real", "R1", pipeAttributes("Stray"), "r.xml")}, stray));
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), std::vector<std::wstring>{L"Real"});
  EXPECT_EQ(list.getAt(0)->getTableUrl(), L"r.xml");
  EXPECT_EQ(list.getAt(0)->getDescription(), L"Real described");
  EXPECT_EQ(list.getAt(0)->getSweptShape(), static_cast<int>(PnSweptShape::eCircular));
}

TEST_F(PnCatalogSearch, TheAttributeStageMatchesDomainTypeAndFlagsAndKeepsEveryMatchingList) {
  // One Part with two attribute lists. Each matching list is a hit of its own, so a search that
  // accepts both names Twice two times.
  const std::string twoLists = "    <Part name=\"Twice\" id=\"T2\"><TableRef><URL xlink:href=\"t.xml\"/></TableRef>"
                               "<Extrinsics><Extrinsic><PnPartSearchAttribList " +
                               pipeAttributes("A") + "/></Extrinsic><Extrinsic><PnPartSearchAttribList " +
                               pipeAttributes("B") + "/></Extrinsic></Extrinsics></Part>\n";
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId,
      {twoLists, partEntry("Hidden", "H", pipeAttributes("A", "placeholder=\"false\" hidepart=\"True\""), "h.xml"),
       partEntry("Holder", "P", pipeAttributes("A", "placeholder=\"yes\" hidepart=\"FALSE\""), "p.xml"),
       partEntry("Conduit", "C", "domain=\"Pipe_Domain\" part_type=\"Conduit\"", "c.xml")}));
  struct Case {
    int partType;
    int placeholder;
    int hidden;
    std::vector<std::wstring> expected;
  };
  // The flags are spelled in several ways: True and yes count as marked, FALSE as unmarked, and
  // Conduit has no flags at all. With only unmarked hidden parts allowed, Hidden drops out while
  // Holder and Conduit stay. With only unmarked placeholders, Holder drops out instead.
  const Case cases[] = {
      {0, PnDataQuery::eEither, PnDataQuery::eOnlyUnmarked, {L"Twice", L"Twice", L"Holder", L"Conduit"}},
      {0, PnDataQuery::eEither, PnDataQuery::eEither, {L"Twice", L"Twice", L"Hidden", L"Holder", L"Conduit"}},
      {0, PnDataQuery::eEither, PnDataQuery::eOnlyMarked, {L"Hidden"}},
      {0, PnDataQuery::eOnlyMarked, PnDataQuery::eEither, {L"Holder"}},
      {0, PnDataQuery::eOnlyUnmarked, PnDataQuery::eEither, {L"Twice", L"Twice", L"Hidden", L"Conduit"}},
      {13, PnDataQuery::eEither, PnDataQuery::eEither, {L"Conduit"}},
  };
  for (const Case& c : cases) {
    PnDataQuery query;
    query.setDomain(PnDomain::ePipe);
    query.setPartType(c.partType);
    query.setPlaceholderFilter(c.placeholder);
    query.setHiddenFilter(c.hidden);
    PnDataPartsList list;
    catalog->runQuery(&query, &list);
    EXPECT_EQ(names(list), c.expected) << c.partType << " " << c.placeholder << " " << c.hidden;
  }
  // An absent part type reads as 0, absent flags as false.
  PnDataPartLookup* conduit = catalog->getPartFamilies(PnDomain::ePipe)->getAt(4);
  // Index 4 holds because the cached list keeps all hits of the domain in file order, hidden ones
  // included: Twice, Twice, Hidden, Holder, Conduit. The filters of a query work on top of that
  // list.
  EXPECT_EQ(conduit->getName(), L"Conduit");
  EXPECT_FALSE(conduit->isHidden());
  EXPECT_FALSE(conduit->isPlaceholder());
  // Without the attribute the swept shape reads as -100, not 0.
  EXPECT_EQ(conduit->getSweptShape(), -100);

  PnDataQuery none;
  PnDataPartsList list;
  // A query with no domain set finds nothing and sets no error.
  EXPECT_FALSE(catalog->runQuery(&none, &list));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

TEST_F(PnCatalogSearch, AFamilyIdKeepsOnlyThatFamilyWithCaseAndOneTheFileLacksEmptiesTheList) {
  // The two ids differ only by case. An id comparison without case would keep both families.
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId, {partEntry("One", "abc-1", pipeAttributes("A"), "1.xml"), partEntry("Two", "ABC-1", pipeAttributes("A"), "2.xml")}));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartFamilyId(L"ABC-1");
  PnDataPartsList list;
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), std::vector<std::wstring>{L"Two"});

  query.setPartFamilyId(L"nowhere");
  // The domain still matches both families, but no family has this id, so the list ends up empty
  // and the result is false.
  EXPECT_FALSE(catalog->runQuery(&query, &list));
  EXPECT_EQ(list.getCount(), 0);
}

TEST_F(PnCatalogSearch, AnEmptySearchRecordSkipsTheSizeStageAndOneFieldDropsFamiliesWithoutThatSize) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId, {partEntry("Small", "S", pipeAttributes("A"), "Small.xml"),
                   partEntry("Large", "L", pipeAttributes("A"), "sub\\Large.xml"),
                   partEntry("Unreadable", "U", pipeAttributes("A"), "missing.xml")}));
  // Only two of the three tables are written; missing.xml is left out on purpose. The URL of Large
  // has a backslash and is found in the folder sub beside the catalog file.
  folder.writeText("Small.xml", pipeTable("Small", "S", {300, 450}));
  std::filesystem::create_directory(folder.path() / "sub");
  folder.writeText("sub/Large.xml", pipeTable("Large", "L", {900, 1200}));
  useDiameterLookup();

  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList list;
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  // With no search field the tables are not consulted, so even the family with the missing table
  // stays in the list.
  EXPECT_EQ(list.getCount(), 3);
  EXPECT_EQ(DiameterLookup::calls, 0);

  // Small holds 300 and 450, Large 900 and 1200, so 900 leaves only Large. The lookup runs once
  // for each table that could be read.
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 900.0, L"PID");
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), std::vector<std::wstring>{L"Large"});
  EXPECT_EQ(DiameterLookup::calls, 2);  // the unreadable table is dropped before any lookup

  // Changes the field inside the same query. No table holds 123, so all families are dropped,
  // which gives false but is not an error.
  query.getSearchRecord().getFieldAt(0)->setDoubleValue(123.0);
  EXPECT_FALSE(catalog->runQuery(&query, &list));
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

TEST_F(PnCatalogSearch, WithoutTheSizeLookupTheSizeStageFailsAndDropsNothing) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("Small", "S", pipeAttributes("A"), "Small.xml")}));
  folder.writeText("Small.xml", pipeTable("Small", "S", {300}));
  // Takes the lookup away; the fixture puts the saved slots back in TearDown.
  pnCatalogServiceSlots().findPartsInTable = nullptr;
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 300.0, L"PID");
  PnDataPartsList list;
  // Here false comes with a filled list: the size stage could not run, so the hits of the earlier
  // stages stay. A caller must not read false as an empty list.
  EXPECT_FALSE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), std::vector<std::wstring>{L"Small"});
}

TEST_F(PnCatalogSearch, AQueryWithAConnectionTypeStillFindsHitsWithoutConnectionTypeText) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId, {partEntry("Plain", "P", pipeAttributes("A"), "p.xml"), partEntry("Belled", "B", pipeAttributes("A"), "b.xml"),
                   partEntry("Other", "O", pipeAttributes("A"), "o.xml")}));
  const int bell = PnNetworkPartExtensibleDataMgr::addConnectionType(L"Search_Bell", L"Bell");
  const int spigot = PnNetworkPartExtensibleDataMgr::addConnectionType(L"Search_Spigot", L"Spigot");
  PnDataQuery all;
  all.setDomain(PnDomain::ePipe);
  PnDataPartsList list;
  // Fills the cached pipe list, so that the texts set below land on entries which the next
  // searches will use.
  ASSERT_TRUE(catalog->runQuery(&all, &list));
  // Hits that do carry connection-type text are still compared with it.
  PnDataPartsList* cache = catalog->getPartFamilies(PnDomain::ePipe);
  // Hits read from these files carry no connection text, so the test writes it into the cached
  // entries. Plain is left without one on purpose.
  cache->getAt(1)->setConnectionTypes(L"Search_Bell");
  cache->getAt(2)->setConnectionTypes(L"Search_Spigot");

  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setConnectionType1(bell);
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  // Belled matches by its text and Other is refused by its own, while Plain has no text to compare
  // and passes. With spigot in the slot, Belled and Other change places.
  EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Plain", L"Belled"}));
  query.setConnectionType1(spigot);
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(names(list), (std::vector<std::wstring>{L"Plain", L"Other"}));
}

TEST_F(PnCatalogSearch, ConnectionTypesTextListsWholeNamesOnceInSlotOrder) {
  // The first name contains the second as its ending. A plain substring test for repeats would
  // take Bell as already listed and leave it out.
  const int outer = PnNetworkPartExtensibleDataMgr::addConnectionType(L"Text_Spigot_Bell", L"Spigot and bell");
  const int inner = PnNetworkPartExtensibleDataMgr::addConnectionType(L"Bell", L"Bell");
  ASSERT_GT(outer, 0);
  ASSERT_GT(inner, 0);
  // A null query is allowed and gives the same empty text as a query with no connection types.
  EXPECT_EQ(PnCatalogXmlReader::getConnectionTypesText(nullptr), L"");
  PnDataQuery query;
  EXPECT_EQ(PnCatalogXmlReader::getConnectionTypesText(&query), L"");
  // Slots 1 and 3 are set and slot 2 is empty; the empty slot adds no extra semicolon.
  query.setConnectionType1(outer);
  query.setConnectionType3(inner);
  EXPECT_EQ(PnCatalogXmlReader::getConnectionTypesText(&query), L"Text_Spigot_Bell;Bell");
  // The slots now hold outer, inner, inner, outer. Slots 3 and 4 repeat names already listed, so
  // the text does not change.
  query.setConnectionType2(inner);
  query.setConnectionType4(outer);
  EXPECT_EQ(PnCatalogXmlReader::getConnectionTypesText(&query), L"Text_Spigot_Bell;Bell");
  PnDataQuery reversed;
  // Inner now comes first because slot 2 precedes slot 4. The order follows the slots, not the
  // order in which the types were registered.
  reversed.setConnectionType2(inner);
  reversed.setConnectionType4(outer);
  EXPECT_EQ(PnCatalogXmlReader::getConnectionTypesText(&reversed), L"Bell;Text_Spigot_Bell");
}

TEST_F(PnCatalogSearch, ASecondSearchOrFamilyLookupLoadsNoDocumentUntilAFamilyIsAdded) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId, {partEntry("One", "F-1", pipeAttributes("A"), "1.xml"), partEntry("Two", "F-2", pipeAttributes("B"), "2.xml")}));
  // Both settings of the preference must behave alike: the list is kept after the first search and
  // dropped when a family is added.
  for (const wchar_t* preference : {L"", L"Enabled"}) {
    setPreference(L"PipesListCache", preference);
    // Empties the list so that the second round also starts with a real load, not with what the
    // first round left behind.
    catalog->getPartFamilies(PnDomain::ePipe)->removeAll();
    PnDataQuery query;
    query.setDomain(PnDomain::ePipe);
    PnDataPartsList list;
    const long first = ComXmlDocument::fileLoadCount();
    ASSERT_TRUE(catalog->runQuery(&query, &list));
    EXPECT_GT(ComXmlDocument::fileLoadCount(), first);

    long before = ComXmlDocument::fileLoadCount();
    // A different filter, b for the stored B, still needs no load, because the list holds the
    // whole domain and not the result of one search.
    query.setPartSubtype(L"b");
    ASSERT_TRUE(catalog->runQuery(&query, &list));
    EXPECT_EQ(names(list), std::vector<std::wstring>{L"Two"});
    PnDataPartLookup found;
    ASSERT_TRUE(catalog->findPartFamily(PnDomain::ePipe, L"F-1", found));
    EXPECT_EQ(found.getName(), L"One");
    EXPECT_EQ(ComXmlDocument::fileLoadCount(), before);

    // Adding a family empties the list, whatever its writer makes of the request.
    PnDataRawTable table;
    // The result is ignored, since an empty table may well be refused. What counts is that the
    // cached list is emptied either way.
    catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main\\New.xml", table);
    // Read after the addition, so that files loaded by the writer itself are not counted as a
    // reload by the lookup.
    before = ComXmlDocument::fileLoadCount();
    ASSERT_TRUE(catalog->findPartFamily(PnDomain::ePipe, L"F-2", found));
    EXPECT_GT(ComXmlDocument::fileLoadCount(), before);
    // The lookup has filled the list again, so it must be emptied once more before runQuery can
    // show its own reload.
    catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main\\New.xml", table);
    before = ComXmlDocument::fileLoadCount();
    ASSERT_TRUE(catalog->runQuery(&query, &list));
    EXPECT_GT(ComXmlDocument::fileLoadCount(), before);
  }
}

TEST_F(PnCatalogSearch, FindPartFamilyMatchesIdsWithCase) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("One", "Fam-a", pipeAttributes("A"), "1.xml")}));
  PnDataPartLookup found;
  // A marker value: a lookup that finds nothing must leave the output as it was.
  found.setName(L"untouched");
  EXPECT_FALSE(catalog->findPartFamily(PnDomain::ePipe, L"FAM-A", found));
  EXPECT_EQ(found.getName(), L"untouched");
  ASSERT_TRUE(catalog->findPartFamily(PnDomain::ePipe, L"Fam-a", found));
  EXPECT_EQ(found.getName(), L"One");
  EXPECT_EQ(found.getTableUrl(), L"1.xml");
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // Domain 0 is refused as a bad argument although the family id exists.
  EXPECT_FALSE(catalog->findPartFamily(0, L"Fam-a", found));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
}

TEST_F(PnCatalogSearch, ASearchWithoutQueryOrListSetsLastError23) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("One", "F", pipeAttributes("A"), "1.xml")}));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList list;
  EXPECT_FALSE(catalog->runQuery(nullptr, &list));
  EXPECT_EQ(getCatalogLastError(), eCatErrNoQueryOrList);
  // Resets the error, so that the next check cannot pass on the value left by the call before it.
  setCatalogLastError(eCatErrNone);
  EXPECT_FALSE(catalog->runQuery(&query, nullptr));
  EXPECT_EQ(getCatalogLastError(), eCatErrNoQueryOrList);
  // The error was still set from the call before, so this also shows that a good search clears it.
  EXPECT_TRUE(catalog->runQuery(&query, &list));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

TEST_F(PnCatalogSearch, ASearchReplacesTheListAndOtherDomainsReadTheFileWithTheExactPattern) {
  PnPartCatalog* catalog = catalogWith(catalogWithParts(
      kCatalogId, {partEntry("Wire", "W", "domain=\"Wire_Domain\" part_type=\"Wire\" part_subtype=\"Copper\" hidepart=\"False\"", "w.xml"),
                   partEntry("Pipe", "P", pipeAttributes("A"), "p.xml")}));
  PnDataPartsList list;
  // A filler entry that must be gone after the search. If results were added to the old ones, the
  // name check below would see two entries.
  list.add(new PnDataPartLookup);
  PnDataQuery query;
  query.setDomain(PnDomain::eWire);
  query.setPartSubtype(L"Copper");
  ASSERT_TRUE(catalog->findParts(folder.wide("pipes.xml"), &query, &list));
  EXPECT_EQ(names(list), std::vector<std::wstring>{L"Wire"});
  EXPECT_EQ(list.getAt(0)->getDomain(), static_cast<int>(PnDomain::eWire));
  // Differs from Copper only by case and finds nothing, because findParts reads this domain from
  // the file with the exact pattern. The failed search also removes the earlier hit from the list.
  query.setPartSubtype(L"copper");
  EXPECT_FALSE(catalog->findParts(folder.wide("pipes.xml"), &query, &list));
  EXPECT_EQ(list.getCount(), 0);
}

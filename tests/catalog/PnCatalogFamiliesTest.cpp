// Exported catalog members for families, tables and sizes: loading, the catalog-id column, size lookups and safe writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnCatalogSearchFixture.h"
#include "catalog/PnCatalogWritePath.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnFieldContextDictionary.h"
#include "com/ComXmlDocument.h"
#include "win/WinPath.h"
#include "win/WinText.h"

using namespace catalogtest;

namespace {

// Written into the root of the test catalog and later compared with the catalog-id column that
// reading a table adds.
constexpr char kCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// The table writer the tests register in place of the catalog tools' one: it records
// where it was asked to write and writes there (the writer resolves the target itself).
struct RecordingWriter {
  // Static because the slot takes a plain function without an object. The list outlives a single
  // test, so SetUp has to clear it.
  static inline std::vector<std::wstring> files;
  static bool write(PnPartCatalog&, const EvRmCString&, const EvRmCString& folder, const PnDataPartLookup& lookup,
                    PnDataRawTable&) {
    EvRmCString relative;
    EvRmCString file;
    // A refused target returns before anything is recorded or created, so an empty list proves
    // that no refused path got as far as a file.
    if (!PnCatalogWritePath::resolveFile(folder, lookup.getTableUrl(), relative, file)) return false;
    files.push_back(file);
    std::ofstream(winPathToNative(file), std::ios::binary) << "<pXMLTable/>";
    return true;
  }
};

// The chapter writer the tests register: it records the chapter paths it is given.
struct RecordingChapterWriter {
  // The stub reports success but leaves the catalog file alone, so tests using it can check the
  // path passed on and the catalog's own state, not the file content.
  static inline std::vector<std::wstring> paths;
  static bool add(PnCatalogXmlReader&, const EvRmCString&, const EvRmCString&, const EvRmCString& chapterPath,
                  PnDataRawTable&) {
    paths.push_back(chapterPath);
    return true;
  }
};

// Every test starts with one catalog holding a single pipe family, S-1, whose table Small.xml has
// three sizes, and with the two recording writers in the slots. Tests that need the real chapter
// writer do not belong on this fixture, because SetUp replaces it.
class PnCatalogFamilies : public CatalogSearchFixture {
protected:
  void SetUp() override {
    // The base fixture goes first, since the steps below use its folder and helpers.
    CatalogSearchFixture::SetUp();
    definitionsFromDictionary();
    catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("Small", "S-1", pipeAttributes("A"), "Small.xml")}));
    // The rows have inner diameters 300, 450 and 600, which is where the row counts of 3 and the
    // single match for 450 in the tests come from.
    folder.writeText("Small.xml", pipeTable("Small", "S-1", {300, 450, 600}));
    RecordingWriter::files.clear();
    RecordingChapterWriter::paths.clear();
    pnCatalogServiceSlots().writePartFamilyTableXml = &RecordingWriter::write;
    pnCatalogContentSlots().addPartToCatalogFile = &RecordingChapterWriter::add;
  }

  // Counts directories and links as well as files. The iterator does not follow directory links by
  // default, so a link out of the folder adds one entry and not the contents of its target.
  std::size_t filesInFolder() const {
    std::size_t n = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder.path());
         it != std::filesystem::recursive_directory_iterator(); ++it)
      ++n;
    return n;
  }

  // Set again by a test that clears the catalog map and builds another catalog. Nothing here
  // deletes it.
  PnPartCatalog* catalog = nullptr;
};

}  // namespace

TEST_F(PnCatalogFamilies, TheReadSlotReadsTheWholeTableWithTheCatalogIdColumn) {
  folder.writeText("Calc.xml", pipeTable("Calc", "C-1", {300}));
  // The function is taken from the slot and called directly, so this checks what the module
  // registered there and not just the member of the same name.
  const auto read = pnCatalogServiceSlots().readPartTable;
  ASSERT_NE(read, nullptr);
  PnDataRawTable table;
  ASSERT_TRUE(read(*catalog, folder.wide("Small.xml"), folder.wide("pipes.xml"), table));
  EXPECT_EQ(table.getRowCount(), 3);
  PnDataField* id = nullptr;
  ASSERT_EQ(table.findColumnField(PnContextId::eCatalogId, id), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(id->getStringValue(), winFromUtf8(kCatalogId));
  EXPECT_EQ(id->getHeader()->getCode(), L"CatID");
  EXPECT_EQ(id->getHeader()->getDataType(), PnDataType::eString);
  EXPECT_EQ(id->getHeader()->getDataSource(), PnDataSource::eConstant);
  EXPECT_EQ(id->getHeader()->getUsage(), 4u);
  EXPECT_EQ(id->getHeader()->getContextName(), L"Catalog_ID");
  EXPECT_TRUE(id->getHeader()->getUnits().isEmpty());
  EXPECT_FALSE(id->getHeader()->getDescription().isEmpty());

  // A table that has a catalog-id column keeps its own.
  PnDataRawTable again;
  // The table is named relative to the folder of the catalog file here, while the slot call above
  // used a full path. This read has already added the id column, so the explicit call below meets
  // an existing one and must not append a second.
  ASSERT_TRUE(catalog->readPartTable(L"Small.xml", folder.wide("pipes.xml"), again));
  PnuCatalogXmlPart::addCatalogIdColumn(again, L"OTHER");
  int ids = 0;
  for (int i = 0; i < again.getConstantColumnCount(); ++i)
    if (again.getConstantColumnAt(i)->getContextId() == PnContextId::eCatalogId) ++ids;
  EXPECT_EQ(ids, 1);
}

TEST_F(PnCatalogFamilies, LoadPartFamilyFailsWith24WithoutATableAnd7ForAnUnreadableFileLeavingTheFamilyCleared) {
  // The cast selects the constructor taking a table pointer and gives a family that has no table
  // at all.
  PnDataPartFamily noTable(static_cast<PnDataRawTable*>(nullptr));
  // The load counter is unchanged after the call, which shows that the missing table is detected
  // before any file is opened.
  const long before = ComXmlDocument::fileLoadCount();
  EXPECT_FALSE(catalog->loadPartFamily(L"Small.xml", folder.wide("pipes.xml"), noTable));
  EXPECT_EQ(getCatalogLastError(), eCatErrNoFamilyTable);
  EXPECT_EQ(ComXmlDocument::fileLoadCount(), before);

  PnDataPartFamily family;
  // A new family already has constant columns. Checking this first gives the later zero its
  // meaning: the failed load emptied the table, it did not start out empty.
  ASSERT_GT(family.getTable()->getConstantColumnCount(), 0);
  EXPECT_FALSE(catalog->loadPartFamily(L"missing.xml", folder.wide("pipes.xml"), family));
  EXPECT_EQ(getCatalogLastError(), eCatErrTableRead);
  EXPECT_EQ(family.getTable()->getConstantColumnCount(), 0);
  EXPECT_EQ(family.getTable()->getRowCount(), 0);
  EXPECT_TRUE(family.getPartName().isEmpty());

  // The same family is loaded again after the failure, so a cleared family must remain usable and
  // a success must reset the error code.
  ASSERT_TRUE(catalog->loadPartFamily(folder.wide("Small.xml"), folder.wide("pipes.xml"), family));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(family.getPartName(), L"Small");
  EXPECT_EQ(family.getDomain(), static_cast<int>(PnDomain::ePipe));
  EXPECT_EQ(family.getTable()->getRowCount(), 3);

  // The domain form takes the domain's catalog file; a bad domain reads nothing.
  PnDataPartFamily byDomain;
  ASSERT_TRUE(catalog->loadDomainPartFamily(L"Small.xml", PnDomain::ePipe, byDomain));
  EXPECT_EQ(byDomain.getPartName(), L"Small");
  EXPECT_FALSE(catalog->loadDomainPartFamily(L"Small.xml", 0, byDomain));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
}

// The ids sit on both sides of the range borders, so a border moved by one is caught: 125 is a
// system context and 126 is not, and 211 is a user context between the system ones 210 and 212.
// When a context range changes, add the ids next to its new border.
TEST_F(PnCatalogFamilies, UserFieldContextsAreThoseTheSystemDoesNotFill) {
  struct Case {
    int contextId;
    bool user;
  };
  const Case cases[] = {{0, false},   {99, false},  {125, false}, {126, true},  {135, false}, {137, true},
                        {200, false}, {210, false}, {211, true},  {212, false}, {215, false}, {217, false},
                        {218, true},  {300, true},  {301, false}, {400, false}, {403, false}, {404, true},
                        {500, false}, {510, false}, {529, true},  {530, false}, {534, false}, {615, false},
                        {616, true},  {998, true},  {999, false}, {1000, true}};
  for (const Case& c : cases) EXPECT_EQ(isUserFieldContext(c.contextId), c.user) << c.contextId;
}

TEST_F(PnCatalogFamilies, SizesComeFromTheSizeLookupOverTheWholeTable) {
  useDiameterLookup();
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  // The lookup compares doubles exactly. That works here because 450 is written to the table as
  // 450.000000 and reads back as the same value, leaving one of the three rows.
  query.addSearchField(PnContextId::ePipeInnerDiameter, 0, 450.0, L"PID");
  PnDataExpandedTable sizes;
  ASSERT_TRUE(catalog->findPartSizes(L"Small.xml", query, sizes));
  ASSERT_EQ(sizes.getRowCount(), 1);
  PnDataExpandedTable all;
  // This form takes a domain and no query, so the lookup finds no wanted diameter and returns all
  // three rows.
  ASSERT_TRUE(catalog->findDomainPartSizes(folder.wide("Small.xml"), PnDomain::ePipe, all));
  EXPECT_EQ(all.getRowCount(), 3);

  PnDataRawTable table;
  ASSERT_TRUE(catalog->readDomainPartTable(L"Small.xml", PnDomain::ePipe, table));
  EXPECT_TRUE(catalog->hasMatchingSize(query, table));
  // Field 0 is the diameter added above. No row is 1.0 wide, so the lookup collects nothing and
  // returns false.
  query.getSearchRecord().getFieldAt(0)->setDoubleValue(1.0);
  EXPECT_FALSE(catalog->hasMatchingSize(query, table));

  // A query of another domain has no catalog file.
  PnDataQuery wire;
  wire.setDomain(PnDomain::eWire);
  EXPECT_FALSE(catalog->findPartSizes(L"Small.xml", wire, sizes));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);

  // Without the size lookup there are no sizes to give.
  pnCatalogServiceSlots().findPartsInTable = nullptr;
  PnDataExpandedTable none;
  EXPECT_FALSE(catalog->findDomainPartSizes(L"Small.xml", PnDomain::ePipe, none));
  EXPECT_EQ(none.getRowCount(), 0);
}

TEST_F(PnCatalogFamilies, ATableWriteOutsideTheCatalogFolderIsRefusedAndWritesNothing) {
  // The folder must exist before the accepted writes, because the recording writer opens a file
  // stream and that does not create directories.
  std::filesystem::create_directory(folder.path() / "sub");
  // A path through this link looks as if it were inside the catalog folder but ends outside it.
  // Checking the text of the path alone would let it through, so the target has to be resolved.
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), folder.path() / "outside");
  // Counted after the folder and the link are made, so that a later difference can only come from
  // the write calls.
  const std::size_t filesBefore = filesInFolder();
  const std::wstring base = folder.wide() + L"\\";
  // The list covers an empty name, climbing out directly and through a subfolder, a dot segment, a
  // doubled and a trailing separator, rooted paths, a drive with and without a separator, a
  // network share, the link, and the catalog folder itself. Some of these would stay inside the
  // folder, such as ./x.xml, and are refused all the same.
  const std::wstring refused[] = {L"",
                                  L"..\\escape.xml",
                                  L"sub\\..\\..\\escape.xml",
                                  L"./x.xml",
                                  L"sub\\\\x.xml",
                                  L"sub\\",
                                  L"\\tmp\\escape.xml",
                                  L"/tmp/escape.xml",
                                  L"C:\\escape.xml",
                                  L"C:escape.xml",
                                  L"\\\\server\\share\\escape.xml",
                                  L"outside\\escape.xml",
                                  base};
  PnDataRawTable table;
  for (const std::wstring& url : refused) {
    PnDataPartLookup lookup;
    lookup.setTableUrl(url);
    EXPECT_FALSE(catalog->writePartTable(folder.wide(), lookup, table)) << winToUtf8(url);
    EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument) << winToUtf8(url);
    EXPECT_FALSE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, table, true)) << winToUtf8(url);
  }
  EXPECT_TRUE(RecordingWriter::files.empty());
  EXPECT_EQ(filesInFolder(), filesBefore);
  // The temporary directory is the target of the link, so a write that followed it would leave its
  // file here.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() / "escape.xml"));

  // Names below the folder, given relative or as a full path inside it, are written there.
  for (const std::wstring& url : {std::wstring(L"sub\\New.xml"), base + L"sub/Full.xml"}) {
    PnDataPartLookup lookup;
    lookup.setTableUrl(url);
    EXPECT_TRUE(catalog->writePartTable(folder.wide(), lookup, table)) << winToUtf8(url);
    EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  }
  ASSERT_EQ(RecordingWriter::files.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "sub" / "New.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "sub" / "Full.xml"));

  // The domain form writes below the domain's catalog folder; domain 0 has none.
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Domain.xml");
  EXPECT_TRUE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, table, false));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Domain.xml"));
  EXPECT_FALSE(catalog->writeDomainPartTable(0, lookup, table, false));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  // Two files come from the loop and one from the domain form. The call with domain 0 adds none.
  EXPECT_EQ(RecordingWriter::files.size(), 3u);
}

// The return value and the last error are independent here: the write succeeds and still leaves a
// code. Callers must judge success by the return value.
TEST_F(PnCatalogFamilies, AnEmptySharedContentPathSets21AndTheTableIsWrittenAllTheSame) {
  setPreference(L"SharedContentPath", L"");
  PnDataRawTable table;
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Shared.xml");
  EXPECT_TRUE(catalog->writePartTable(folder.wide(), lookup, table));
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);
  EXPECT_TRUE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, table, false));
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);
  EXPECT_EQ(RecordingWriter::files.size(), 2u);

  // With the path back, a write clears the code again.
  setPreference(L"SharedContentPath", folder.wide());
  EXPECT_TRUE(catalog->writePartTable(folder.wide(), lookup, table));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

// When two conditions apply, the later code replaces the earlier one. Domain 0 alone leaves the
// bad-argument code, but with the shared path missing as well the shared-content code is what
// remains. Reordering the checks would change what callers see.
TEST_F(PnCatalogFamilies, WriteDomainPartTableLeavesTheLastOfItsCodesSet) {
  struct Case {
    const char* label;
    std::int32_t domain;
    bool sharedPath;
    std::int32_t code;
  };
  const Case cases[] = {
      {"domain 0", 0, true, eCatErrBadArgument},
      {"domain 0 without shared path", 0, false, eCatErrSharedContentMissing},
      {"domain without catalog", PnDomain::eWire, true, eCatErrCatalogMissing},
      {"domain without catalog or shared path", PnDomain::eWire, false, eCatErrSharedContentMissing},
      {"pipes without shared path", PnDomain::ePipe, false, eCatErrSharedContentMissing},
      {"pipes", PnDomain::ePipe, true, eCatErrNone},
  };
  PnDataRawTable table;
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Codes.xml");
  for (const Case& c : cases) {
    setPreference(L"SharedContentPath", c.sharedPath ? folder.wide() : std::wstring());
    // Without a catalog folder nothing is written (there is nowhere inside a catalog to write to).
    EXPECT_EQ(catalog->writeDomainPartTable(c.domain, lookup, table, false), c.domain == PnDomain::ePipe) << c.label;
    EXPECT_EQ(getCatalogLastError(), c.code) << c.label;
  }
  // Of the six cases the two for pipes write a file, one of them in spite of the missing shared
  // path.
  EXPECT_EQ(RecordingWriter::files.size(), 2u);
}

TEST_F(PnCatalogFamilies, WriteDomainPartTableStoresTheCatalogsRelativePathPreferenceWhenAsked) {
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Pref.xml");
  PnDataRawTable table;
  // Starts as false, the opposite of what the catalog gives, so the effect of the last argument is
  // visible: false leaves the table's own setting alone, true overwrites it.
  table.setRelativePathPreference(false);
  ASSERT_TRUE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, table, false));
  EXPECT_FALSE(table.getRelativePathPreference());
  ASSERT_TRUE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, table, true));
  EXPECT_TRUE(table.getRelativePathPreference());  // the catalog names no "Table" preference

  // One path is full and the other relative with a subfolder. Both are cut down to the bare file
  // name, and the preference set to true above goes back to false.
  table.setImagePath(folder.wide("img") + L"\\pic.png");
  table.setRecipePath(L"sub/recipe.xml");
  catalog->setTablePathsRelativeToTable(table);
  EXPECT_EQ(table.getImagePath(), L"pic.png");
  EXPECT_EQ(table.getRecipePath(), L"recipe.xml");
  EXPECT_FALSE(table.getRelativePathPreference());
}

// The refusal has to come before both side effects of an add: the call to the chapter writer and
// the dropping of the loaded family list.
TEST_F(PnCatalogFamilies, AChapterPathOutsideTheCatalogFolderIsRefusedBeforeAnythingChanges) {
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList list;
  // Running a query first loads the family list with its one entry. Without it, the count of 1
  // after each refusal and the 0 after the accepted add would prove nothing.
  ASSERT_TRUE(catalog->runQuery(&query, &list));
  PnDataRawTable table;
  // Main\.\x.xml would stay inside the folder, yet the dot segment is enough to refuse it.
  for (const wchar_t* path : {L"", L"..\\Up\\x.xml", L"Main\\..\\..\\x.xml", L"\\abs\\x.xml", L"D:\\x.xml", L"Main\\.\\x.xml"}) {
    EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, path, table)) << winToUtf8(path);
    EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument) << winToUtf8(path);
    EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 1) << winToUtf8(path);
  }
  EXPECT_TRUE(RecordingChapterWriter::paths.empty());

  // A trailing separator is fine, and a full path inside the folder goes on relative.
  EXPECT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main\\Sub\\", table));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // An accepted add empties the loaded list, so families read earlier must not be relied on after
  // it.
  EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 0);
  EXPECT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, folder.wide() + L"\\Main\\New.xml", table));
  // The trailing separator is passed on unchanged, while the full path has lost the catalog folder
  // in front.
  EXPECT_EQ(RecordingChapterWriter::paths, (std::vector<std::wstring>{L"Main\\Sub\\", L"Main\\New.xml"}));

  // Without the chapter writer nothing is filed.
  pnCatalogContentSlots().addPartToCatalogFile = nullptr;
  EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Main\\New.xml", table));
}

TEST_F(PnCatalogFamilies, FindPartFamilyByIdReadsTheEntryFromTheFile) {
  PnDataPartLookup lookup;
  ASSERT_TRUE(catalog->findPartFamilyById(folder.wide("pipes.xml"), L"S-1", lookup));
  EXPECT_EQ(lookup.getName(), L"Small");
  EXPECT_EQ(lookup.getTableUrl(), L"Small.xml");
  // Ids are compared with case, so s-1 does not match S-1. Not finding a part is no error: the
  // result is false and the code stays at none.
  EXPECT_FALSE(catalog->findPartFamilyById(folder.wide("pipes.xml"), L"s-1", lookup));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

TEST_F(PnCatalogFamilies, TheHeaderWriterIsAskedEvenForAnEmptyPath) {
  // A lambda without captures is needed to fit the slot, and it can still reach a static local.
  // The reset on the next line matters when the test runs more than once in a process.
  static int calls = 0;
  calls = 0;
  pnCatalogContentSlots().writeCatalogHeader = [](PnCatalogXmlReader&, const EvRmCString& file, const EvRmCString&,
                                                  const EvRmCString&, const EvRmCString&, const EvRmCString&) {
    ++calls;
    return !file.isEmpty();
  };
  EXPECT_FALSE(catalog->updateCatalogHeader(L"", L"n", L"i", L"d", L""));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  EXPECT_TRUE(catalog->updateCatalogHeader(folder.wide("pipes.xml"), L"n", L"i", L"d", L""));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // A count of 2 shows that the empty path reached the writer too; the refusal came from its false
  // result and not from a check made before the call.
  EXPECT_EQ(calls, 2);
}

// The table tools fill the expansion slot when the module loads: the test runs on the
// module's own expansion.
TEST_F(PnCatalogFamilies, TheGeometryEngineTestIsDecidedByTheFirstFamilyThatLoadsAndExpands) {
  ASSERT_NE(pnCatalogServiceSlots().expandPartTable, nullptr);
  // The table of the one family has no engine column, so the answer is no.
  EXPECT_FALSE(catalog->usesGeometryEngine(PnDomain::ePipe));

  std::string engine = pipeTable("Engine", "E-1", {300});
  // The column goes in just before the closing tag, which keeps the table well-formed.
  engine.insert(engine.find("</pXMLTable>"),
                "  <ColumnConst desc=\"Engine\" dataType=\"string\" unit=\"\" name=\"GEOMETRY_ENGINE\" visible=\"0\" "
                "context=\"Geometry_Engine\" index=\"0\">Solid</ColumnConst>\n");
  // The fixture's catalog is replaced here, so the member pointer is assigned again at once and
  // the calls below use the new one.
  clearPartCatalogMap(getPartCatalogMap());
  // The order of entries is the point of the test. Gone.xml is never written, so that family fails
  // to load and is passed over; Engine decides with yes; Small, which would say no, comes after it
  // and must not change the answer.
  catalog = catalogWith(catalogWithParts(kCatalogId, {partEntry("Gone", "G", pipeAttributes("A"), "Gone.xml"),
                                                      partEntry("Engine", "E-1", pipeAttributes("A"), "Engine.xml"),
                                                      partEntry("Small", "S-1", pipeAttributes("A"), "Small.xml")}));
  folder.writeText("Engine.xml", engine);
  EXPECT_TRUE(catalog->usesGeometryEngine(PnDomain::ePipe));
  EXPECT_FALSE(catalog->usesGeometryEngine(0));

  // Without the expansion no family decides (the slot is put back).
  const auto expand = pnCatalogServiceSlots().expandPartTable;
  pnCatalogServiceSlots().expandPartTable = nullptr;
  EXPECT_FALSE(catalog->usesGeometryEngine(PnDomain::ePipe));
  pnCatalogServiceSlots().expandPartTable = expand;
}

// The exported expansion hands out the table's record of its constant columns, kept by
// the table.
TEST_F(PnCatalogFamilies, ExpandingATableNamesItsRecordOfConstants) {
  std::string text = pipeTable("Engine", "E-1", {300, 450});
  text.insert(text.find("</pXMLTable>"),
              "  <ColumnConst desc=\"Engine\" dataType=\"string\" unit=\"\" name=\"GEOMETRY_ENGINE\" visible=\"0\" "
              "context=\"Geometry_Engine\" index=\"0\">Solid</ColumnConst>\n");
  folder.writeText("Engine.xml", text);
  PnDataRawTable table;
  ASSERT_TRUE(catalog->readPartTable(L"Engine.xml", folder.wide("pipes.xml"), table));
  ASSERT_GT(table.getConstantColumnCount(), 0);
  // The second pass expands the same table again. The field count must still equal the number of
  // constant columns, so the record may not grow with repeated expansions.
  for (const bool existenceOnly : {true, false}) {
    PnDataRecord* constants = nullptr;
    ASSERT_TRUE(catalog->expandPartTable(table, constants, existenceOnly)) << existenceOnly;
    // The pointer is the table's own record and not a copy: the caller must not delete it or use
    // it after the table is gone.
    ASSERT_EQ(constants, &table.getAuxRecord());
    ASSERT_EQ(constants->fields().size(), static_cast<std::size_t>(table.getConstantColumnCount()));
    bool engineFound = false;
    for (const PnDataField* field : constants->fields())
      engineFound = engineFound || (field->getHeader() != nullptr && field->getHeader()->getCode() == L"GEOMETRY_ENGINE");
    EXPECT_TRUE(engineFound);
  }
}

TEST_F(PnCatalogFamilies, SharedDefinitionFieldsAreDeepCopies) {
  PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  PnDataField* material = definitions->findDefinition(300);
  ASSERT_NE(material, nullptr);
  // The definitions are a shared instance that outlives this test, so the flag is remembered and
  // put back right after the call, before any assertion that could end the test early.
  const bool wasShared = material->getHeader()->isShared();
  material->getHeader()->setShared(true);
  PnDataRecord record;
  EXPECT_TRUE(catalog->getSharedDefinitionFields(record));
  material->getHeader()->setShared(wasShared);
  PnDataField* copy = nullptr;
  ASSERT_TRUE(record.findFieldByType(300, copy));
  // A header of its own is what makes the copy deep. With a common header, restoring the flag
  // above would also have changed the field in the record.
  EXPECT_NE(copy->getHeader(), material->getHeader());
  EXPECT_TRUE(copy->getHeader()->isShared());
  for (const PnDataField* field : record.fields()) EXPECT_TRUE(field->getHeader()->isShared());
}

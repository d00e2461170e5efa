// Catalog regeneration: collected files, summary lines, report, backup, shared property lists, cancelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "catalog/PnCatalogWriteFixture.h"
#include "catalog/tools/PnuCatalogMaintenance.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "frame/PnResourceModule.h"
#include "win/ScratchFolder.h"
#include "win/WinFile.h"
#include "win/WinTextFile.h"

using namespace catalogtest;
namespace fs = std::filesystem;

namespace {

// The fixture's catalog is built with this id. At 36 characters it sets the length that a later
// test cuts out of the catalog's text to make a catalog without id.
constexpr char kId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// The text with `what` placed before the first `marker` (built anew: an insertion into a
// string of its own size trips a false warning of the optimizer).
std::string insertedBefore(const std::string& text, const std::string& marker, const std::string& what) {
  // The marker has to be in the text: without it find gives npos, and the second substr then
  // throws std::out_of_range instead of returning an unchanged text.
  const std::size_t at = text.find(marker);
  return text.substr(0, at) + what + text.substr(at);
}

// A pipe table with extra columns placed before its end.
std::string tableWith(const std::string& name, const std::string& id, const std::string& extra) {
  return insertedBefore(pipeTable(name, id, {300}), "</pXMLTable>", extra);
}
// The value goes into the XML unescaped, so callers pass plain text without markup characters. The
// context is the one that sharedMaterials() selects on.
std::string material(const std::string& value) {
  return "<ColumnConst desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" visible=\"1\" context=\"Material_Type\" "
         "index=\"0\">" + value + "</ColumnConst>\n";
}

// A string constant of the context, with its unit.
std::string constant(const std::string& code, const std::string& context, const std::string& unit,
                     const std::string& value) {
  // The code serves as both desc and name, so a test can look for the same text in the catalog's
  // parameter list.
  return "<ColumnConst desc=\"" + code + "\" dataType=\"string\" unit=\"" + unit + "\" name=\"" + code +
         "\" visible=\"0\" context=\"" + context + "\" index=\"0\">" + value + "</ColumnConst>\n";
}

// Both callbacks are plain functions, so their state lives in these globals. They outlive a single
// test, and SetUp sets them back.
int cancelAfter = -1;
int handled = 0;
// A negative limit means no cancelling, since the comparison with handled alone would already be
// true at the start (0 >= -1). With a limit of 1 the answer turns true after the first counted
// progress call.
bool cancelAt(void*) { return handled >= cancelAfter && cancelAfter >= 0; }
void countProgress(int phase, int, void*, const EvRmCString&) {
  // Calls of other phases are left out, so cancelAfter is measured in phase 1 steps alone.
  if (phase == 1) ++handled;
}

// Each test starts from a catalog with one old entry, writes part tables into sub folders of the
// scratch folder, runs a pass and then compares what is on disk (catalog, backup, summary, shared
// lists) and what was printed. The helpers read the files anew at each call, so they show the
// state after the latest pass.
class PnuCatalogRegeneration : public CatalogWriteFixture {
protected:
  void SetUp() override {
    CatalogWriteFixture::SetUp();
    // No table file is written for OLD-1. A completed pass therefore has to drop this entry from
    // the catalog, while the backup still has to show it.
    catalog = currentCatalogWith(schemaCatalog(
        kId, pipeRules(), "  <Chapter name=\"Old\">Old<Desc>Old</Desc>" + partEntry("Old", "OLD-1", pipeAttributes("A"), "Old.xml") +
                              "  </Chapter>\n"));
    // Materials are kept in shared lists in these tests.
    PnDataField* definition = PnNetworkCatDef::instance()->findDefinition(PnContextId::eMaterialType);
    ASSERT_NE(definition, nullptr);
    // The definition is reached through a global instance, so the changed flag would carry over
    // into later tests of the same process. The value found here is put back in TearDown.
    m_materialWasShared = definition->getHeader()->isShared();
    definition->getHeader()->setShared(true);
    cancelAfter = -1;
    handled = 0;
  }
  void TearDown() override {
    PnNetworkCatDef::instance()->findDefinition(PnContextId::eMaterialType)->getHeader()->setShared(m_materialWasShared);
    CatalogWriteFixture::TearDown();
  }

  // The path is relative to the scratch folder and uses forward slashes. Parent folders are made
  // first, and ones that already exist are no error, so several tables can go into one folder.
  void table(const std::string& path, const std::string& text) {
    fs::create_directories((folder.path() / path).parent_path());
    folder.writeText(path, text);
  }
  // Runs the pass over the pipe domain with both callbacks attached. Cancelling stays off unless
  // the test has set cancelAfter beforehand.
  bool regenerate() { return catalog->regenerateDomainCatalog(PnDomain::ePipe, &countProgress, &cancelAt, nullptr); }
  // Ends in a slash because callers append file names directly, and because the printed report is
  // compared with this exact spelling.
  std::wstring base() const { return folder.wide() + L"/"; }
  std::vector<std::wstring> summary() const {
    std::vector<std::wstring> lines;
    // The result of the read is not checked here; a summary that could not be read shows up as a
    // mismatch with the expected lines.
    WinTextFile::readLines(base() + L"Validate\\Catalog_Regen_Summary.txt", lines);
    return lines;
  }
  // Builds an expected summary line from a leading text, the table's path relative to the catalog
  // folder with backslashes, and an optional closing text. A second id of 0 means no closing text:
  // line(1115, ...) is an added table, line(1038, ..., 1046) a refused one with its reason.
  static std::wstring line(int first, const std::wstring& relative, int second = 0) {
    return loadModuleString(first) + relative + (second != 0 ? loadModuleString(second) : EvRmCString());
  }
  // Closes the summary of a pass that ran to its end; a cancelled pass lacks it.
  std::wstring lastLine() const { return loadModuleString(1126) + base() + L"pipes.xml"; }
  ComXmlDocument saved() const {
    ComXmlDocument document;
    document.load(pipes());
    return document;
  }
  // Gives an empty result both when the lists file cannot be loaded and when it has no material
  // items. A test that needs to tell these apart also checks that the file exists.
  std::vector<std::wstring> sharedMaterials() const {
    ComXmlDocument lists;
    std::vector<std::wstring> out;
    if (!lists.load(folder.wide("PnSharedPropertyLists.xml"))) return out;
    for (const ComXmlNode& item : lists.selectNodes(L"//ColumnConstList[@context='Material_Type']/Item"))
      out.push_back(item.text());
    return out;
  }

  PnPartCatalog* catalog = nullptr;

private:
  bool m_materialWasShared = false;
};

}  // namespace

TEST_F(PnuCatalogRegeneration, TablesOfTheSubFoldersBecomeTheCatalogsEntries) {
  // Chapter A gets its description before the pass, so that there is something to carry over when
  // the chapter is made again from the folder of that name.
  folder.writeText("pipes.xml", insertedBefore(text("pipes.xml"), "</pXML>",
                                              "  <Chapter name=\"A\">A<Desc>Chapter A described</Desc></Chapter>\n"));
  // This table lies directly in the catalog folder and is not collected: the summary names just
  // the two tables below A, and the catalog ends up with two parts.
  table("Top.xml", pipeTable("Top", "T-1", {300}));
  table("A/One.xml", pipeTable("One", "P-1", {300}));
  table("A/B/Two.xml", pipeTable("Two", "P-2", {450}));
  // Drops what the set-up printed, because the report is compared as a whole below.
  printed.clear();
  ASSERT_TRUE(regenerate());
  // A folder's own tables come before those of its sub folders, so One precedes B\Two.
  EXPECT_EQ(summary(), (std::vector<std::wstring>{line(1115, L"A\\One.xml"), line(1115, L"A\\B\\Two.xml"), lastLine()}));
  const ComXmlDocument document = saved();
  EXPECT_EQ(document.selectNodes(L"//Part").length(), 2);
  EXPECT_EQ(document.selectNodes(L"//Chapter[@name='Old']").length(), 0);
  // Chapters follow the folders: A/B/Two.xml becomes a part in chapter B inside chapter A.
  EXPECT_EQ(document.selectSingleNode(L"/pXML/Chapter[@name='A']/Chapter[@name='B']/Part").getAttribute(L"id"), L"P-2");
  EXPECT_EQ(document.selectSingleNode(L"//Part[@id='P-1']/TableRef/URL").getAttribute(L"xlink:href"), L"A\\One.xml");
  // A chapter made again keeps the description the catalog gave it.
  EXPECT_EQ(document.selectSingleNode(L"//Chapter[@name='A']/Desc").text(), L"Chapter A described");
  EXPECT_EQ(allPrinted(), loadModuleString(1224) + L"Test catalog" + EvRmCString::format(loadModuleString(1214), 2) +
                              L"\n" + loadModuleString(1221) + base() + L"Validate\n");
  // The backup holds the catalog as it was.
  ComXmlDocument backup;
  ASSERT_TRUE(backup.load(folder.wide("pipes.bak")));
  EXPECT_EQ(backup.selectNodes(L"//Part[@id='OLD-1']").length(), 1);
  // The regenerated catalog is searched afresh.
  PnDataQuery query;
  // The count of two also shows that the old entry no longer turns up in a query.
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList found;
  ASSERT_TRUE(catalog->runQuery(&query, &found));
  EXPECT_EQ(found.getCount(), 2);
}

// Finding no table counts as success. The old entry goes, and so do the domain and material lists
// derived from entries; the report then gives a count of 0.
TEST_F(PnuCatalogRegeneration, WithoutTablesTheCatalogIsEmptiedAndTheSummaryHasItsLastLine) {
  printed.clear();
  ASSERT_TRUE(regenerate());
  EXPECT_EQ(summary(), (std::vector<std::wstring>{lastLine()}));
  const ComXmlDocument document = saved();
  EXPECT_EQ(document.selectNodes(L"//Chapter").length(), 0);
  EXPECT_EQ(document.selectNodes(L"//Part").length(), 0);
  EXPECT_EQ(document.selectNodes(L"//DomainHierarchy/Domain").length(), 0);
  EXPECT_EQ(document.selectNodes(L"//MaterialString").length(), 0);
  EXPECT_NE(allPrinted().find(EvRmCString::format(loadModuleString(1214), 0)), std::wstring::npos);
}

// The digits in the file names fix the order of the walk. 1Good takes the id G-1 first, which
// makes 3Twin the duplicate.
TEST_F(PnuCatalogRegeneration, ProblemFilesGetTheirLinesAndTheFailedOnesAreListed) {
  table("A/1Good.xml", pipeTable("Good", "G-1", {300}));
  table("A/2Structure.xml", [] {
    std::string text = pipeTable("Struct", "S-1", {300});
    // The 13 characters are the whole marker, both angle brackets included. The table stays well
    // formed but belongs to another domain than the one being regenerated.
    text.replace(text.find(">Pipe_Domain<"), 13, ">Structure_Domain<");
    return text;
  }());
  table("A/3Twin.xml", pipeTable("Twin", "G-1", {450}));
  table("A/4NoView.xml", "<pXMLTable><ColumnConst/></pXMLTable>");
  // The range list has a Min item and nothing else. The table around it is otherwise a normal one,
  // so the refusal comes from this column.
  table("A/5BadRange.xml",
        tableWith("Range", "R-1",
                  "<ColumnRangeList desc=\"\" dataType=\"string\" unit=\"\" name=\"X\" context=\"WallThickness\" index=\"0\">"
                  "<Item rangeVal=\"Min\">a</Item></ColumnRangeList>\n"));
  table("A/6NoDesc.xml", [] {
    std::string text = pipeTable("NoDesc", "N-1", {300});
    // 26 is the length of the whole attribute, context="Catalog_PartDesc". Giving that column
    // another context leaves the table without a part description.
    text.replace(text.find("context=\"Catalog_PartDesc\""), 26, "context=\"DataVersion\"");
    return text;
  }());
  printed.clear();
  ASSERT_TRUE(regenerate());
  // The duplicate has a leading text of its own (1151), apart from the one for refused tables
  // (1038).
  EXPECT_EQ(summary(), (std::vector<std::wstring>{line(1115, L"A\\1Good.xml"), line(1038, L"A\\2Structure.xml", 1046),
                                                  line(1151, L"A\\3Twin.xml", 1128), line(1038, L"A\\4NoView.xml", 1127),
                                                  line(1038, L"A\\5BadRange.xml", 1083),
                                                  line(1038, L"A\\6NoDesc.xml", 1083), lastLine()}));
  // One table was added and four were refused. The refused ones are listed by file name without
  // extension, and the twin is not among them.
  EXPECT_EQ(allPrinted(), loadModuleString(1224) + L"Test catalog" + EvRmCString::format(loadModuleString(1213), 1) +
                              loadModuleString(1220) + L"  2Structure\n  4NoView\n  5BadRange\n  6NoDesc\n" +
                              loadModuleString(1221) + base() + L"Validate\n");
  // The failed addition left no half entry behind.
  const ComXmlDocument document = saved();
  EXPECT_EQ(document.selectNodes(L"//Part").length(), 1);
  EXPECT_EQ(document.selectNodes(L"//Chapter").length(), 1);

  // A duplicate alone still gives the report of problems, without a list.
  fs::remove_all(folder.path() / "A");
  table("A/1Good.xml", pipeTable("Good", "G-1", {300}));
  table("A/3Twin.xml", pipeTable("Twin", "G-1", {450}));
  printed.clear();
  ASSERT_TRUE(regenerate());
  EXPECT_EQ(allPrinted(), loadModuleString(1224) + L"Test catalog" + EvRmCString::format(loadModuleString(1213), 1) +
                              loadModuleString(1221) + base() + L"Validate\n");
}

TEST_F(PnuCatalogRegeneration, AtMostTenFailedTitlesAreListed) {
  const std::wstring more = L"  " + loadModuleString(1234);
  // These counts sit on both sides of the limit. Nine failures give nine titles without the
  // closing line; ten and eleven each give ten titles with it.
  for (int failed : {9, 10, 11}) {
    fs::remove_all(folder.path() / "F");
    // Numbering from 10 keeps the names at two digits, Bad10 to Bad20 at most. An empty root
    // element is enough to have the table refused.
    for (int i = 0; i < failed; ++i) table("F/Bad" + std::to_string(10 + i) + ".xml", "<pXMLTable/>");
    printed.clear();
    ASSERT_TRUE(regenerate());
    const std::wstring report = allPrinted();
    int titles = 0;
    // The two leading spaces match the indent of a title in the list. Searching on from at + 1
    // moves past the hit just counted.
    for (std::size_t at = report.find(L"  Bad"); at != std::wstring::npos; at = report.find(L"  Bad", at + 1)) ++titles;
    EXPECT_EQ(titles, std::min(failed, 10)) << failed;
    EXPECT_EQ(report.find(more) != std::wstring::npos, failed >= 10) << failed;
  }
}

TEST_F(PnuCatalogRegeneration, SharedValuesAreMergedOnceAndBasicColumnsMakeNoList) {
  // The tables bring Concrete, Concrete, PVC and Concrete in that order, so three of the four
  // share a value that may appear once in the list.
  for (const char* n : {"0", "1", "2", "3"})
    table(std::string("M/T") + n + ".xml",
          tableWith(std::string("T") + n, std::string("M-") + n, material(n[0] == '2' ? "PVC" : "Concrete")));
  ASSERT_TRUE(regenerate());
  EXPECT_EQ(sharedMaterials(), (std::vector<std::wstring>{L"Concrete", L"PVC"}));

  // A table holding the shared property only as a row column regenerates all the same.
  fs::remove_all(folder.path() / "M");
  // The lists file of the first pass has to go, or its Concrete and PVC would still be there for
  // the second check.
  fs::remove(folder.path() / "PnSharedPropertyLists.xml");
  // The column is placed before the table's first constant and has two rows, one for each of the
  // two sizes 300 and 450.
  const std::string rows = insertedBefore(
      pipeTable("Rows", "B-1", {300, 450}), "  <ColumnConst ",
      "<Column desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" context=\"Material_Type\" index=\"0\">"
      "<Row>Clay</Row><Row>Steel</Row></Column>\n");
  table("M/Rows.xml", rows);
  EXPECT_TRUE(regenerate());
  EXPECT_EQ(saved().selectNodes(L"//Part").length(), 1);
  // The file is made again although no value was merged. Without this check the empty result below
  // could also mean a missing file.
  EXPECT_TRUE(fs::exists(folder.path() / "PnSharedPropertyLists.xml"));
  EXPECT_TRUE(sharedMaterials().empty());
}

TEST_F(PnuCatalogRegeneration, TablesSharingSchemaValuesListEachOnceInTheirOrder) {
  // Four tables over two chapters, two subtypes and three materials; units in "cm" twice,
  // in "in" (a UnitsEnum of the catalog) once.
  struct Case {
    const char* path;
    const char* subtype;
    const char* material;
    const char* unit;
  };
  // The array order differs from the walk on purpose. The files are written as T0, T1, T2, T3 but
  // read folder by folder as T0, T2, T1, T3, and the expectations below follow the second order.
  const Case cases[] = {{"A/T0.xml", "Kind A", "PVC", "cm"},
                        {"B/T1.xml", "Kind B", "Clay", "in"},
                        {"A/T2.xml", "Kind A", "PVC", "cm"},
                        {"B/T3.xml", "Kind B", "Steel", ""}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    // Each table gets one constant with a code of its own, Extra0 to Extra3. These codes reveal
    // the order in which the tables were handled.
    table(c.path, tableWith("T" + id, "S-" + id,
                            material(c.material) + constant("PSTyp", "Catalog_SubType", "", c.subtype) +
                                constant("Extra" + id, "Unknown_Context", c.unit, "x")));
  }
  ASSERT_TRUE(regenerate());
  const ComXmlDocument document = saved();
  ASSERT_EQ(document.selectNodes(L"//Part").length(), 4);
  // Collects the texts in document order, so the comparisons below check order as well as content.
  auto texts = [&](const wchar_t* pattern) {
    std::vector<std::wstring> out;
    for (const ComXmlNode& node : document.selectNodes(pattern)) out.push_back(node.text());
    return out;
  };
  using Texts = std::vector<std::wstring>;
  EXPECT_EQ(texts(L"//DomainHierarchy/Domain/DomainEnum"), Texts{L"Pipe_Domain"});
  EXPECT_EQ(texts(L"//DomainHierarchy/Domain/Type/TypeEnum"), Texts{L"Pipe"});
  EXPECT_EQ(texts(L"//DomainHierarchy/Domain/Type/SubType/SubTypeString"), (Texts{L"Kind A", L"Kind B"}));
  EXPECT_EQ(texts(L"//SubTypeSet/SubTypeString"), (Texts{L"Kind A", L"Kind B"}));
  // PVC comes from both tables of A and is listed once; Clay and Steel follow from B.
  EXPECT_EQ(texts(L"//MaterialString"), (Texts{L"PVC", L"Clay", L"Steel"}));
  // The repeated cm gives one entry, and the empty unit of T3 gives none. The unit in goes to the
  // UnitsEnum entries instead of the free strings.
  EXPECT_EQ(texts(L"//UnitsSet/UnitsString"), (Texts{L"mm", L"cm"}));
  EXPECT_EQ(texts(L"//UnitsSet/UnitsEnum"), Texts{L"in"});
  // Every code once, in the order the tables first bring them (the walk takes A's tables first).
  const Texts codes = texts(L"//ParameterString");
  // adjacent_find sees equal neighbours only, so duplicates are sought in a sorted copy. The
  // original keeps its order for the position checks.
  std::vector<std::wstring> sorted = codes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // A code that is not found gets the position codes.size(). The chain Extra0 < Extra2 < Extra1 <
  // Extra3 < size therefore also proves that all four are present.
  const auto at = [&](const wchar_t* code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
  EXPECT_LT(at(L"Extra0"), at(L"Extra2"));
  EXPECT_LT(at(L"Extra2"), at(L"Extra1"));
  EXPECT_LT(at(L"Extra1"), at(L"Extra3"));
  EXPECT_LT(at(L"Extra3"), static_cast<std::ptrdiff_t>(codes.size()));
  // T0 already brings PSTyp, so it has to stand before the code that the second table adds.
  EXPECT_LT(at(L"PSTyp"), at(L"Extra2"));
}

TEST_F(PnuCatalogRegeneration, AnotherFoldersCatalogMergesIntoThatFoldersOwnLists) {
  // The domain's folder has lists of its own, which a pass over another folder leaves alone.
  folder.writeText("PnSharedPropertyLists.xml",
                   tableWith("Lists", "L-0", material("Domain folder value")));
  // Kept as text to show at the end that the pass left this file unchanged to the character.
  const std::string domainLists = text("PnSharedPropertyLists.xml");
  table("Other/pipes.xml", text("pipes.xml"));
  table("Other/PnSharedPropertyLists.xml", text("PnPartTemplate_RelCat.xml"));
  // The other folder's lists start with one value, so the result can show that merging appends to
  // a list instead of replacing it.
  folder.writeText("Other/PnSharedPropertyLists.xml",
                   insertedBefore(text("Other/PnSharedPropertyLists.xml"), "</pXMLTable>",
                                  "<ColumnConstList desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" "
                                  "context=\"Material_Type\" index=\"0\"><Item>Existing</Item></ColumnConstList>\n"));
  table("Other/M/A.xml", tableWith("A", "A-1", material("Concrete")));
  // The folder is passed explicitly here instead of following from the domain, and the pass runs
  // without progress or cancel callbacks.
  ASSERT_TRUE(catalog->regenerateCatalog(L"pipes.xml", base() + L"Other/", nullptr, nullptr, nullptr));
  ComXmlDocument merged;
  ASSERT_TRUE(merged.load(folder.wide("Other/PnSharedPropertyLists.xml")));
  std::vector<std::wstring> values;
  for (const ComXmlNode& item : merged.selectNodes(L"//ColumnConstList[@context='Material_Type']/Item"))
    values.push_back(item.text());
  EXPECT_EQ(values, (std::vector<std::wstring>{L"Existing", L"Concrete"}));
  EXPECT_EQ(text("PnSharedPropertyLists.xml"), domainLists);
}

// Cancelling is no failure: the pass returns true. The backup, the summary line and the shared
// value of the table already handled remain, but the catalog is not rewritten and no report is
// printed.
TEST_F(PnuCatalogRegeneration, ACancelledPassKeepsTheCatalogAndWritesTheListsMergedSoFar) {
  table("M/A.xml", tableWith("A", "A-1", material("Concrete")));
  table("M/B.xml", tableWith("B", "B-1", material("PVC")));
  const std::string before = text("pipes.xml");
  // Lets M/A.xml through and stops the pass before M/B.xml, which is why PVC is missing from the
  // lists and B from the summary.
  cancelAfter = 1;
  printed.clear();
  ASSERT_TRUE(regenerate());
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_TRUE(fs::exists(folder.path() / "pipes.bak"));
  EXPECT_EQ(summary(), (std::vector<std::wstring>{line(1115, L"M\\A.xml")}));
  EXPECT_EQ(sharedMaterials(), (std::vector<std::wstring>{L"Concrete"}));
  EXPECT_TRUE(printed.empty());
}

TEST_F(PnuCatalogRegeneration, MissingNamesAndUnreadableCatalogsFailWithoutChanges) {
  EXPECT_FALSE(catalog->regenerateCatalog(L"", base(), nullptr, nullptr, nullptr));
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
  EXPECT_FALSE(catalog->regenerateCatalog(L"pipes.xml", L"", nullptr, nullptr, nullptr));
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
  EXPECT_FALSE(catalog->regenerateDomainCatalog(9, nullptr, nullptr, nullptr));
  EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
  // The three calls above are turned down before anything is written, so not even the folder for
  // the summary exists.
  EXPECT_FALSE(fs::exists(folder.path() / "Validate"));

  // A catalog without id: the pass fails after its backup, the catalog stays as it was.
  std::string noId = text("pipes.xml");
  // Takes out the whole attribute: 5 characters up to the opening quote, 36 of the id and the
  // closing quote make 42.
  noId.replace(noId.find(" id=\""), 42, "");
  folder.writeText("pipes.xml", noId);
  printed.clear();
  EXPECT_FALSE(regenerate());
  EXPECT_EQ(text("pipes.xml"), noId);
  EXPECT_TRUE(fs::exists(folder.path() / "pipes.bak"));
  EXPECT_EQ(allPrinted(), loadModuleString(1228) + L"\n\n" + base());
}

TEST_F(PnuCatalogRegeneration, ABackupThatCannotBePutInPlaceFailsThePassBeforeTheCatalogChanges) {
  table("M/A.xml", tableWith("A", "A-1", material("Concrete")));
  const std::string before = text("pipes.xml");
  // Each stage of writing the backup is made to fail in turn. Whichever one it is, the outcome has
  // to be the same: catalog untouched, no backup, no lists file and the failure message.
  for (WinWriteStage failing : {WinWriteStage::eWrite, WinWriteStage::eSync, WinWriteStage::eRename}) {
    winSetWriteFailureHook([failing](WinWriteStage stage, std::wstring_view path) {
      // Limits the failure to the backup file, so writes to other files still succeed and cannot
      // be the cause of the result.
      return stage == failing && path.ends_with(L"pipes.bak");
    });
    printed.clear();
    EXPECT_FALSE(regenerate()) << static_cast<int>(failing);
    // The hook is cleared before the checks, so that a failing ASSERT further down cannot leave it
    // set for later tests.
    winSetWriteFailureHook({});
    EXPECT_EQ(text("pipes.xml"), before) << static_cast<int>(failing);
    EXPECT_FALSE(fs::exists(folder.path() / "pipes.bak")) << static_cast<int>(failing);
    // The lists file is missing too, which shows that the backup has to be in place before merged
    // values are written.
    EXPECT_FALSE(fs::exists(folder.path() / "PnSharedPropertyLists.xml")) << static_cast<int>(failing);
    EXPECT_EQ(allPrinted(), loadModuleString(1228) + L"\n\n" + base());
    std::vector<std::wstring> left;
    ASSERT_TRUE(winListFolder(folder.wide(), L"*.~*", WinListKind::eFiles, left));
    EXPECT_TRUE(left.empty()) << "no temporary left";
  }
  // With the hook gone the same folder regenerates normally. The backup still has OLD-1, so the
  // failed passes did not alter what it is taken from.
  ASSERT_TRUE(regenerate());
  ComXmlDocument backup;
  ASSERT_TRUE(backup.load(folder.wide("pipes.bak")));
  EXPECT_EQ(backup.selectNodes(L"//Part[@id='OLD-1']").length(), 1) << "the catalog as it was before the pass";
  EXPECT_EQ(saved().selectNodes(L"//Part[@id='A-1']").length(), 1);
}

TEST_F(PnuCatalogRegeneration, ATableLinkedFromOutsideTheCatalogFolderIsNotAdded) {
  ScratchFolder outside;
  outside.writeText("Far.xml", pipeTable("Far", "F-9", {300}));
  table("L/A.xml", pipeTable("Near", "N-1", {300}));
  // The link is named to fall between A.xml and C.xml. The line for C.xml then shows that the pass
  // goes on after refusing the linked table.
  fs::create_symlink(outside.path() / "Far.xml", folder.path() / "L" / "B.xml");
  table("L/C.xml", pipeTable("Next", "N-2", {300}));
  ASSERT_TRUE(regenerate());
  EXPECT_EQ(summary(), (std::vector<std::wstring>{line(1115, L"L\\A.xml"), line(1038, L"L\\B.xml", 1083),
                                                  line(1115, L"L\\C.xml"), lastLine()}));
}

TEST_F(PnuCatalogRegeneration, TheFileWalkCollectsTheSubFoldersTablesInOrder) {
  // The walk goes by place and file name, so a minimal content will do. Top.xml lies in the folder
  // itself and is expected to be left out.
  table("Top.xml", "<x/>");
  table("b/Z.xml", "<x/>");
  table("b/deep/Y.xml", "<x/>");
  // The upper-case extension has to be recognised as well, while note.txt is passed over.
  table("A/X.XML", "<x/>");
  table("b/note.txt", "x");
  PnDataPartsList list;
  ASSERT_TRUE(PnuCatalogMaintenance::collectTableFiles(base(), list, false));
  std::vector<std::wstring> titles;
  for (int i = 0; i < list.getCount(); ++i) titles.push_back(list.getAt(i)->getName());
  // A comes before b, and in b the folder's own Z comes before Y from the deeper folder.
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"X", L"Z", L"Y"}));
  EXPECT_EQ(list.getAt(0)->getTableUrl(), base() + L"A/X.XML");
  // Starts as true so that the false expected below must have been written by the call.
  bool anyLinks = true;
  PnDataPartsList again;
  ASSERT_TRUE(PnuCatalogMaintenance::collectTableFiles(base(), again, false, &anyLinks));
  EXPECT_FALSE(anyLinks);
  fs::create_symlink(folder.path() / "b" / "Z.xml", folder.path() / "A" / "W.xml");
  // The list is filled a second time here, but just the flag matters. The link leads to a file
  // inside the same folder, and it is reported all the same.
  ASSERT_TRUE(PnuCatalogMaintenance::collectTableFiles(base(), again, false, &anyLinks));
  EXPECT_TRUE(anyLinks);
}

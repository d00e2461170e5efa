// The diagnostic files of table expansions: which are written, where, their lines, and names that could leave the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataQuery.h"
#include "catalog/tools/PnuExpansionDump.h"
#include "catalog/tools/PnuLookupTestSupport.h"
#include "frame/PnResourceModule.h"
#include "win/WinFile.h"

namespace {

using lookuptest::kPid;
using lookuptest::kWidth;
using lookuptest::TableBuilder;
using std::set;
using std::string;

// Expands small tables with lookupSize and checks the text files that PnuExpansionDump writes on
// the way. partTable fills the raw table, the handler expands it into the result, and written()
// lists what has appeared in the scratch folder. In the mode set here the expanded table is
// written even with dumps disabled, while the files of the earlier stages need the switch. Other
// tests call the dump functions directly with records and tables of their own. The switch, the
// dump folder and the write hook outlive a fixture, so TearDown resets them.
constexpr int kDumpMode = -1;
// written() leaves these names out; a further catalog file in the folder would be taken for a dump
// unless it is added here.
const char* const kCatalogFiles[] = {"pipes.xml", "structures.xml"};

std::string utf8(const std::wstring& text) { return winToUtf8(text); }

// The scratch folder is the current catalog's folder; dumps are off unless a test enables
// them, and the dump settings are put back afterwards.
class ExpansionDumpTest : public catalogtest::CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    catalogtest::definitionsFromDictionary();
    useScratchContent();
    useDrawing(catalogtest::kStructureId, catalogtest::kPipeId);
    // Built first, as the catalog that owns a table handler is.
    testCatalog();
    handler.setTableExpandMode(kDumpMode);
  }
  void TearDown() override {
    PnuExpansionDump::setDumpEnabled(false);
    PnuExpansionDump::setDumpFolder(EvRmCString());
    // An empty hook lets writes through again; one left in place would make the writes of later
    // tests fail.
    winSetWriteFailureHook({});
    CatalogFileFixture::TearDown();
  }

  // The names in the folder other than the catalog files.
  set<string> written() const {
    // A set, because the order in which a directory is iterated is unspecified.
    set<string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) names.insert(entry.path().filename());
    for (const char* file : kCatalogFiles) names.erase(file);
    return names;
  }
  // Two rows and two widths expand to four sizes. A null name leaves the part name column out
  // altogether, which is not the same as an empty name.
  void partTable(const wchar_t* partName) {
    TableBuilder build(table);
    build.rows({{kPid, L"PID"}}, {{1}, {2}}).list(kWidth, L"PIW", {10, 20});
    if (partName != nullptr) build.constantText(PnContextId::eCatalogPartName, L"PrtNm", partName);
  }

  PnuCatalogXmlPart handler;
  PnDataRawTable table;
  PnDataQuery query;
  PnDataExpandedTable result;
};

TEST_F(ExpansionDumpTest, WithDumpsDisabledOnlyTheExpandedTableIsWrittenIntoTheCatalogFolder) {
  partTable(L"Pipe A");
  ASSERT_TRUE(handler.lookupSize(query, table, result, false));
  EXPECT_EQ(written(), (set<string>{"TestExpTbl_Pipe A_ExpandedTable.txt"}));
  const string text = folder.readText("TestExpTbl_Pipe A_ExpandedTable.txt");
  // One source text per column: the row id and PID share 1025, the list column PIW has 1029, the
  // constant PrtNm 1028 and the added CSP 1137.
  const string sources = utf8(loadModuleString(1025) + L";" + loadModuleString(1025) + L";" + loadModuleString(1029) +
                              L";" + loadModuleString(1028) + L";" + loadModuleString(1137) + L";");
  // The first line has text only for the fifth column, hence the four empty cells. Rows change
  // fastest: r0 and r1 with width 10, then both again with 20. Each cell, the last one too, ends
  // with a semicolon, and numbers have six decimals where the record dumps have two.
  EXPECT_EQ(text, ";;;;" + utf8(loadModuleString(1033)) +
                      ";\nBTRowID;PID;PIW;PrtNm;CSP;\n" + sources +
                      "\nr0;1.000000;10.000000;Pipe A;" + utf8(loadModuleString(PnDataField::kFalseTextId)) +
                      ";\nr1;2.000000;10.000000;Pipe A;" + utf8(loadModuleString(PnDataField::kFalseTextId)) +
                      ";\nr0;1.000000;20.000000;Pipe A;" + utf8(loadModuleString(PnDataField::kFalseTextId)) +
                      ";\nr1;2.000000;20.000000;Pipe A;" + utf8(loadModuleString(PnDataField::kFalseTextId)) + ";\n");
}

TEST_F(ExpansionDumpTest, WithDumpsEnabledEveryStageIsWrittenAndAMissingPartNameIsNoName) {
  partTable(nullptr);
  PnuExpansionDump::setDumpEnabled(true);
  // Keeps only width 20, so two of the four sizes remain and the last record is number 2.
  query.addSearchField(kWidth, 0, 20.0, L"");
  ASSERT_TRUE(handler.lookupSize(query, table, result, false));
  EXPECT_EQ(written(), (set<string>{"TestExpTbl_EarlyParamSet.txt", "TestExpTbl_CurRecursiveRecord_ConstList_Level0.txt",
                                    "TestExpTbl_NoName_LastRecordOf2.txt", "TestExpTbl_NoName_SampleRecord.txt",
                                    "TestExpTbl_NoName_ExpandedTable.txt"}));
  // Code and value of each field, each followed by four blanks.
  EXPECT_EQ(folder.readText("TestExpTbl_EarlyParamSet.txt"), "PIW    20.00    \n");
  // The last match is row r1 with PID 2. The list field comes before the row's fields here, unlike
  // in the expanded table.
  EXPECT_EQ(folder.readText("TestExpTbl_NoName_LastRecordOf2.txt"),
            "PIW    20.00    \nBTRowID    r1    \nPID    2.00    \nCSP    " +
                utf8(loadModuleString(PnDataField::kFalseTextId)) + "    \n");
  // The sample is the table's current size record: row 0 and the list's first item.
  EXPECT_EQ(folder.readText("TestExpTbl_NoName_SampleRecord.txt"), "BTRowID    r0    \nPID    1.00    \nPIW    10.00    \n");
}

TEST_F(ExpansionDumpTest, ARecordDumpWritesTheSelectedItemsOfEveryField) {
  PnuExpansionDump::setDumpEnabled(true);
  PnuExpansionDump::setDumpFolder(folder.wide());
  PnDataRecord record;
  PnuExpansionDump::dumpRecordToFile(record, L"empty.txt", {}, true);
  // An empty record still produces a file. Its existence is checked first so that the empty text
  // below is known to come from a real file.
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "empty.txt"));
  EXPECT_EQ(folder.readText("empty.txt"), "");

  record.appendField(catalogtest::doubleField(kPid, L"PID", 1.5, PnDataSource::eBasicTable));
  record.getFieldAt(0)->getHeader()->setUnits(L"mm");
  record.getFieldAt(0)->getHeader()->setDescription(L"Inner");
  record.appendField(catalogtest::textField(PnContextId::eCatalogPartName, L"PrtNm", L"Clay"));
  record.getFieldAt(1)->getHeader()->setVisible(false);
  PnuExpansionDump::DumpOptions units;
  // Code and value are switched off to leave the units alone on each line.
  units.code = false;
  units.value = false;
  units.units = true;
  units.indent = L"|";
  PnuExpansionDump::dumpRecordToFile(record, L"units.txt", units, true);
  // The indent text follows each item instead of leading it, and a field without units prints
  // "(none)".
  EXPECT_EQ(folder.readText("units.txt"), "(mm)|\n(none)|\n");

  PnuExpansionDump::DumpOptions all;
  // Prints every item without the single switches: units is not set here, yet "(mm)" is expected.
  all.all = true;
  all.indent = L"|";
  PnuExpansionDump::dumpRecordToFile(record, L"all.txt", all, true);
  const string pid = "PID|(Inner)|(mm)|" + utf8(record.getFieldAt(0)->getHeader()->getContextName()) + "|  (0)|" +
                     utf8(PnNetworkPartEnumMapMgr::getDataTypeName(PnDataType::eDouble)) + "|" +
                     utf8(PnNetworkPartEnumMapMgr::getUsageName(0)) + "|BasicTable|Visible|  (HC=1)|1.50|\n";
  // Only the first line is compared in full; for the second field the check below covers the part
  // from its data source on.
  EXPECT_EQ(folder.readText("all.txt").substr(0, pid.size()), pid);
  EXPECT_NE(folder.readText("all.txt").find("|Const|Not Visible|  (HC=1)|Clay|\n"), string::npos);

  // Disabled: nothing.
  PnuExpansionDump::setDumpEnabled(false);
  PnuExpansionDump::dumpRecordToFile(record, L"off.txt", {}, true);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "off.txt"));
}

TEST_F(ExpansionDumpTest, TheTableDumpNamesEveryDataSourceAndCutsRowsToTheFirstRecord) {
  PnDataExpandedTable sizes;
  auto* first = new PnDataRecord;
  // Values 0 to 7, and 9 as one beyond them. The expected texts show that 9 gets the same one as
  // 0, string 1140.
  const unsigned sources[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
  for (unsigned source : sources)
    first->appendField(catalogtest::textField(kPid, L"C", L"v", source));
  sizes.appendRow(first);
  auto* shorter = new PnDataRecord;
  // Has one field where the first record has nine. Its line must end after "w;" without being
  // padded to the header's width.
  shorter->appendField(catalogtest::textField(kPid, L"C", L"w", 1));
  sizes.appendRow(shorter);
  // Neither the switch nor a dump folder is set in this test; the file still goes to the catalog's
  // folder.
  PnuExpansionDump::dumpTableToDefaultFile(sizes);

  std::wstring expected;
  for (int id : {1140, 1025, 1029, 1125, 1028, 1015, 1136, 1137, 1140}) expected += loadModuleString(id) + L";";
  const string text = folder.readText("ExpTableOutput.txt");
  EXPECT_EQ(text, ";;;;;;;;;\nC;C;C;C;C;C;C;C;C;\n" + utf8(expected) + "\nv;v;v;v;v;v;v;v;v;\nw;\n");

  // A table without records, or whose first record is empty, writes nothing.
  PnDataExpandedTable empty;
  PnuExpansionDump::dumpTableToFile(empty, L"none.txt");
  empty.appendRow(new PnDataRecord);
  PnuExpansionDump::dumpTableToFile(empty, L"none.txt");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.txt"));
}

TEST_F(ExpansionDumpTest, AFileThatCannotBeWrittenGivesOneMessageAndTheExpansionGoesOn) {
  partTable(L"Pipe A");
  // Fails only the rename, the step that gives the finished content its final name, so the data
  // has already been written when the error comes.
  winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eRename; });
  ASSERT_TRUE(handler.lookupSize(query, table, result, false));
  EXPECT_EQ(result.getRowCount(), 4);
  ASSERT_EQ(printed.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with that text.
  EXPECT_EQ(printed[0].rfind(loadModuleString(1230) + L"\n\n", 0), 0u);
  EXPECT_NE(printed[0].find(L"TestExpTbl_Pipe A_ExpandedTable.txt\n"), std::wstring::npos);
  // The folder must also be free of any temporary file left by the failed rename.
  EXPECT_TRUE(written().empty());
}

TEST_F(ExpansionDumpTest, APartNameIsOneFileNameComponentAndNeverLeadsOutOfTheFolder) {
  // Both kinds of slash become underscores while the dots stay, since without a separator they
  // cannot climb a folder.
  EXPECT_EQ(PnuExpansionDump::fileNameComponent(L"../..\\up"), L".._.._up");
  // Eight characters are replaced one for one, the tab included, giving eight underscores.
  EXPECT_EQ(PnuExpansionDump::fileNameComponent(L"a\"*:<>?|\tb"), L"a________b");
  // A name that is nothing but "." or ".." denotes a folder even without a slash, so it is
  // replaced as a whole.
  EXPECT_EQ(PnuExpansionDump::fileNameComponent(L".."), L"NoName");
  EXPECT_EQ(PnuExpansionDump::fileNameComponent(L"."), L"NoName");

  partTable(L"../../outside");
  ASSERT_TRUE(handler.lookupSize(query, table, result, false));
  EXPECT_EQ(written(), (set<string>{"TestExpTbl_.._.._outside_ExpandedTable.txt"}));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "outside_ExpandedTable.txt"));

  // A link already in the folder under the dump's name is not followed out of it.
  ScratchFolder elsewhere;
  elsewhere.writeText("target.txt", "kept");
  // Both tables are emptied first, so the new part does not add its columns and sizes to those of
  // the part before.
  table.reset();
  result.reset();
  partTable(L"Linked");
  std::filesystem::create_symlink(elsewhere.path() / "target.txt", folder.path() / "TestExpTbl_Linked_ExpandedTable.txt");
  printed.clear();
  ASSERT_TRUE(handler.lookupSize(query, table, result, false));
  EXPECT_EQ(elsewhere.readText("target.txt"), "kept");
  // The link is neither written through nor replaced: the dump is given up, and the single message
  // below reports it.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "TestExpTbl_Linked_ExpandedTable.txt"));
  EXPECT_EQ(printed.size(), 1u);
}

}  // namespace

// The family table writer: the sections and attributes it appends, what a read gives back, refusals and references.
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogWriteFixture.h"
#include "catalog/tools/PnuCatalogTableWriter.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "com/ComXmlNodeView.h"
#include "frame/PnResourceModule.h"

using namespace catalogtest;

namespace {

// The tests build raw tables in memory, write them through the family table writer, and then look
// at the XML or read it back through the catalog's table handler. The writer starts from a
// template in the catalog folder, appends a section for each kind of column and puts the image and
// recipe references into the recipe view. One entry point works out the target from a lookup's
// table URL and checks it; the other takes a finished path and leaves the template's references
// alone. A refused write must leave no file behind and must report the path.
constexpr char kId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// The field has a header but no value yet; the caller sets one that suits the type.
PnDataField* typed(int context, const wchar_t* code, unsigned type) {
  return namedField(context, 0, type, code, PnDataSource::eConstant);
}

// A table of every column kind: rows of a diameter (0.125, 2.5) and an integer (-3),
// a material list, a range, constants (a boolean false, a catalog id, a text) and a
// calculated column of integer result.
std::unique_ptr<PnDataRawTable> everyKind() {
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  // Gives the table its two rows. The integer fields added next stand third in each row, behind
  // the row ID and the diameter.
  addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {0.125, 2.5});
  PnDataField* count = namedField(PnContextId::eStructHeight, 0, PnDataType::eInteger, L"Cnt", PnDataSource::eBasicTable);
  count->setIntValue(-3);
  table->getRowAt(0)->appendField(count);
  // Uses the first field's header again, so that both rows hold values of one and the same column.
  // The second material below does likewise for its list.
  auto* again = new PnDataField(count->getHeader());
  again->setIntValue(7);
  table->getRowAt(1)->appendField(again);
  auto* materials = new PnDataList;
  PnDataField* first = textField(PnContextId::eMaterialType, L"Mat", L"PVC", PnDataSource::eFixedList);
  materials->appendElement(first);
  auto* clay = new PnDataField(first->getHeader());
  clay->setStringValue(L"Clay");
  materials->appendElement(clay);
  table->appendConstListColumn(materials);
  // The default 40 lies between 10 and 90.123456. The maximum has more decimals than the writer
  // keeps, which makes the rounding visible.
  PnDataList* range = doubleList(PnContextId::eWallThickness, L"WTh", {40}, true);
  range->getMinField()->setDoubleValue(10);
  range->getMaxField()->setDoubleValue(90.123456);
  table->appendRangeColumn(range);
  PnDataField* flag = typed(PnContextId::ePlaceholderFlag, L"PlcHF", PnDataType::eBoolean);
  // False is a value to be written, and must not be mistaken for a flag that is missing.
  flag->setBoolValue(false);
  table->appendConstantColumn(flag);
  // The writer leaves this constant out. It stands between two others so that the effect on the
  // numbering can be seen.
  table->appendConstantColumn(textField(PnContextId::eCatalogId, L"CatID", L"catalog-id"));
  table->appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
  // The formula is text, but its result is an integer; both have to survive a write and a read.
  table->insertCalcColumn(0, calcField(PnContextId::ePipeInnerHeight, L"PIH", L"$PID * 2", PnDataType::eInteger));
  return table;
}

std::vector<std::wstring> attributeNames(const ComXmlNode& element) {
  std::vector<std::wstring> out;
  // Names are collected in document order, so comparing them checks the order of the attributes as
  // well as their spelling.
  element.view().forEachAttribute([&](std::string_view name, std::string_view) { out.push_back(ComXmlNodeView::widen(name)); });
  return out;
}

class PnuTableWriter : public CatalogWriteFixture {
protected:
  void SetUp() override {
    CatalogWriteFixture::SetUp();
    catalog = catalogWith(schemaCatalog(kId, pipeRules()));
    // The trailing separator is needed, because the template name is appended to this text
    // directly.
    catalogFolder = folder.wide() + L"/";
  }
  // Gives the same folder for both folder arguments and leaves all else in the lookup at its
  // defaults, so the URL alone decides where the table goes.
  bool write(const PnDataRawTable& table, const std::wstring& url) {
    PnDataPartLookup lookup;
    lookup.setTableUrl(url);
    return writePartFamilyTableXml(catalog->getTableHandler(), catalogFolder, catalogFolder, lookup, table);
  }
  ComXmlDocument load(const std::string& name) const {
    ComXmlDocument document;
    document.load(folder.wide(name));
    return document;
  }
  // Obtained from the fixture and not deleted here.
  PnPartCatalog* catalog = nullptr;
  std::wstring catalogFolder;
};

}  // namespace

TEST_F(PnuTableWriter, ValuesIdsAndAttributesAreWrittenAsTheReaderReadsThem) {
  std::unique_ptr<PnDataRawTable> table = everyKind();
  ASSERT_TRUE(write(*table, L"Every.xml"));
  const ComXmlDocument document = load("Every.xml");
  const ComXmlNodeList rows = document.selectNodes(L"//ColumnUnique/RowUnique");
  ASSERT_EQ(rows.length(), 2);
  // The id attribute counts the rows from zero, while the element's text carries the table's own
  // row ID.
  EXPECT_EQ(rows.item(1).getAttribute(L"id"), L"r1");
  EXPECT_EQ(rows.item(1).text(), L"row1");
  // The row ID column spells datatype in lower case, whereas the value columns use dataType. The
  // difference is part of the format and must be kept.
  EXPECT_EQ(attributeNames(document.selectSingleNode(L"//ColumnUnique")),
            (std::vector<std::wstring>{L"desc", L"datatype", L"name", L"visible"}));
  const ComXmlNodeList columns = document.selectNodes(L"//Column");
  ASSERT_EQ(columns.length(), 2);
  EXPECT_EQ(attributeNames(columns.item(0)),
            (std::vector<std::wstring>{L"desc", L"dataType", L"unit", L"name", L"id", L"visible", L"context", L"index"}));
  // The number is the field's position in the row, and position 0 belongs to the row ID.
  EXPECT_EQ(columns.item(0).getAttribute(L"id"), L"C1");
  // Doubles are written with four decimals, so 0.125 becomes 0.1250, while the integer below gets
  // none.
  EXPECT_EQ(columns.item(0).selectSingleNode(L"./Row").text(), L"0.1250");
  EXPECT_EQ(columns.item(1).getAttribute(L"dataType"), L"int");
  EXPECT_EQ(columns.item(1).selectSingleNode(L"./Row").text(), L"-3");
  // The only list is numbered 1, whereas the only calculated column further down is numbered 0.
  EXPECT_EQ(document.selectSingleNode(L"//ColumnConstList").getAttribute(L"id"), L"CCL1");
  EXPECT_EQ(document.selectNodes(L"//ColumnConstList/Item").item(1).getAttribute(L"id"), L"i1");
  const ComXmlNodeList range = document.selectNodes(L"//ColumnRangeList/Item");
  // A range becomes three items that are told apart by rangeVal. The maximum 90.123456 is rounded
  // to 90.1235.
  ASSERT_EQ(range.length(), 3);
  EXPECT_EQ(attributeNames(range.item(0)), (std::vector<std::wstring>{L"id", L"rangeVal"}));
  EXPECT_EQ(range.item(1).getAttribute(L"rangeVal"), L"Max");
  EXPECT_EQ(range.item(1).text(), L"90.1235");
  // Constants: the six required ones (CC0..CC5), the flag (CC6), no catalog id (CC7), the shape (CC8).
  std::vector<std::wstring> ids;
  // The path matches the element name exactly, so lists and views are not counted. A constant
  // keeps the number of its position in the table, and the omitted catalog ID leaves a gap instead
  // of moving the shape to CC7.
  for (const ComXmlNode& constant : document.selectNodes(L"//ColumnConst")) ids.push_back(*constant.getAttribute(L"id"));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"CC0", L"CC1", L"CC2", L"CC3", L"CC4", L"CC5", L"CC6", L"CC8"}));
  EXPECT_EQ(document.selectSingleNode(L"//ColumnConst[@id='CC6']").text(), L"0");
  const ComXmlNode calc = document.selectSingleNode(L"//ColumnCalc");
  EXPECT_EQ(calc.getAttribute(L"id"), L"CCA0");
  EXPECT_EQ(calc.getAttribute(L"dataType"), L"int");
  EXPECT_EQ(calc.text(), L"$PID * 2");
}

TEST_F(PnuTableWriter, AReadAfterAWriteGivesTheTableBackButCatalogIdsAndExtraDecimals) {
  std::unique_ptr<PnDataRawTable> table = everyKind();
  ASSERT_TRUE(write(*table, L"Round.xml"));
  PnDataRawTable read;
  ASSERT_TRUE(catalog->getTableHandler().readPartFamilyTable(L"Round.xml", catalogFolder, read));
  ASSERT_EQ(read.getRowCount(), 2);
  EXPECT_EQ(read.getRowAt(1)->getFieldAt(0)->getStringValue(), L"row1");
  // 0.125 fits into four decimals and comes back unchanged. The range's maximum does not, so it is
  // compared with its rounded value further down.
  EXPECT_DOUBLE_EQ(read.getRowAt(0)->getFieldAt(1)->getDoubleValue(), 0.125);
  EXPECT_EQ(read.getRowAt(0)->getFieldAt(2)->getIntValue(), -3);
  EXPECT_EQ(read.getRowAt(1)->getFieldAt(2)->getIntValue(), 7);
  ASSERT_EQ(read.getConstListColumnCount(), 1);
  EXPECT_EQ(read.getConstListColumnAt(0)->getElementAt(1)->getStringValue(), L"Clay");
  ASSERT_EQ(read.getRangeColumnCount(), 1);
  EXPECT_DOUBLE_EQ(read.getRangeColumnAt(0)->getMaxField()->getDoubleValue(), 90.1235);
  EXPECT_DOUBLE_EQ(read.getRangeColumnAt(0)->getDefaultField()->getDoubleValue(), 40);
  // One constant fewer than before, namely the catalog ID.
  EXPECT_EQ(read.getConstantColumnCount(), table->getConstantColumnCount() - 1);
  PnDataField* id = nullptr;
  // The answer for a column that is not found under any kind.
  EXPECT_EQ(read.findColumnField(PnContextId::eCatalogId, id), PnDataRawTable::eAnyKind);
  PnDataField* flag = nullptr;
  ASSERT_EQ(read.findColumnField(PnContextId::ePlaceholderFlag, flag), PnDataRawTable::eConstantColumn);
  EXPECT_FALSE(flag->getBoolValue());
  ASSERT_EQ(read.getCalcColumnCount(), 1);
  EXPECT_EQ(read.getCalcColumnAt(0)->getStringValue(), L"$PID * 2");
  // The result type is kept in the header, apart from the formula's text.
  EXPECT_EQ(read.getCalcColumnAt(0)->getHeader()->getCalcValueType(), PnDataType::eInteger);

  // A read-only target is written and left normal.
  ASSERT_TRUE(winSetReadOnly(folder.wide("Round.xml")));
  // The table just read is written over its own file. The write has to lift the read-only
  // attribute first and does not put it back.
  ASSERT_TRUE(write(read, L"Round.xml"));
  EXPECT_FALSE(winIsReadOnly(folder.wide("Round.xml")));
}

TEST_F(PnuTableWriter, ARowIdElsewhereStillGivesTheRowsAndTheColumnIdsCountItsPosition) {
  PnDataRawTable table;
  // The row ID stands second, between two values. The writer has to find it by its context and not
  // by its place.
  auto* row = new PnDataRecord;
  row->appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 300, PnDataSource::eBasicTable));
  row->appendField(textField(PnContextId::eBasicTableRowId, L"BTRowID", L"only", PnDataSource::eBasicTable));
  row->appendField(doubleField(PnContextId::eWallThickness, L"WTh", 25, PnDataSource::eBasicTable));
  table.appendRow(row);
  ASSERT_TRUE(writePartFamilyTableXmlFromTemplate(catalog->getTableHandler(), catalogFolder, folder.wide("Moved.xml"), table));
  const ComXmlDocument document = load("Moved.xml");
  EXPECT_EQ(document.selectSingleNode(L"//RowUnique").text(), L"only");
  std::vector<std::wstring> ids;
  for (const ComXmlNode& column : document.selectNodes(L"//Column")) ids.push_back(*column.getAttribute(L"id"));
  // The row ID takes up position 1, so the two columns are C0 and C2.
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"C0", L"C2"}));

  // Without rows the write still succeeds; the row ID section and the columns are left out instead
  // of being written empty.
  PnDataRawTable empty;
  empty.appendConstantColumn(textField(PnContextId::eDataVersion, L"DVer", L"1"));
  ASSERT_TRUE(writePartFamilyTableXmlFromTemplate(catalog->getTableHandler(), catalogFolder, folder.wide("Empty.xml"), empty));
  EXPECT_TRUE(load("Empty.xml").selectSingleNode(L"//ColumnUnique").isNull());
  EXPECT_TRUE(load("Empty.xml").selectSingleNode(L"//Column").isNull());
}

TEST_F(PnuTableWriter, RefusedTablesAndTargetsWriteNothingAndReportThePath) {
  struct Case {
    const char* label;
    std::wstring url;
    // Spoils a table that would otherwise be written, so each refusal has one cause.
    std::function<void(PnDataRawTable&)> edit;
    std::wstring reported;
  };
  const std::wstring base = folder.wide() + L"/";
  // The reported path is the joined one as long as the target lies below the catalog folder. The
  // URL that leads out of it is reported as it was given.
  const Case cases[] = {
      {"colon in the title", L"Sub/Bad:Name.xml", [](PnDataRawTable&) {}, base + L"Sub/Bad:Name.xml"},
      {"empty constant list", L"Sub/List.xml", [](PnDataRawTable& t) { t.appendConstListColumn(new PnDataList); },
       base + L"Sub/List.xml"},
      {"range without values", L"Sub/Range.xml",
       [](PnDataRawTable& t) {
         PnDataList* range = doubleList(PnContextId::eWallThickness, L"WTh", {40}, true);
         // Takes away the one value 40, so the range has nothing to write.
         range->removeElementAt(0);
         t.appendRangeColumn(range);
       },
       base + L"Sub/Range.xml"},
      {"row without row id", L"Sub/NoId.xml",
       [](PnDataRawTable& t) {
         auto* row = new PnDataRecord;
         row->appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 1, PnDataSource::eBasicTable));
         t.appendRow(row);
       },
       base + L"Sub/NoId.xml"},
      {"outside the catalog folder", L"../Outside.xml", [](PnDataRawTable&) {}, L"../Outside.xml"},
  };
  // The folder must exist beforehand, or a write could fail for lack of it and hide the reason
  // under test. Being still empty after the loop, it also shows that no partial file was left.
  std::filesystem::create_directory(folder.path() / "Sub");
  for (const Case& c : cases) {
    std::unique_ptr<PnDataRawTable> table(requiredTable());
    c.edit(*table);
    // allPrinted joins everything gathered so far, so messages of earlier cases have to go first.
    printed.clear();
    EXPECT_FALSE(write(*table, c.url)) << c.label;
    EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n" + c.reported) << c.label;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Sub"));
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "Outside.xml"));

  // A template that does not load is reported first.
  std::filesystem::remove(folder.path() / "PnPartTemplate_RelCat.xml");
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  printed.clear();
  EXPECT_FALSE(write(*table, L"Sub/NoTemplate.xml"));
  // Two messages follow each other without a separator: the loader names the template, then the
  // writer names the target.
  EXPECT_EQ(allPrinted(), loadModuleString(kTableTemplateMissingTextId) + L"\n\n" + catalogFolder +
                              L"PnPartTemplate_RelCat.xml" + loadModuleString(kCatalogWriteFailedTextId) + L"\n\n" +
                              base + L"Sub/NoTemplate.xml");
}

TEST_F(PnuTableWriter, ReferencesGoIntoTheRecipeViewByThePreference) {
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  // The paths are full and use forward slashes. In the file they are relative to the catalog
  // folder and use backslashes, so pics/pipe.png becomes pics\pipe.png.
  table->setImagePath(catalogFolder + L"pics/pipe.png");
  table->setRecipePath(catalogFolder + L"Sub/pipe.rcp");
  ASSERT_TRUE(write(*table, L"RelCat.xml"));
  ComXmlDocument document = load("RelCat.xml");
  const ComXmlNode view = document.selectSingleNode(L"//ColumnConstView[@viewName='PnPartRecipe']");
  EXPECT_EQ(view.selectSingleNode(L".//Image//URL").getAttribute(L"xlink:href"), L"pics\\pipe.png");
  EXPECT_EQ(view.selectSingleNode(L".//Recipe").text(), L"Sub\\pipe.rcp");

  // With the preference off, the view says Table and both references shrink to the bare file name:
  // Sub/pipe.rcp becomes pipe.rcp.
  table->setRelativePathPreference(false);
  ASSERT_TRUE(write(*table, L"RelPart.xml"));
  document = load("RelPart.xml");
  EXPECT_EQ(document.selectSingleNode(L"//ColumnConstView").getAttribute(L"pathsRelativeTo"), L"Table");
  EXPECT_EQ(document.selectSingleNode(L"//Image//URL").getAttribute(L"xlink:href"), L"pipe.png");
  EXPECT_EQ(document.selectSingleNode(L"//Recipe").text(), L"pipe.rcp");

  // The older view name serves when the newer is missing; a template without recipe fails.
  std::string older = text("PnPartTemplate_RelCat.xml");
  // The 12 is the length of PnPartRecipe, and the first occurrence is replaced. The edited text is
  // then stored as the template that the next write loads.
  older.replace(older.find("PnPartRecipe"), 12, "PnuPartRecipe");
  folder.writeText("PnPartTemplate_RelCat.xml", older);
  // Has to be switched back, because the edited template is the one for paths relative to the
  // catalog.
  table->setRelativePathPreference(true);
  ASSERT_TRUE(write(*table, L"Older.xml"));
  EXPECT_EQ(load("Older.xml").selectSingleNode(L"//Recipe").text(), L"Sub\\pipe.rcp");
  // The 17 covers the empty Recipe element. The older view name stays in the text and has just
  // been shown to work, so the missing element alone makes the write fail.
  older.replace(older.find("<Recipe></Recipe>"), 17, "");
  folder.writeText("PnPartTemplate_RelCat.xml", older);
  EXPECT_FALSE(write(*table, L"NoRecipe.xml"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "NoRecipe.xml"));

  // From the template: its references stay and the name is not checked.
  copyTemplates();
  // The table still has its recipe path, yet the template's empty Recipe element stays empty. The
  // colon, refused when the target comes from a lookup, is accepted in a path given directly.
  ASSERT_TRUE(writePartFamilyTableXmlFromTemplate(catalog->getTableHandler(), catalogFolder,
                                                  folder.wide("Odd:Name.xml"), *table));
  EXPECT_EQ(load("Odd:Name.xml").selectSingleNode(L"//Recipe").text(), L"");
}

TEST_F(PnuTableWriter, TheWhiteSpaceSettingRewritesTheSavedFileIndented) {
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  // A handler of its own, so the setting does not touch the one that belongs to the catalog.
  PnuCatalogXmlPart handler;
  handler.setWhiteSpaceFormat(true);
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Indented.xml");
  ASSERT_TRUE(writePartFamilyTableXml(handler, catalogFolder, catalogFolder, lookup, *table));
  const std::string written = text("Indented.xml");
  EXPECT_NE(written.find("\n <ColumnConst "), std::string::npos);
  // The table is saved first and then rewritten with indentation; the backup is what the second
  // step leaves behind.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Indented.xml.bak"));
  EXPECT_EQ(written.find("</ColumnConst><ColumnConst"), std::string::npos);
}

TEST_F(PnuTableWriter, TheCatalogsSlotsWriteThroughTheWriter) {
  // writePartTable and writeDomainPartTable reach the writer through its slot.
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  PnDataPartLookup lookup;
  lookup.setTableUrl(L"Sub2/Slot.xml");
  std::filesystem::create_directory(folder.path() / "Sub2");
  ASSERT_TRUE(catalog->writePartTable(catalogFolder, lookup, *table));
  EXPECT_FALSE(load("Sub2/Slot.xml").selectSingleNode(L"//ColumnConst[@name='PrtNm']").isNull());
  lookup.setTableUrl(L"Sub2/Domain.xml");
  // Takes the domain in place of a folder, so the catalog has to find the target folder by itself.
  ASSERT_TRUE(catalog->writeDomainPartTable(PnDomain::ePipe, lookup, *table, true));
  EXPECT_FALSE(load("Sub2/Domain.xml").selectSingleNode(L"//ColumnConst[@name='PrtID']").isNull());

  // The shared property lists are written from the template through the other slot.
  PnDataField* material = textField(PnContextId::eMaterialType, L"Mat", L"Clay", PnDataSource::eFixedList);
  // The test keeps ownership of the field. The catalog gets a plain pointer and must not delete
  // it, or it would be freed twice.
  std::unique_ptr<PnDataField> owned(material);
  material->getHeader()->setShared(true);
  // The list file begins as a copy of the template, so the Clay item found afterwards was put
  // there by the call.
  folder.writeText("PnSharedPropertyLists.xml", text("PnPartTemplate_RelCat.xml"));
  ASSERT_TRUE(catalog->addSharedPropertyValue(PnDomain::ePipe, material));
  const ComXmlDocument lists = load("PnSharedPropertyLists.xml");
  EXPECT_EQ(lists.selectSingleNode(L"//ColumnConstList[@context='Material_Type']/Item").text(), L"Clay");
  PnDataList values;
  // Reading through the catalog closes the circle: the value is found again under its context, and
  // just once.
  EXPECT_TRUE(catalog->getSharedPropertyList(PnDomain::ePipe, PnContextId::eMaterialType, values));
  EXPECT_EQ(values.getElementCount(), 1);
}

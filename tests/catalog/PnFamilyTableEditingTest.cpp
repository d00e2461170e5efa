// Editing a part family's table: columns by kind and by definition, kind and type changes, list values, rows, saved table, units.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPfTableEditor.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace catalogtest;

// Exercises edits to a part family's raw table, most of them through PnDataPartFamily and some
// through PnDataPfTableEditor or the table itself. The fixture makes a test catalog current, a
// table builder supplies a pipe table, and a family is constructed on it. A test then makes an
// edit and checks the status it wrote, the column kind findField answers and the values left in
// the rows. The family also holds a sorted size list derived from the table; sizeCount fills it
// first, so that a test can tell an edit that empties it from one that leaves it alone.
PnDataList* textList(int contextId, const wchar_t* code, std::initializer_list<const wchar_t*> values) {
  auto* list = new PnDataList;
  PnDataField* first = nullptr;
  for (const wchar_t* value : values) {
    // The first value creates the header, and the later elements are constructed from that same
    // header, so the column is described once and not once per value.
    PnDataField* element = first ? new PnDataField(first->getHeader())
                                 : namedField(contextId, 0, PnDataType::eString, code, PnDataSource::eFixedList);
    element->setStringValue(value);
    if (first == nullptr) first = element;
    list->appendElement(element);
  }
  return list;
}

// Gives one number per row in row order. When the table has no such basic column each row gives
// -1.0, so a conversion that did not happen shows up as a plain mismatch and not as an access at a
// negative index.
std::vector<double> basicValues(const PnDataRawTable& table, int contextId) {
  std::vector<double> values;
  const int column = table.basicColumnIndexOf(contextId, 0);
  for (int r = 0; r < table.getRowCount(); ++r)
    values.push_back(column < 0 ? -1.0 : table.getRowAt(r)->getFieldAt(column)->getDoubleValue());
  return values;
}

// The test catalog is current, so calculated columns expand through it.
class FamilyTableEditing : public CatalogFileFixture {
protected:
  // The base fixture is set up before the scratch content and the drawing. A fatal failure in
  // SetUp makes GoogleTest skip the test body, so no test runs without a current catalog.
  void SetUp() override {
    CatalogFileFixture::SetUp();
    useScratchContent();
    useDrawing(kStructureId, kPipeId);
    ASSERT_NE(testCatalog(), nullptr);
  }
  // Undoes the set-up in reverse: the script host object goes before the base fixture it was used
  // on top of.
  void TearDown() override {
    releaseScriptHostObject();
    CatalogFileFixture::TearDown();
  }

  // A pipe family: two size rows of inner diameter 1.0 and 1.5, a material list, a wall
  // thickness constant and the part size name calculated from the description.
  static PnDataRawTable* pipeTable() {
    PnDataRawTable* table = requiredTable();
    // Field 0 of a row is its row id and field 1 the diameter; the row tests below address them by
    // these positions, and the second row's id is the text row1.
    addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {1.0, 1.5});
    table->appendConstListColumn(textList(PnContextId::eMaterialType, L"Mat", {L"Concrete", L"Clay"}));
    table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 0.05));
    // The inner quotes belong to the expression: it is a quoted text in which $PrtD refers to the
    // column with that code.
    table->insertCalcColumn(0, calcField(PnContextId::ePartSizeName, L"PrtSN", L"\"$PrtD\"", PnDataType::eString));
    return table;
  }

  // The pipe table with the wall thickness calculated as twice the inner diameter.
  static PnDataRawTable* calculatedWallTable(bool withList) {
    PnDataRawTable* table = pipeTable();
    if (!withList) table->removeColumn(PnContextId::eMaterialType, 0);
    // The constant has to go first, because the calculated column takes the same context and index
    // and findField must meet only one column of that identity.
    table->removeColumn(PnContextId::eWallThickness, 0);
    // The calculated column goes in at the end, after the part size name. With diameters 1.0 and
    // 1.5 it yields 2.0 and 3.0, the numbers the conversion test expects.
    table->insertCalcColumn(table->getCalcColumnCount(), calcField(PnContextId::eWallThickness, L"WTh", L"$PID * 2"));
    return table;
  }
  // Turns the calculated wall thickness into a basic column through the family. A failed ASSERT
  // returns from this helper alone, and the caller goes on with its status as it was.
  static void makeWallBasic(PnDataPartFamily& family, int& status) {
    PnDataField* calculated = nullptr;
    ASSERT_EQ(family.getTable()->findField(PnContextId::eWallThickness, 0, calculated), PnDataRawTable::eCalcColumn);
    // The 0 is only a filler, since the rows are expected to receive the calculated values. The
    // field stays with this helper, which frees it after the call.
    std::unique_ptr<PnDataField> basic(doubleField(PnContextId::eWallThickness, L"WTh", 0, PnDataSource::eBasicTable));
    family.modifyColumn(status, calculated, basic.get());
  }

  // Builds the size list, so that a test can see an edit empty it.
  static int sizeCount(PnDataPartFamily& family) {
    int status = -1;
    PnDataSortedSizeTable* sizes = nullptr;
    // The returned pointer and status are not looked at. The count is read from the family's own
    // sorted sizes, which is the list the edits empty, and callers assert that it is above 0
    // before they edit.
    family.getSizeList(status, sizes, false, false);
    return family.getSizeData().getSortedSizes().getRowCount();
  }
};

// Drives the editor directly on a bare table. The data source in the field's header picks the kind
// of column, and the table receives a copy, so the test keeps and frees each field it passes.
TEST_F(FamilyTableEditing, AColumnIsAddedAsACopyOfTheKindItsDataSourceNames) {
  PnDataRawTable table;
  PnDataPfTableEditor editor;
  int status = -1;
  // The editor has no table yet and the field is null as well; the answer is a status, not a
  // crash.
  editor.addColumn(status, nullptr);
  EXPECT_EQ(status, eCatMissingObject);
  editor.initialize(status, &table);

  // A basic column on a table without rows first makes a row with a new row id.
  std::unique_ptr<PnDataField> diameter(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 0.3, PnDataSource::eBasicTable));
  editor.addColumn(status, diameter.get());
  ASSERT_EQ(status, eCatOk);
  ASSERT_EQ(table.getRowCount(), 1);
  const PnDataRecord& row = *table.getRowAt(0);
  // The row id comes first and the requested column second, so the first basic column of an empty
  // table lands at position 1.
  ASSERT_EQ(row.getFieldCount(), 2);
  const PnDataFieldHeader& rowId = *row.getFieldAt(0)->getHeader();
  EXPECT_EQ(rowId.getContextId(), PnContextId::eBasicTableRowId);
  EXPECT_EQ(rowId.getCode(), L"BTRowID");
  EXPECT_EQ(rowId.getDescription(), L"Basic Table Row ID");
  EXPECT_FALSE(rowId.isVisible());
  EXPECT_EQ(rowId.getDataSource(), PnDataSource::eBasicTable);
  // 36 characters is the length of a GUID written as text with its four hyphens and without
  // braces.
  EXPECT_EQ(row.getFieldAt(0)->getStringValue().size(), 36u);
  EXPECT_DOUBLE_EQ(row.getFieldAt(1)->getDoubleValue(), 0.3);
  // The header is copied too, so later changes to the caller's field do not reach the table.
  EXPECT_NE(row.getFieldAt(1)->getHeader(), diameter->getHeader());

  // One field for each remaining kind: a fixed list, a range, a constant and a calculated column,
  // in that order.
  std::unique_ptr<PnDataField> height(doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0.4, PnDataSource::eFixedList));
  std::unique_ptr<PnDataField> width(doubleField(PnContextId::ePipeInnerWidth, L"PIW", 0.5, PnDataSource::eRangeList));
  std::unique_ptr<PnDataField> name(textField(PnContextId::eCatalogPartName, L"PrtNm", L"Test"));
  std::unique_ptr<PnDataField> wall(doubleField(PnContextId::eWallThickness, L"WTh", 2.5, PnDataSource::eCalculated));
  for (const PnDataField* field : {height.get(), width.get(), name.get(), wall.get()}) {
    editor.addColumn(status, field);
    EXPECT_EQ(status, eCatOk) << field->getContextId();
  }
  ASSERT_EQ(table.getConstListColumnCount(), 1);
  EXPECT_NE(table.getConstListColumnAt(0)->getFirstElement(), height.get());
  // A range made from one field uses its value for the limits as well: the 0.5 comes back as
  // maximum and as default, and a minimum field exists.
  const PnDataList& range = *table.getRangeColumnAt(0);
  ASSERT_NE(range.getMinField(), nullptr);
  EXPECT_DOUBLE_EQ(range.getMaxField()->getDoubleValue(), 0.5);
  EXPECT_DOUBLE_EQ(range.getDefaultField()->getDoubleValue(), 0.5);
  EXPECT_EQ(table.getConstantColumnAt(0)->getStringValue(), L"Test");
  // A calculated column holds its value as text.
  EXPECT_EQ(table.getCalcColumnAt(0)->getStringValue(), L"2.500000");
  EXPECT_EQ(table.getCalcColumnAt(0)->getHeader()->getDataType(), PnDataType::eString);
  // The change to text was made on the copy; the field passed in is still a double.
  EXPECT_EQ(wall->getHeader()->getDataType(), PnDataType::eDouble);

  // A present identity and a data source outside the kinds change nothing.
  const int columns = table.getColumnCount();
  // The part name was added in the loop above, so its context and index are already taken.
  editor.addColumn(status, name.get());
  EXPECT_EQ(status, eCatBadArguments);
  std::unique_ptr<PnDataField> runtime(doubleField(PnContextId::eStructHeight, L"SBSH", 1, PnDataSource::eRuntimeCalc));
  editor.addColumn(status, runtime.get());
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(table.getColumnCount(), columns);
}

// The next index is one more than the largest in use. When the context has no column its
// definition decides: 0 if it has a field of index zero, otherwise 1.
TEST_F(FamilyTableEditing, TheNextIndexOfAContextFollowsItsLargestColumnOrItsDefinition) {
  PnDataRawTable table;
  table.insertCalcColumn(0, calcField(PnContextId::eConditionalTest, L"CTest", L"true", PnDataType::eBoolean));
  PnDataField* third = calcField(PnContextId::eConditionalTest, L"CTest3", L"true", PnDataType::eBoolean);
  third->getHeader()->setIndex(3);
  table.insertCalcColumn(1, third);
  // The largest index is 3, so the answer is 4; unused numbers below it are not filled.
  EXPECT_EQ(table.getNextContextIndex(PnContextId::eConditionalTest), 4);
  EXPECT_EQ(table.getNextContextIndex(PnContextId::eMaterialType), 0);
  // No definition, or a numbered one: the first instance is 1.
  EXPECT_EQ(table.getNextContextIndex(4242), 1);
  // Definitions live in a process-wide instance, so a repeated run in the same process may get no
  // new id here. The id is then looked up by name.
  const int numbered = PnNetworkCatDef::instance()->defineCustomField(L"EditTestNumbered", L"Numbered", L"ETN", L"Numbered",
                                                                      PnDataType::eDouble, PnUsage::eDoubleGeneral, L"",
                                                                      false, false);
  const int id = numbered > 0 ? numbered : PnNetworkPartEnumMapMgr::getContextId(L"EditTestNumbered");
  EXPECT_FALSE(PnNetworkCatDef::instance()->hasZeroIndexField(id));
  EXPECT_TRUE(PnNetworkCatDef::instance()->hasZeroIndexField(PnContextId::eMaterialType));
  EXPECT_EQ(table.getNextContextIndex(id), 1);
}

// A replacement with another context does not alter the column in place: the old one disappears
// and a new one is made for the new context under its next free index.
TEST_F(FamilyTableEditing, AContextChangeReplacesTheColumnByTheNewContextsNextOne) {
  PnDataPartFamily family(pipeTable());
  PnDataRawTable& table = *family.getTable();
  PnDataField* third = calcField(PnContextId::eConditionalTest, L"CTest3", L"true", PnDataType::eBoolean);
  // With index 3 in use, the replacement must become index 4, which makes the expected result
  // differ from a plain default.
  third->getHeader()->setIndex(3);
  table.insertCalcColumn(table.getCalcColumnCount(), third);
  PnDataField* wall = nullptr;
  ASSERT_EQ(table.findField(PnContextId::eWallThickness, 0, wall), PnDataRawTable::eConstantColumn);

  std::unique_ptr<PnDataField> test(textField(PnContextId::eConditionalTest, L"x", L"$PID > 0"));
  int status = -1;
  family.modifyColumn(status, wall, test.get());
  EXPECT_EQ(status, eCatOk);
  PnDataField* found = nullptr;
  // eAnyKind is what findField answers when the table has no column of that identity.
  EXPECT_EQ(table.findField(PnContextId::eWallThickness, 0, found), PnDataRawTable::eAnyKind);
  ASSERT_EQ(table.findField(PnContextId::eConditionalTest, 4, found), PnDataRawTable::eCalcColumn);
  // The code passed in was x. The new column's code is instead formed from the context's code and
  // the index, while the expression is taken over unchanged.
  EXPECT_EQ(found->getHeader()->getCode(), L"CTest4");
  EXPECT_EQ(found->getStringValue(), L"$PID > 0");
}

// When context, kind and type agree, only the header is replaced and the value stays. When the
// type differs, the existing value is converted in place.
TEST_F(FamilyTableEditing, TheSameKindAndTypeTakesTheNewHeaderAndAnotherTypeConvertsTheValues) {
  PnDataPartFamily family(pipeTable());
  PnDataRawTable& table = *family.getTable();
  PnDataField* description = nullptr;
  ASSERT_EQ(table.findField(PnContextId::eCatalogPartDesc, 0, description), PnDataRawTable::eConstantColumn);
  // The text "ignored" must not appear in the table afterwards; it shows that a header change
  // takes no value from the replacement.
  std::unique_ptr<PnDataField> changed(textField(PnContextId::eCatalogPartDesc, L"PrtD", L"ignored"));
  changed->getHeader()->setDescription(L"Changed description");
  int status = -1;
  family.modifyColumn(status, description, changed.get());
  EXPECT_EQ(status, eCatOk);
  PnDataField* after = nullptr;
  table.findField(PnContextId::eCatalogPartDesc, 0, after);
  // The column keeps its field object, so a pointer obtained before this edit still leads to it.
  EXPECT_EQ(after, description);
  EXPECT_EQ(after->getHeader()->getDescription(), L"Changed description");
  EXPECT_EQ(after->getStringValue(), L"Circular concrete pipe");

  PnDataField* wall = nullptr;
  table.findField(PnContextId::eWallThickness, 0, wall);
  // The replacement's text is empty, so a non-empty result below can only come from converting the
  // old 0.05.
  std::unique_ptr<PnDataField> asText(textField(PnContextId::eWallThickness, L"WTh", L""));
  family.modifyColumn(status, wall, asText.get());
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(wall->getHeader()->getDataType(), PnDataType::eString);
  EXPECT_NE(wall->getStringValue(), L"");
}

// A calculated column stores its expression as text, so its data type becomes string and the
// former double moves to the calculation's value type. The old constant 0.05 is not carried over:
// an empty expression is stored as 0, and a given one is stored as written.
TEST_F(FamilyTableEditing, AKindChangeToCalculatedKeepsTheOldTypeAsValueType) {
  struct Case {
    const wchar_t* expression;
    const wchar_t* stored;
  };
  for (const Case& c : {Case{L"", L"0"}, Case{L"$PID / 10", L"$PID / 10"}}) {
    // Each case needs a fresh family, since the edit removes the constant column that the next
    // case has to find.
    PnDataPartFamily family(pipeTable());
    PnDataRawTable& table = *family.getTable();
    PnDataField* wall = nullptr;
    table.findField(PnContextId::eWallThickness, 0, wall);
    std::unique_ptr<PnDataField> calculated(doubleField(PnContextId::eWallThickness, L"WTh", 0, PnDataSource::eCalculated));
    calculated->setStringValue(c.expression);
    int status = -1;
    family.modifyColumn(status, wall, calculated.get());
    EXPECT_EQ(status, eCatOk);
    PnDataField* column = nullptr;
    ASSERT_EQ(table.findField(PnContextId::eWallThickness, 0, column), PnDataRawTable::eCalcColumn);
    EXPECT_EQ(column->getHeader()->getDataType(), PnDataType::eString);
    EXPECT_EQ(column->getHeader()->getCalcValueType(), PnDataType::eDouble);
    EXPECT_EQ(column->getStringValue(), c.stored);
  }
}

// Unlike the wall thickness, which gets 0 for an empty expression, the part size name gets a text
// formula that refers to the description.
TEST_F(FamilyTableEditing, MakingThePartSizeNameCalculatedGivesTheNewColumnTheFormula) {
  PnDataRawTable* table = pipeTable();
  // The builder's table already calculates the size name, so it is first made a constant to give
  // the edit a real change of kind.
  table->removeColumn(PnContextId::ePartSizeName, 0);
  table->appendConstantColumn(textField(PnContextId::ePartSizeName, L"PrtSN", L"One size"));
  PnDataPartFamily family(table);
  PnDataField* name = nullptr;
  table->findField(PnContextId::ePartSizeName, 0, name);
  std::unique_ptr<PnDataField> calculated(textField(PnContextId::ePartSizeName, L"PrtSN", L"", PnDataSource::eCalculated));
  int status = -1;
  family.modifyColumn(status, name, calculated.get());
  EXPECT_EQ(status, eCatOk);
  PnDataField* column = nullptr;
  // The table pointer is still good here because the family edits the very table it was given.
  ASSERT_EQ(table->findField(PnContextId::ePartSizeName, 0, column), PnDataRawTable::eCalcColumn);
  EXPECT_EQ(column->getStringValue(), L"\"$PrtD\"");
}

// The values come from expanding the table, so the conversion needs the current catalog. For
// diameters 1.0 and 1.5 the expression $PID * 2 must leave 2.0 in the first row and 3.0 in the
// second. With a material list a row can yield more than one size, so sizes cannot be matched to
// rows by position.
TEST_F(FamilyTableEditing, ACalculatedColumnMadeBasicKeepsWhatItCalculatedForEveryRow) {
  // With and without a list column: each size names the row it was expanded from.
  for (bool withList : {false, true}) {
    PnDataRawTable* table = calculatedWallTable(withList);
    PnDataPartFamily family(table);
    int status = -1;
    makeWallBasic(family, status);
    EXPECT_EQ(status, eCatOk) << withList;
    EXPECT_EQ(basicValues(*table, PnContextId::eWallThickness), (std::vector<double>{2.0, 3.0})) << withList;
    PnDataField* column = nullptr;
    EXPECT_EQ(table->findField(PnContextId::eWallThickness, 0, column), PnDataRawTable::eBasicColumn);
  }
}

// The conversion is all or nothing: if one row has no calculated value to receive, no basic column
// is added and the expression survives.
TEST_F(FamilyTableEditing, ARowWithoutAnExpandedSizeLeavesTheCalculatedColumnAsItWas) {
  PnDataRawTable* table = calculatedWallTable(false);
  // One row more than an expansion holds: the last row gets no expanded size.
  while (static_cast<std::uint32_t>(table->getRowCount()) <= PnDataCommonTable::kDefaultRowLimit) table->duplicateRow(0);
  // The loop stops at kDefaultRowLimit + 1 rows, the smallest table that leaves a row without a
  // size.
  PnDataPartFamily family(table);
  // Counted before the edit, to show afterwards that no half-filled column stayed behind.
  const int basicColumns = table->getBasicColumnCount();
  int status = -1;
  makeWallBasic(family, status);
  EXPECT_EQ(status, eCatNoDefinition);
  PnDataField* column = nullptr;
  EXPECT_EQ(table->findField(PnContextId::eWallThickness, 0, column), PnDataRawTable::eCalcColumn);
  EXPECT_EQ(column->getStringValue(), L"$PID * 2");
  EXPECT_EQ(table->getBasicColumnCount(), basicColumns);

  // Without a domain there is nothing to expand.
  PnDataPartFamily noDomain(pipeTable());
  noDomain.getTable()->removeColumn(PnContextId::eCatalogDomain, 0);
  // The domain was removed directly on the table, so the editor is initialized again before it is
  // called without going through the family.
  noDomain.getTableEditor().initialize(status, noDomain.getTable());
  std::unique_ptr<PnDataField> basic(doubleField(PnContextId::eWallThickness, L"WTh", 0, PnDataSource::eBasicTable));
  // The missing domain is reported before the two columns matter, so one field can serve for both
  // arguments.
  noDomain.getTableEditor().convertCalculatedToBasic(status, basic.get(), basic.get());
  EXPECT_EQ(status, eCatMissingObject);
}

// Insertion goes by position, removal by the element object itself. An accepted value belongs to
// the list from then on, while a refused one stays with the caller, which is why the refused ones
// here are held by unique_ptr.
TEST_F(FamilyTableEditing, ListValuesAreInsertedAndRemovedByPositionAndIdentity) {
  PnDataPartFamily family(pipeTable());
  PnDataList* materials = nullptr;
  ASSERT_TRUE(family.getTable()->findConstListColumn(PnContextId::eMaterialType, materials));
  // Reads the first element at the time of the call, so a new value takes its header from
  // whichever element leads the list then.
  auto valueLike = [&materials](const wchar_t* text) {
    auto* field = new PnDataField(materials->getFirstElement()->getHeader());
    field->setStringValue(text);
    return field;
  };
  int status = -1;
  ASSERT_GT(sizeCount(family), 0);
  family.addListValue(status, valueLike(L"Steel"));
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(materials->getElementCount(), 3);
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), 0);

  std::unique_ptr<PnDataField> late(valueLike(L"Late"));
  // The list has 3 elements, so position 3 is one past the last and is refused; adding at the end
  // is the job of addListValue.
  family.insertListValue(status, late.get(), 3);
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(materials->getElementCount(), 3);
  // A negative position throws, unlike one that is too large, which only sets the status.
  EXPECT_THROW(family.insertListValue(status, late.get(), -1), PnInvalidArgException);
  PnDataField* first = valueLike(L"First");
  family.insertListValue(status, first, 0);
  EXPECT_EQ(status, eCatOk);
  // The list holds the very object passed in, not a copy.
  EXPECT_EQ(materials->getFirstElement(), first);

  // Clay is in the list, but this is another object with the same text, and equal text is not
  // enough for a removal.
  std::unique_ptr<PnDataField> equal(valueLike(L"Clay"));
  family.removeListValue(status, equal.get());
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(materials->getElementCount(), 4);
  family.removeListValue(status, materials->getElementAt(0));
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(materials->getElementCount(), 3);
  EXPECT_EQ(materials->getFirstElement()->getStringValue(), L"Concrete");

  // The table has no list column for this context, so there is nothing to add the value to.
  std::unique_ptr<PnDataField> noColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L"Kind"));
  family.addListValue(status, noColumn.get());
  EXPECT_EQ(status, eCatBadArguments);
  family.addListValue(status, nullptr);
  EXPECT_EQ(status, eCatMissingObject);
}

// A copied row keeps its row id and goes to a chosen position; a duplicated row gets a new id and
// goes to the end.
TEST_F(FamilyTableEditing, RowsAreCopiedWithTheirIdAndDuplicatedWithANewOne) {
  PnDataPartFamily family(pipeTable());
  PnDataRawTable& table = *family.getTable();
  int status = -1;
  ASSERT_GT(sizeCount(family), 0);
  // Row 1 is inserted before row 0, which turns the diameters 1.0, 1.5 into 1.5, 1.0, 1.5.
  family.copyRow(status, 1, 0);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), 0);
  ASSERT_EQ(table.getRowCount(), 3);
  EXPECT_EQ(basicValues(table, PnContextId::ePipeInnerDiameter), (std::vector<double>{1.5, 1.0, 1.5}));
  // Rows 0 and 2 now carry the same id, so after a copy the id does not identify a single row.
  EXPECT_EQ(table.getRowAt(0)->getFieldAt(0)->getStringValue(), L"row1");
  EXPECT_EQ(table.getRowAt(0)->getFieldAt(1)->getHeader(), table.getRowAt(2)->getFieldAt(1)->getHeader());
  // With 3 rows both positions must lie in 0 to 2. A target equal to the row count is refused too,
  // so a copy cannot be appended this way.
  for (auto [from, to] : {std::pair{3, 0}, std::pair{0, 3}, std::pair{-1, 0}}) {
    family.copyRow(status, from, to);
    EXPECT_EQ(status, eCatOutsideTable) << from << " " << to;
  }
  family.duplicateRow(status, 2);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(table.getRowCount(), 4);
  EXPECT_NE(table.getRowAt(3)->getFieldAt(0)->getStringValue(), L"row1");
  family.duplicateRow(status, 4);
  EXPECT_EQ(status, eCatOutsideTable);
}

TEST_F(FamilyTableEditing, ColumnRemovalNeedsTheColumnAndEmptiesTheSizes) {
  PnDataPartFamily family(pipeTable());
  int status = -1;
  // The family reports an absent column, whereas the table's own removeColumn answers true for it.
  family.removeColumn(status, PnContextId::eStructHeight, 0);
  EXPECT_EQ(status, eCatUnusableContext);
  ASSERT_GT(sizeCount(family), 0);
  family.removeColumn(status, PnContextId::eWallThickness, 0);
  EXPECT_EQ(status, eCatOk);
  EXPECT_FALSE(family.hasColumn(PnContextId::eWallThickness, 0));
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), 0);

  // The sizes are built again, because the removal has just emptied them and the check after the
  // next edit would otherwise prove nothing.
  ASSERT_GT(sizeCount(family), 0);
  std::unique_ptr<PnDataField> height(doubleField(PnContextId::eStructHeight, L"SBSH", 2, PnDataSource::eConstant));
  family.addColumn(status, height.get());
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), 0);

  // The cast gives the null a table pointer type, so the family is constructed without a table.
  PnDataPartFamily none(static_cast<PnDataRawTable*>(nullptr));
  none.removeColumn(status, PnContextId::eWallThickness, 0);
  EXPECT_EQ(status, eCatMissingObject);
}

// saveTable keeps a state that restoreTable brings back, and the status of a restore is that of
// initializing the family from the restored table.
TEST_F(FamilyTableEditing, TheSavedTableComesBackWithTheStatusOfInitialize) {
  PnDataPartFamily family(pipeTable());
  int status = -1;
  family.saveTable(status);
  EXPECT_EQ(status, eCatOk);
  family.removeColumn(status, PnContextId::eMaterialType, 0);
  family.removeColumn(status, PnContextId::eWallThickness, 0);
  ASSERT_FALSE(family.hasColumn(PnContextId::eMaterialType, 0));
  family.restoreTable(status);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(family.hasColumn(PnContextId::eMaterialType, 0));
  EXPECT_TRUE(family.hasColumn(PnContextId::eWallThickness, 0));
  // The editor has to follow the family to the restored table, or later edits would go to a
  // different one.
  EXPECT_EQ(family.getTableEditor().getTable(), family.getTable());
  EXPECT_EQ(family.getPartName(), L"Concrete Pipe");

  // A saved table without a part name restores, and initialize says what it lacks.
  family.removeColumn(status, PnContextId::eCatalogPartName, 0);
  // This save replaces the first one; otherwise the restore would bring the part name back.
  family.saveTable(status);
  family.restoreTable(status);
  // The status is no sign of a failed restore: the table is back, but it lacks a column the family
  // needs.
  EXPECT_EQ(status, eCatUnusableContext);
  EXPECT_FALSE(family.hasColumn(PnContextId::eCatalogPartName, 0));
}

TEST_F(FamilyTableEditing, UnitsGoToDistanceColumnsWithoutEmptyingTheSizes) {
  PnDataPartFamily family(pipeTable());
  int status = -1;
  // The number of sizes is kept for the last check: unlike the column, row and list edits, setting
  // units and saving must leave the size list filled.
  const int sizes = sizeCount(family);
  ASSERT_GT(sizes, 0);
  family.setUnits(status, L"");
  EXPECT_EQ(status, eCatEmptyText);
  // Refused empty units leave the override as it was, here still empty.
  EXPECT_EQ(family.getUnitsOverride(), L"");
  family.setUnits(status, L"in");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(family.getUnitsOverride(), L"in");
  PnDataField* wall = nullptr;
  family.getTable()->findField(PnContextId::eWallThickness, 0, wall);
  EXPECT_EQ(wall->getHeader()->getUnits(), L"in");
  family.saveTable(status);
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), sizes);
}

}  // namespace

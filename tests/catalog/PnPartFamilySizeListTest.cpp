// A part family's size list, its current size, content path and search flags.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRecordDfExt.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/PnFieldContextDictionary.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "frame/PnResourceModule.h"

namespace {

using namespace catalogtest;

constexpr int kMaterialContext = 300;

// A family table with three rows of diameters, a material list (current item Clay), a
// range, the wall thickness and a part size name as constants, and calculated columns
// of which the second reads the first's result.
PnDataRawTable* sizedTable() {
  // The table arrives with the family's identity constants already in place. The tests below rely
  // on their order: the domain is constant column 0 and the part type is constant column 1, so a
  // new constant must go after them.
  PnDataRawTable* table = requiredTable();
  // Each diameter becomes one row. The row id takes field 0 of a table row, so PID is field 1
  // there.
  addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {300, 450, 600});
  PnDataList* material = new PnDataList;
  for (const wchar_t* name : {L"Concrete", L"Clay"}) {
    // Only the first item spells out its header. Later items are built from that one, so the whole
    // list agrees on context, code and data type.
    PnDataField* item = material->getFirstElement()
                            ? new PnDataField(material->getFirstElement()->getHeader())
                            : namedField(kMaterialContext, 0, PnDataType::eString, L"Mat", PnDataSource::eFixedList);
    item->setStringValue(name);
    material->appendElement(item);
  }
  // The cursor counts from zero, so 1 selects Clay. A size record takes just this item, not one
  // record per material.
  material->setCursor(1);
  table->appendConstListColumn(material);
  table->appendRangeColumn(doubleList(PnContextId::eStructRimToSumpHeight, L"SRS", {1000, 5000, 2000}, true));
  table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 25));
  table->appendConstantColumn(textField(PnContextId::ePartSizeName, L"PrtSN", L"fixed name"));
  // The insert positions matter, because columns are evaluated in order and ODm reads the result
  // of OD. For the 450 row, OD is 450 + 2 * 25 = 500 and ODm is 500 / 1000 = 0.5.
  table->insertCalcColumn(0, calcField(PnContextId::eStructDiameter, L"OD", L"$PID + 2 * $WTh"));
  table->insertCalcColumn(1, calcField(PnContextId::eStructHeight, L"ODm", L"$OD / 1000"));
  // A column name is replaced inside a quoted string too, so the 450 row gives "450 Circular
  // concrete pipe". CStr turns the number into text before the parts are joined.
  table->insertCalcColumn(2, calcField(PnContextId::eCatalogPartName, L"Label", L"CStr($PID) & \" \" & \"$PrtD\"",
                                       PnDataType::eString));
  return table;
}

// Keeps the record's field order, so comparing against a list checks the order and the absence of
// other fields as well as the presence of the expected ones. The record must hold no null field.
std::vector<std::wstring> codes(const PnDataRecordDfExt& record) {
  std::vector<std::wstring> out;
  for (const PnDataField* field : record.fields()) out.push_back(field->getHeader()->getCode());
  return out;
}

// Compares the code's text and returns the first match, or null when no field has that code. The
// field still belongs to whoever held it before.
const PnDataField* fieldWithCode(const PnDataRecordDfExt& record, const wchar_t* code) {
  for (const PnDataField* field : record.fields())
    if (field->getHeader()->getCode() == code) return field;
  return nullptr;
}

// The test catalog is the current one, so families made in a test evaluate through it.
class PartFamilySizeListTest : public CatalogFileFixture {
protected:
  // The base set-up runs first because the later steps build on its folder and catalog. The
  // assertion stops a test early if there is no catalog to evaluate formulas through.
  void SetUp() override {
    CatalogFileFixture::SetUp();
    definitionsFromDictionary();
    useScratchContent();
    useDrawing(kStructureId, kPipeId);
    ASSERT_NE(testCatalog(), nullptr);
  }
  void TearDown() override {
    // The script host goes before the base fixture is taken down, in the reverse order of set-up.
    releaseScriptHostObject();
    CatalogFileFixture::TearDown();
  }

  // The size list of a new call, with its status.
  static PnDataSortedSizeTable* sizeList(PnDataPartFamily& family, int& status, bool sorted = true) {
    // The pointer that comes back is the family's own list, so it must not be deleted and is good
    // only while the family lives. The sorted flag also decides whether the list owns its
    // calculated fields.
    PnDataSortedSizeTable* list = nullptr;
    family.getSizeList(status, list, sorted, false);
    return list;
  }
};

TEST_F(PartFamilySizeListTest, EachRowGivesARecordOfItsFieldsTheCurrentItemsSizeConstantsAndResults) {
  PnDataPartFamily family(sizedTable());
  int status = -1;
  PnDataSortedSizeTable* sizes = sizeList(family, status);
  ASSERT_EQ(status, eCatOk);
  // No copy is handed out: the result is the very list kept in the family's size data.
  ASSERT_EQ(sizes, &family.getSizeData().getSortedSizes());
  ASSERT_EQ(sizes->getRowCount(), 3);
  EXPECT_TRUE(sizes->ownsCalculatedFields());
  PnDataRawTable& table = *family.getTable();
  for (int r = 0; r < 3; ++r) {
    // Fields follow the order in which the build adds them: the row's own fields, the current list
    // item, the range item, the constants, then the calculated columns.
    const PnDataRecordDfExt& record = *sizes->getRowAt(r);
    // No row id, no catalog identity and no part size name constant; the wall thickness stays.
    EXPECT_EQ(codes(record), (std::vector<std::wstring>{L"PID", L"Mat", L"SRS", L"WTh", L"OD", L"ODm", L"Label"}));
    // The table's own field objects, and the current list items.
    EXPECT_EQ(record.getFieldAt(0), table.getRowAt(r)->getFieldAt(1));
    EXPECT_EQ(fieldWithCode(record, L"Mat")->getStringValue(), L"Clay");
    // A range whose current index is -1 (a new list) gives its first item.
    EXPECT_EQ(fieldWithCode(record, L"SRS")->getDoubleValue(), 1000);
  }
  const PnDataRecordDfExt& second = *sizes->getRowAt(1);
  // This is row 1, with PID 450: 450 + 2 * 25 = 500, and the next column divides that by 1000.
  EXPECT_DOUBLE_EQ(fieldWithCode(second, L"OD")->getDoubleValue(), 500);
  EXPECT_DOUBLE_EQ(fieldWithCode(second, L"ODm")->getDoubleValue(), 0.5);
  // A constant the record leaves out is still read from the table.
  EXPECT_EQ(fieldWithCode(second, L"Label")->getStringValue(), L"450 Circular concrete pipe");
  // A sorted list holds separate result fields, so one row's results are not overwritten when the
  // next row is evaluated.
  EXPECT_NE(fieldWithCode(second, L"OD"), table.getCalcColumnAt(0));
}

TEST_F(PartFamilySizeListTest, UnsortedRecordsHoldTheCalculatedColumnsThemselves) {
  PnDataPartFamily family(sizedTable());
  int status = -1;
  PnDataSortedSizeTable* sizes = sizeList(family, status, false);
  ASSERT_EQ(status, eCatOk);
  // The records point at the table's own columns here, so the list must not count as their owner,
  // or emptying it would delete fields the table still uses.
  EXPECT_FALSE(sizes->ownsCalculatedFields());
  EXPECT_EQ(fieldWithCode(*sizes->getRowAt(2), L"OD"), family.getTable()->getCalcColumnAt(0));
  // Emptying the list leaves every field of the table alive (checked by the sanitizer).
  family.resetSizeList();
  EXPECT_EQ(sizes->getRowCount(), 0);
  // The column still reads as its formula, so a later build can evaluate it again.
  EXPECT_EQ(family.getTable()->getCalcColumnAt(0)->getStringValue(), L"$PID + 2 * $WTh");
}

TEST_F(PartFamilySizeListTest, TheRowLimitBoundsTheRecords) {
  PnDataPartFamily family(sizedTable());
  // The limit is set on the family's own list before the build fills it. Three rows with a limit
  // of 2 give two records, and the cut is not reported as an error.
  family.getSizeData().getSortedSizes().setRowLimit(2);
  int status = -1;
  EXPECT_EQ(sizeList(family, status)->getRowCount(), 2);
  EXPECT_EQ(status, eCatOk);
}

TEST_F(PartFamilySizeListTest, WithoutRowsTheListsMakeOneRecordAndAListWithoutItemsFails) {
  PnDataRawTable* table = requiredTable();
  // PID comes from a list here instead of from rows. Two diameters still make one record, holding
  // 300, since a list contributes one item and does not multiply the sizes.
  table->appendConstListColumn(doubleList(PnContextId::ePipeInnerDiameter, L"PID", {300, 450}, false));
  table->appendRangeColumn(doubleList(PnContextId::eStructRimToSumpHeight, L"SRS", {1000, 5000, 2000}, true));
  PnDataPartFamily family(table);
  int status = -1;
  PnDataSortedSizeTable* sizes = sizeList(family, status);
  ASSERT_EQ(status, eCatOk);
  ASSERT_EQ(sizes->getRowCount(), 1);
  EXPECT_EQ(codes(*sizes->getRowAt(0)), (std::vector<std::wstring>{L"PID", L"SRS"}));
  EXPECT_EQ(sizes->getRowAt(0)->getFieldAt(0)->getDoubleValue(), 300);

  // A list column holding no item ends the build there: no range, constant or formula follows.
  family.resetSizeList();
  table->appendConstListColumn(new PnDataList);
  // The constant is added so that its absence from the record shows where the build stopped.
  table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 25));
  sizes = sizeList(family, status);
  // The record begun before the failure stays in the list with PID, which came from the column
  // ahead of the empty one. A caller has to look at the status, since the row count alone does not
  // reveal the failure.
  EXPECT_EQ(status, eCatListWithoutItem);
  EXPECT_EQ(codes(*sizes->getRowAt(0)), (std::vector<std::wstring>{L"PID"}));
}

TEST_F(PartFamilySizeListTest, AnEmptyTableHasNoSizesAndConstantsOrFormulasAloneMakeOne) {
  PnDataPartFamily empty(new PnDataRawTable);
  int status = -1;
  empty.buildSizeList(status);
  EXPECT_EQ(status, eCatNoSizes);
  EXPECT_EQ(empty.getSizeData().getSortedSizes().getRowCount(), 0);

  // The cast gives the null argument the type of a table pointer. A family without a table can be
  // made, and the build answers with a status of its own, different from that of an empty table.
  PnDataPartFamily noTable(static_cast<PnDataRawTable*>(nullptr));
  noTable.buildSizeList(status);
  EXPECT_EQ(status, eCatMissingObject);

  // The family constants alone give one record, empty of them.
  PnDataPartFamily constants(requiredTable());
  // The identity constants are enough to make a size, yet records leave them out, so the count is
  // 1 while the record has no field.
  PnDataSortedSizeTable* sizes = sizeList(constants, status);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(sizes->getRowCount(), 1);
  EXPECT_EQ(sizes->getRowAt(0)->getFieldCount(), 0);

  PnDataRawTable* formulas = new PnDataRawTable;
  formulas->insertCalcColumn(0, calcField(PnContextId::eStructHeight, L"H", L"2.0 * 4.0"));
  PnDataPartFamily formulaOnly(formulas);
  // A direct build takes no sorted flag, so ownership of the calculated fields is chosen by hand,
  // and before the build, because it decides how the result fields are made.
  formulaOnly.getSizeData().getSortedSizes().setOwnsCalculatedFields(true);
  formulaOnly.buildSizeList(status);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(formulaOnly.getSizeData().getSortedSizes().getRowCount(), 1);
  EXPECT_DOUBLE_EQ(formulaOnly.getSizeData().getSortedSizes().getRowAt(0)->getFieldAt(0)->getDoubleValue(), 8);
}

TEST_F(PartFamilySizeListTest, AFailedEvaluationHoldsTheNoValueTextAndTheBuildGoesOn) {
  PnDataRawTable* table = sizedTable();
  // Position 1 puts the failing column between OD and ODm, so ODm moves to 2 and Label to 3. Both
  // are evaluated after the failure.
  table->insertCalcColumn(1, calcField(PnContextId::eStructLength, L"Bad", L"$Nowhere * 2"));
  PnDataPartFamily family(table);
  int status = -1;
  PnDataSortedSizeTable* sizes = sizeList(family, status);
  // The error outlasts the columns that succeed after it, so a bad status can come with a full
  // list of three records.
  EXPECT_EQ(status, eCatNoDefinition);
  ASSERT_EQ(sizes->getRowCount(), 3);
  for (const PnDataRecordDfExt* record : sizes->rows()) {
    const PnDataField* bad = fieldWithCode(*record, L"Bad");
    ASSERT_NE(bad, nullptr);
    // The failed field has become a text field to hold the message, so check the data type before
    // reading a number from a result.
    EXPECT_EQ(bad->getHeader()->getDataType(), PnDataType::eString);
    EXPECT_EQ(bad->getStringValue(), loadModuleString(PnCatalogTextId::kNoValue));
    // The columns after it are still evaluated.
    EXPECT_EQ(fieldWithCode(*record, L"ODm")->getHeader()->getDataType(), PnDataType::eDouble);
  }
  // Row 2 has PID 600: OD is 600 + 2 * 25 = 650, and ODm is 0.65 in spite of the failed column
  // between them.
  EXPECT_DOUBLE_EQ(fieldWithCode(*sizes->getRowAt(2), L"ODm")->getDoubleValue(), 0.65);
}

TEST_F(PartFamilySizeListTest, ASecondRequestKeepsTheFirstListUntilItIsReset) {
  PnDataPartFamily family(sizedTable());
  int status = -1;
  PnDataSortedSizeTable* first = sizeList(family, status);
  ASSERT_EQ(status, eCatOk);
  // The address is kept to show later that the records were not rebuilt.
  const PnDataRecordDfExt* firstRecord = first->getRowAt(0);
  // Asking again, even unsorted, answers -205 with the list as it was.
  PnDataSortedSizeTable* second = sizeList(family, status, false);
  EXPECT_EQ(status, eCatOutsideTable);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->getRowCount(), 3);
  EXPECT_EQ(second->getRowAt(0), firstRecord);
  // The refused unsorted request must not switch the ownership flag, which has to match the way
  // the existing fields were made.
  EXPECT_TRUE(second->ownsCalculatedFields());

  // The reset empties the list but keeps the list object, so the earlier pointer stays usable and
  // shows the flag of the new request.
  family.resetSizeList();
  sizeList(family, status, false);
  EXPECT_EQ(status, eCatOk);
  EXPECT_FALSE(first->ownsCalculatedFields());
}

TEST_F(PartFamilySizeListTest, AContentTypeOutOfRangeFailsTheListAndReadsZeroAfterwards) {
  // Given after the family was made, since making it reads (and resets) the content type.
  PnDataRawTable* table = sizedTable();
  // The column is added to the table after this point, so the configuration is bound again further
  // down to make it find the new field.
  PnDataPartFamily family(table);
  PnDataField* contentType = namedField(PnContextId::eContentType, 0, PnDataType::eInteger, L"CntTy", PnDataSource::eConstant);
  contentType->setIntValue(7);
  table->appendConstantColumn(contentType);
  int bound = -1;
  family.getPartCfg().initialize(bound, table);
  ASSERT_EQ(bound, eCatOk);
  int status = -1;
  PnDataSortedSizeTable* sizes = sizeList(family, status);
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(sizes->getRowCount(), 0);
  // The failed build writes to the table's own field: the 7 is replaced by 0, not merely ignored.
  EXPECT_EQ(contentType->getIntValue(), 0);
  // Starting from -1 shows that the 0 was written by the call.
  std::int32_t value = -1;
  family.getPartCfg().getContentType(status, value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(contentType->getHeader()->getDataType(), PnDataType::eInteger);
}

}  // namespace

namespace {

TEST_F(PartFamilySizeListTest, TheCurrentSizeIndexIsTheTablesRowAndMovingItEmptiesTheList) {
  PnDataPartFamily family(sizedTable());
  int status = -1;
  // The 7 is there to be overwritten: a table with no row chosen answers -1 with a good status, so
  // -1 alone is no error.
  int index = 7;
  family.getCurrentSizeIndex(status, index);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(index, -1);

  // The list is filled first so that the move has something to empty. Its records were built
  // around the earlier choice of row.
  sizeList(family, status);
  family.setCurrentSizeIndex(status, 2);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(family.getSizeData().getSortedSizes().getRowCount(), 0);
  family.getCurrentSizeIndex(status, index);
  EXPECT_EQ(index, 2);

  // The row count itself is outside: the current row stays.
  sizeList(family, status);
  // With three rows the valid indexes are 0 to 2.
  family.setCurrentSizeIndex(status, 3);
  EXPECT_EQ(status, eCatOutsideTable);
  family.getCurrentSizeIndex(status, index);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(index, 2);
  family.setCurrentSizeIndex(status, -1);
  EXPECT_EQ(status, eCatOutsideTable);

  // A stored index below -1 is reported as outside the table.
  family.selectRow(status, -3);
  // The stored index is handed back along with the error, so the output is written even when the
  // status is bad.
  family.getCurrentSizeIndex(status, index);
  EXPECT_EQ(status, eCatOutsideTable);
  EXPECT_EQ(index, -3);

  PnDataPartFamily noTable(static_cast<PnDataRawTable*>(nullptr));
  noTable.getCurrentSizeIndex(status, index);
  EXPECT_EQ(status, eCatMissingObject);
  // Without a table the output becomes -1, replacing the -3 left from the call before.
  EXPECT_EQ(index, -1);
  noTable.setCurrentSizeIndex(status, 0);
  EXPECT_EQ(status, eCatMissingObject);
}

TEST_F(PartFamilySizeListTest, BooleanSearchFlagsAreSetOrAddedOnlyForMatchableContexts) {
  PnDataPartFamily family(sizedTable());
  PnDataPfSearchAttrs& flags = family.getCatInfo().getSearchAttrs();
  PnDataRawTable& table = *family.getTable();
  // The count before the change is also the index at which an added constant will appear.
  const int constants = table.getConstantColumnCount();
  int status = -1;
  PnDataField* field = nullptr;
  flags.findField(status, PnContextId::ePlaceholderFlag, field);
  EXPECT_EQ(status, eCatUnusableContext);

  // No such flag exists yet, so a constant column is appended to the table and the same field
  // object is entered among the search flags.
  flags.setFlag(status, PnContextId::ePlaceholderFlag, true);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(table.getConstantColumnCount(), constants + 1);
  PnDataField* added = table.getConstantColumnAt(constants);
  EXPECT_EQ(added->getContextId(), PnContextId::ePlaceholderFlag);
  EXPECT_EQ(added->getHeader()->getDataType(), PnDataType::eBoolean);
  EXPECT_TRUE(added->getBoolValue());
  flags.findField(status, PnContextId::ePlaceholderFlag, field);
  EXPECT_EQ(field, added);

  // Set again: the same field changes, nothing is added.
  flags.setFlag(status, PnContextId::ePlaceholderFlag, false);
  EXPECT_EQ(status, eCatOk);
  EXPECT_FALSE(added->getBoolValue());
  EXPECT_EQ(table.getConstantColumnCount(), constants + 1);

  // The row id is no search attribute; the domain is, but holds no truth value.
  flags.setFlag(status, PnContextId::eBasicTableRowId, true);
  EXPECT_EQ(status, eCatBadArguments);
  // The domain constant is put among the flags by hand, so that the call finds an existing field
  // that is text. It is refused and the text stays as it was.
  flags.getFlagFields().appendField(table.getConstantColumnAt(0));
  flags.setFlag(status, PnContextId::eCatalogDomain, true);
  EXPECT_EQ(status, eCatNoDefinition);
  EXPECT_EQ(table.getConstantColumnAt(0)->getStringValue(), L"Pipe_Domain");
  // A definition that is no truth value is not added.
  flags.setFlag(status, PnContextId::eCatalogSubType, true);
  EXPECT_EQ(status, eCatNoDefinition);
  EXPECT_EQ(table.getConstantColumnCount(), constants + 1);
}

TEST_F(PartFamilySizeListTest, ContextTestsListFoldersAndColumnNames) {
  // The accepted ids are not one unbroken range: 211 and 215 are refused between accepted
  // neighbours. The id is printed to name the value that fails.
  for (int id : {200, 204, 210, 212, 213, 214, 216, 217, 400, 500}) EXPECT_TRUE(isMatchableContextId(id)) << id;
  for (int id : {0, 199, 211, 215, 218, 301, 401, 501}) EXPECT_FALSE(isMatchableContextId(id)) << id;
  // Here the ids do form a range, and 500 and 505 test just outside both ends.
  for (int id : {501, 502, 503, 504}) EXPECT_TRUE(isStructureDimensionContext(id)) << id;
  for (int id : {500, 505}) EXPECT_FALSE(isStructureDimensionContext(id)) << id;

  // The folder is the text before the first separator, of either kind. A key with no separator, or
  // one that starts with it, gives an empty folder.
  const struct {
    const wchar_t* key;
    const wchar_t* folder;
  } keys[] = {{L"Pipes/Concrete/Box", L"Pipes"}, {L"Pipes\\Concrete", L"Pipes"}, {L"Box.xml", L""}, {L"", L""},
              {L"/Box.xml", L""}};
  for (const auto& k : keys) {
    PnDataPartLookup hit;
    hit.setTableUrl(k.key);
    EXPECT_EQ(hit.getKeyFolder(), k.folder) << k.key;
  }

  PnDataList empty;
  EXPECT_EQ(empty.getFirstItemIndex(), -1);
  EXPECT_EQ(empty.getFirstItemContext(), -1);
  std::unique_ptr<PnDataList> list(doubleList(PnContextId::ePipeInnerDiameter, L"PID", {300}, false));
  // The list keeps no index of its own for this: the answer is read from the first item's header.
  list->getFirstElement()->getHeader()->setIndex(2);
  EXPECT_EQ(list->getFirstItemIndex(), 2);
  EXPECT_EQ(list->getFirstItemContext(), PnContextId::ePipeInnerDiameter);

  std::unique_ptr<PnDataRawTable> table(sizedTable());
  PnDataRecordDfExt record;
  // The null entry comes first to show that the search steps over it and goes on.
  record.appendField(nullptr);
  record.appendField(table->getConstantColumnAt(1));
  EXPECT_EQ(findFieldByContextId(record, PnContextId::eCatalogPartType), table->getConstantColumnAt(1));
  EXPECT_EQ(findFieldByContextId(record, PnContextId::eCatalogDomain), nullptr);

  // Column values by code: case counts.
  PnDataList values;
  // Each call refills the list: three row values here, then two materials, not five. A fixed list
  // gives all its items, not just the current one, and a failed search leaves the list empty.
  ASSERT_TRUE(table->getColumnValuesByName(L"PID", values));
  EXPECT_EQ(values.getElementCount(), 3);
  EXPECT_EQ(values.getElementAt(2)->getDoubleValue(), 600);
  ASSERT_TRUE(table->getColumnValuesByName(L"Mat", values));
  EXPECT_EQ(values.getElementCount(), 2);
  EXPECT_FALSE(table->getColumnValuesByName(L"pid", values));
  EXPECT_EQ(values.getElementCount(), 0);
  // A calculated column has no values of its own.
  EXPECT_FALSE(table->getColumnValuesByName(L"OD", values));
}

TEST_F(PartFamilySizeListTest, FamilyIdAndContentPathComeFromTheirFields) {
  PnDataPartFamily family(sizedTable());
  EXPECT_EQ(family.getFamilyId(), L"3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  int status = -1;
  // The starting text shows that a failed call leaves the output alone, unlike the current size
  // index, which is set to -1.
  EvRmCString path = L"unchanged";
  family.getContentPath(status, path);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(path, L"unchanged");

  // The test keeps ownership and the holder gets a bare pointer, so the field has to outlive the
  // calls that read the path.
  std::unique_ptr<PnDataField> content(textField(PnContextId::eSourcePartUrl, L"PrtUS", L"C:\\content\\box.oxd"));
  family.getContentHolder().setContentObject(content.get());
  family.getContentPath(status, path);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(path, L"C:\\content\\box.oxd");

  // A part id that holds no text gives no family id.
  PnDataField* id = nullptr;
  // The search returns the table's own field, so changing its header type here changes what the
  // family reads next.
  family.getTable()->findField(PnContextId::eCatalogPartId, 0, id);
  id->getHeader()->setDataType(PnDataType::eInteger);
  EXPECT_EQ(family.getFamilyId(), L"");
}

TEST_F(PartFamilySizeListTest, TheCatalogsCurrentSizeRecordClearsTheLastErrorFirst) {
  PnDataPartFamily family(sizedTable());
  // The record is made for the table's current row, here PID 450, which gives the 0.5 checked at
  // the end.
  family.getTable()->setCurrentRow(1);
  // An error is planted first, since otherwise a clean value afterwards would not show that the
  // call had cleared it.
  setCatalogLastError(eCatErrBadArgument);
  PnDataRecord* record = nullptr;
  ASSERT_TRUE(testCatalog()->getCurrentSizeRecord(*family.getTable(), record, true));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_DOUBLE_EQ(fieldWithCode(*record, L"ODm")->getDoubleValue(), 0.5);
}

}  // namespace

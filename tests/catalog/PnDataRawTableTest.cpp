// The raw part-family table: column counts and order, finders, cursors, column edits.
#include <gtest/gtest.h>

#include <vector>

#include "PnCatalogTableBuilder.h"
#include "PnCatalogTestSupport.h"
#include "com/ComXmlDocument.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "ev/PnInvalidArgException.h"
#include "parts/PnPartDataIds.h"

namespace {

using catalogtest::makeField;

// Tests the raw table's columns: how they are counted, walked, found, inserted and removed, and
// what its two row cursors answer. Basic columns live as fields in the rows, while the other kinds
// are kept in lists of the table, so removing a basic column can cost whole rows. Lookups go
// through the kinds in a fixed order, with basic before constant. The later tests cover reading a
// boolean from a record, resetting the common settings and copying a table with its row ids.
PnDataField* codedField(int contextId, int index, const wchar_t* code) {
  PnDataField* field = makeField(contextId, index, PnDataType::eDouble);
  field->getHeader()->setCode(code);
  return field;
}

// Each element is a field of its own with the same id, index and code, so the list stands for one
// column whichever element is selected. Nothing here deletes the list; the tests hand it to a
// table.
PnDataList* listOf(int contextId, int index, const wchar_t* code, int count = 1) {
  auto* list = new PnDataList;
  for (int i = 0; i < count; ++i) list->appendElement(codedField(contextId, index, code));
  return list;
}

// Row fields share the headers of row 0, as a table read from a file does.
PnDataRecord* rowLike(const PnDataRecord* first) {
  auto* row = new PnDataRecord;
  first->copyTo(row);
  return row;
}

// Two basic columns (204 and 401) in three rows, one constant list (402), one range
// (403) and three constants (501, 502, 401).
class PnDataRawTableTest : public ::testing::Test {
protected:
  // Id 401 is both a basic column and a constant, with the codes PID and PIDC, so a lookup by id
  // has to choose between them. The range column alone has index 2, so a lookup of 403 with index
  // 0 must miss.
  void SetUp() override {
    catalogtest::fillVocabularies();
    auto* first = new PnDataRecord;
    first->appendField(codedField(204, 0, L"PrtSN"));
    first->appendField(codedField(401, 0, L"PID"));
    table.appendRow(first);
    table.appendRow(rowLike(first));
    table.appendRow(rowLike(first));
    table.appendConstListColumn(listOf(402, 0, L"PIH", 2));
    table.appendRangeColumn(listOf(403, 2, L"PIW"));
    table.appendConstantColumn(codedField(501, 0, L"SBSH"));
    table.appendConstantColumn(codedField(502, 0, L"SBSD"));
    table.appendConstantColumn(codedField(401, 0, L"PIDC"));
  }
  PnDataRawTable table;
};

TEST_F(PnDataRawTableTest, IteratesBasicListAndConstantColumnsInKindOrder) {
  PnDataRawTable small;
  auto* row = new PnDataRecord;
  row->appendField(codedField(204, 0, L"PrtSN"));
  row->appendField(codedField(401, 0, L"PID"));
  small.appendRow(row);
  small.appendConstListColumn(listOf(402, 0, L"PIH"));
  for (int id : {501, 502, 503}) small.appendConstantColumn(codedField(id, 0, L"C"));

  PnDataColumnIterator& it = small.iterateColumns();
  // Two basic columns, one list and three constants make six; the missing range and formula
  // columns add nothing.
  EXPECT_EQ(it.getCount(), 6);
  std::vector<int> seen;
  while (it.hasNext()) {
    PnDataField* field = it.next();
    // An empty entry would show up as -1 instead of crashing the test.
    seen.push_back(field ? field->getContextId() : -1);
  }
  EXPECT_EQ(seen, (std::vector<int>{204, 401, 402, 501, 502, 503}));

  // The same iterator is used again after it ran to its end. Setting a kind limits both the count
  // and the walk to that kind.
  it.setKind(PnDataRawTable::eConstantColumn);
  EXPECT_EQ(it.getCount(), 3);
  it.setKind(PnDataRawTable::eRangeColumn);
  EXPECT_FALSE(it.hasNext());
  // Going past the end raises an error instead of returning null, because null already stands for
  // an empty entry.
  EXPECT_THROW(it.next(), PnInvalidArgException);
}

TEST_F(PnDataRawTableTest, FindFieldPrefersBasicAndCalculatedOverConstant) {
  PnDataField* field = nullptr;
  EXPECT_EQ(table.findField(401, 0, field), PnDataRawTable::eBasicColumn);
  // The field in row 0 stands for the whole basic column.
  EXPECT_EQ(field, table.getRowAt(0)->getFieldAt(1));
  EXPECT_EQ(table.findField(402, 0, field), PnDataRawTable::eConstListColumn);
  EXPECT_EQ(table.findField(403, 2, field), PnDataRawTable::eRangeColumn);
  // The id matches but the index does not, 0 against 2. eAnyKind is the answer for no match.
  EXPECT_EQ(table.findField(403, 0, field), PnDataRawTable::eAnyKind);
  EXPECT_EQ(table.findField(502, 0, field), PnDataRawTable::eConstantColumn);

  // Gives the formula the identity of an existing constant, so the same lookup now changes its
  // answer from constant to calculated.
  table.insertCalcColumn(0, codedField(502, 0, L"CALC"));
  EXPECT_EQ(table.findField(502, 0, field), PnDataRawTable::eCalcColumn);
  // The data source follows the kind of column that the field was added as; codedField names none.
  EXPECT_EQ(field->getHeader()->getDataSource(), PnDataSource::eCalculated);
  EXPECT_EQ(table.getConstantColumnAt(0)->getHeader()->getDataSource(), PnDataSource::eConstant);

  PnDataRawTable empty;
  // A table without rows has no row 0 to read basic columns from, so the lookup must pass on to
  // the constants.
  empty.appendConstantColumn(codedField(401, 0, L"PID"));
  EXPECT_EQ(empty.getBasicColumnCount(), 0);
  EXPECT_EQ(empty.findField(401, 0, field), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(empty.basicColumnIndexOf(401, 0), -1);
}

TEST_F(PnDataRawTableTest, ColumnFieldAndBasicPositionFollowTheWalkOrder) {
  PnDataField* field = nullptr;
  EXPECT_EQ(table.findColumnField(401, field), PnDataRawTable::eBasicColumn);
  EXPECT_EQ(field, table.getRowAt(0)->getFieldAt(1));
  // This finder takes no index, so it finds 403 although that column has index 2.
  EXPECT_EQ(table.findColumnField(403, field), PnDataRawTable::eRangeColumn);
  EXPECT_EQ(table.basicColumnIndexOf(401, 0), 1);
  EXPECT_EQ(table.basicColumnIndexOf(402, 0), -1);
  EXPECT_EQ(table.getBasicColumnCount(), 2);
  // Two basic columns, one list, one range and three constants. The list counts once although it
  // holds two elements.
  EXPECT_EQ(table.getColumnCount(), 7);

  table.getRowAt(0)->getFieldAt(1)->setDoubleValue(12.0);
  // A double is written with six decimals. The text comes from the basic column 401, not from the
  // constant with the same id.
  EXPECT_EQ(table.getFieldValueText(401, 0), L"12.000000");
  EXPECT_EQ(table.getFieldValueText(999, 0), L"");
}

TEST_F(PnDataRawTableTest, FindersSeeIdentityChangesMadeThroughSharedHeaders) {
  PnDataField* field = nullptr;
  // This first lookup matters: if the table remembered its result, the checks after the renaming
  // would get a stale answer.
  ASSERT_EQ(table.findField(401, 0, field), PnDataRawTable::eBasicColumn);
  // Row 2 shares row 0's header: renaming the column through it moves the basic column.
  table.getRowAt(2)->getFieldAt(1)->getHeader()->setContextId(405);
  // The basic column no longer has this id, so the constant 401 that it used to hide is found.
  EXPECT_EQ(table.findField(401, 0, field), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(table.findField(405, 0, field), PnDataRawTable::eBasicColumn);
  EXPECT_EQ(table.basicColumnIndexOf(405, 0), 1);

  // A field appended to row 0 after the first lookup is a new basic column.
  table.getRowAt(0)->appendField(codedField(999, 0, L"NEW"));
  // Positions 0 and 1 are taken, so the new column is at 2.
  EXPECT_EQ(table.basicColumnIndexOf(999, 0), 2);

  // Deep-copying another column into a row field changes that field's identity too.
  PnDataField replacement;
  // No id is set here. The later lookup by 503 works because the header gets its id from the name,
  // which needs the vocabularies loaded in SetUp.
  replacement.getHeader()->setContextName(L"StructLength");
  replacement.getHeader()->setDataType(PnDataType::eDouble);
  replacement.copyTo(table.getRowAt(0)->getFieldAt(0));
  EXPECT_EQ(table.basicColumnIndexOf(503, 0), 0);
  EXPECT_EQ(table.basicColumnIndexOf(204, 0), -1);
}

TEST(PnDataRawTableCursors, CursorEqualToTheRowCountAnswersMinusOneForTheSecondCursorOnly) {
  PnDataRawTable table;
  // The first row is empty and only the second has two fields, so the removal below has to look
  // beyond row 0 to reach the case that deletes every row.
  table.appendRow(new PnDataRecord);
  auto* row = new PnDataRecord;
  row->appendField(codedField(204, 0, L"PrtSN"));
  row->appendField(codedField(401, 0, L"PID"));
  table.appendRow(row);
  table.setCurrentRow(1);
  table.setCurrentRowB(1);
  table.setCurrentRowB(2);  // not below the count: ignored
  // The two-field row makes the removal delete every row; the stored cursors stay 1,
  // which equals the count once one row is back.
  table.removeBasicColumnAt(0);
  ASSERT_EQ(table.getRowCount(), 0);
  table.appendRow(new PnDataRecord);
  ASSERT_EQ(table.getRowCount(), 1);
  // The stored cursors are 1 and the count is 1, so both point just past the end. This cursor
  // reports -1 for that, while the other falls back to row 0.
  EXPECT_EQ(table.getCurrentRowB(), -1);
  EXPECT_EQ(table.getCurrentRow(), 0);

  PnDataRawTable none;
  // Without rows there is nothing to fall back to, so both cursors answer -1.
  EXPECT_EQ(none.getCurrentRow(), -1);
  EXPECT_EQ(none.getCurrentRowB(), -1);
}

TEST_F(PnDataRawTableTest, ColumnIdFreeComparesIdentityOrCodeAndNeverRangeColumns) {
  struct Case {
    int contextId;
    int index;
    const wchar_t* code;
    bool free;
  };
  // A column is taken if its id and index both match, or if its code matches without regard to
  // case. For example, 401 with index 0 clashes, while 401 with index 2 is free.
  const Case cases[] = {
      {401, 0, L"", false},      // basic column identity
      {402, 0, L"", false},      // constant-list identity
      {501, 0, L"", false},      // constant identity
      {403, 2, L"", true},       // a range column does not clash
      {401, 2, L"", true},       // identity compares the index too
      {0, -1, L"prtsn", false},  // code without case
      {0, -1, L"piw", true},     // a range column's code does not clash
      {401, -1, L"NONE", true},  // index -1: codes only
      {0, -1, L"", false},       // nothing to compare
  };
  for (const Case& c : cases) {
    // The code is converted to UTF-8 because the test message is a narrow stream.
    EXPECT_EQ(table.isColumnIdFree(c.contextId, c.index, c.code), c.free)
        << c.contextId << "/" << c.index << "/" << EvRmCString(c.code).toUtf8();
  }
  // Id 0 without a code leaves nothing to compare, and so does index -1 on the next line. The
  // answer is then false, so a column without identity does not pass as free.
  EXPECT_FALSE(table.isColumnIdFree(0, 2));
  EXPECT_FALSE(table.isColumnIdFree(401, -1));
  EXPECT_TRUE(table.isColumnIdFree(404, 0));
  EXPECT_FALSE(table.isColumnCodeFree(L""));
  EXPECT_FALSE(table.isColumnCodeFree(L"SBSD"));
  EXPECT_TRUE(table.isColumnCodeFree(L"XYZ"));
}

TEST_F(PnDataRawTableTest, RemovingAtThePositionOfTheCountDiffersByColumnKind) {
  const int constants = table.getConstantColumnCount();
  // With three constants, position 3 is quietly ignored, while -1 raises an error.
  table.removeConstantColumnAt(constants);
  EXPECT_EQ(table.getConstantColumnCount(), constants);
  EXPECT_THROW(table.removeConstantColumnAt(-1), PnInvalidArgException);
  table.insertCalcColumn(0, codedField(219, 0, L"STest"));
  // Formula columns are stricter: position 1 of one column raises an error. Code that removes
  // columns cannot treat the two kinds alike.
  EXPECT_THROW(table.removeCalcColumnAt(table.getCalcColumnCount()), PnInvalidArgException);
  table.removeCalcColumnAt(0);
  EXPECT_EQ(table.getCalcColumnCount(), 0);
  table.removeConstantColumnAt(0);
  EXPECT_EQ(table.getConstantColumnCount(), constants - 1);

  // There is one constant list, so position 1 is the count, and it is refused as for formulas.
  EXPECT_THROW(table.removeConstListColumnAt(1), PnInvalidArgException);
  PnDataList stranger;
  // Range columns are removed by their list and not by position. A list that the table does not
  // hold is refused, and it must not be deleted, since this one lives on the stack.
  EXPECT_THROW(table.removeRangeColumn(&stranger), PnInvalidArgException);
  table.removeRangeColumn(table.getRangeColumnAt(0));
  EXPECT_EQ(table.getRangeColumnCount(), 0);
  // A null constant gets no position, so the answer is -1.
  EXPECT_EQ(table.appendConstantColumn(nullptr), -1);
}

TEST_F(PnDataRawTableTest, InsertingPastTheEndLeavesEmptyEntriesThatEveryWalkSkips) {
  // One list exists, at position 0. Inserting at 3 fills positions 1 and 2 with null, so the count
  // becomes 4.
  table.insertConstListColumn(3, listOf(510, 0, L"SIW"));
  ASSERT_EQ(table.getConstListColumnCount(), 4);
  EXPECT_EQ(table.getConstListColumnAt(1), nullptr);
  EXPECT_EQ(table.getConstListColumnAt(2), nullptr);
  // Constants fill positions 0 to 2, so 3, 4 and 5 become empty.
  table.insertConstantColumn(6, codedField(509, 0, L"SIL"));
  // No formula exists yet, so positions 0 and 1 become empty.
  table.insertCalcColumn(2, codedField(219, 0, L"STest"));

  PnDataField* field = nullptr;
  EXPECT_EQ(table.findField(510, 0, field), PnDataRawTable::eConstListColumn);
  EXPECT_EQ(table.findField(509, 0, field), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(table.findColumnField(219, field), PnDataRawTable::eCalcColumn);
  PnDataList* list = nullptr;
  EXPECT_TRUE(table.findConstListColumn(510, 0, list));
  EXPECT_FALSE(table.findConstListColumn(777, list));
  // The pointer held the list found just before; a failed search sets it back to null, so a caller
  // cannot go on using the earlier result.
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(table.isColumnIdFree(777, 0));
  EXPECT_FALSE(table.isColumnCodeFree(L"sil"));
  // Resetting the selections visits the lists too, so it must also step over the two null ones.
  table.resetSelections();

  int nulls = 0, named = 0;
  PnDataColumnIterator& it = table.iterateColumns();
  while (it.hasNext()) (it.next() ? named : nulls)++;
  EXPECT_EQ(nulls, 2 + 3 + 2);  // two empty lists, three empty constants, two empty formulas
  // The count includes empty entries: 2 basic, 4 lists, 1 range, 7 constants and 3 formulas make
  // 17, of which 10 are named.
  EXPECT_EQ(named, table.getColumnCount() - nulls);

  table.removeConstListColumnAt(1);  // an empty entry goes without a fault
  // Constants and formulas still have empty entries here, so reset has to cope with null as well.
  table.reset();
  EXPECT_EQ(table.getColumnCount(), 0);
}

TEST_F(PnDataRawTableTest, RemovingABasicColumnStopsAtATwoFieldRowAndDeletesEveryRow) {
  PnDataRawTable wide;
  auto* first = new PnDataRecord;
  for (int id : {204, 401, 402}) first->appendField(codedField(id, 0, L"C"));
  wide.appendRow(first);
  // The rows have three, two and three fields. The short one in the middle makes the removal
  // delete every row, including the first, which had fields to spare.
  auto* second = new PnDataRecord;
  second->appendField(codedField(204, 0, L"C"));
  second->appendField(codedField(401, 0, L"C"));
  wide.appendRow(second);
  wide.appendRow(rowLike(first));
  wide.removeBasicColumnAt(1);
  EXPECT_EQ(wide.getRowCount(), 0);

  table.removeBasicColumnAt(0);
  // Every row of the fixture has two fields: the first one stops the walk.
  EXPECT_EQ(table.getRowCount(), 0);

  PnDataRawTable three;
  auto* a = new PnDataRecord;
  for (int id : {204, 401, 402}) a->appendField(codedField(id, 0, L"C"));
  three.appendRow(a);
  three.appendRow(rowLike(a));
  three.removeBasicColumnAt(1);
  // No row has just two fields here, so both rows stay and lose one field each. Column 402 moves
  // from position 2 to position 1.
  ASSERT_EQ(three.getRowCount(), 2);
  EXPECT_EQ(three.getBasicColumnCount(), 2);
  EXPECT_EQ(three.basicColumnIndexOf(402, 0), 1);
}

TEST(PnDataRawTableValues, BoolValueReportsMissingAndWrongTypedFields) {
  PnDataRecord record;
  PnDataField* flag = makeField(212, 0, PnDataType::eBoolean);
  flag->setBoolValue(true);
  record.appendField(flag);
  record.appendField(makeField(204, 0, PnDataType::eString));
  bool value = false;
  EXPECT_EQ(PnDataRawTable::getBoolValue(record, 212, value), eCatOk);
  EXPECT_TRUE(value);
  // The record form tells the two failures apart: no field with this id gives one status, and a
  // field of another type gives a different one.
  EXPECT_EQ(PnDataRawTable::getBoolValue(record, 213, value), eCatUnusableContext);
  EXPECT_EQ(PnDataRawTable::getBoolValue(record, 204, value), eCatWrongDataType);
}

TEST(PnDataRawTableValues, BoolValueOfAHoldingObjectAnswersFalseForAMissingField) {
  PnDataRecord owner;  // owns the fields the holding record points at
  PnDataField* flag = makeField(212, 0, PnDataType::eBoolean);
  flag->setBoolValue(true);
  owner.appendField(flag);
  PnDataField* text = makeField(204, 0, PnDataType::eString);
  owner.appendField(text);
  PnDataRecordDfExt holder;
  // Both records point at the same fields, so only one of them may delete them.
  holder.appendField(flag);
  holder.appendField(text);

  bool value = false;
  EXPECT_EQ(PnDataRawTable::getBoolValue(holder, 212, value), eCatOk);
  EXPECT_TRUE(value);
  // A missing field is no error here: the answer is status 0 and false.
  EXPECT_EQ(PnDataRawTable::getBoolValue(holder, 213, value), eCatOk);
  EXPECT_FALSE(value);
  // Set to true first, so that the check after the wrong-type call can tell an untouched value
  // from one set to false.
  value = true;
  EXPECT_EQ(PnDataRawTable::getBoolValue(holder, 204, value), eCatWrongDataType);
  EXPECT_TRUE(value);  // left as it was
  // The record form still tells a missing field apart.
  EXPECT_EQ(PnDataRawTable::getBoolValue(owner, 213, value), eCatUnusableContext);
}

TEST(PnDataCommonTable, ResetRestoresDefaultsButKeepsTheExpansionCheck) {
  PnDataRawTable table;
  // The settings are moved off their defaults first; otherwise the checks after reset would pass
  // even if reset did nothing.
  table.setImagePath(L"a.bmp");
  table.setRowLimit(1);
  table.setFamilyValue(7);
  table.setCustomSizing(false);
  table.setRelativePathPreference(false);
  table.setCheckAfterExpand(true);
  ComXmlDocument source;
  ASSERT_TRUE(source.loadXml(L"<Table/>"));
  table.setSourceNode(source.documentElement());
  // Setting a node also gives the table a source document, and reset has to clear both.
  ASSERT_TRUE(table.getSourceDocument().has_value());
  PnDataCommonTable copy;
  copy = table;
  EXPECT_EQ(copy.getImagePath(), L"a.bmp");
  EXPECT_EQ(copy.getRowLimit(), 1u);
  EXPECT_TRUE(copy.getCheckAfterExpand());
  // Assignment brings the settings across but not the source node, so the copy is not tied to the
  // XML that the table came from.
  EXPECT_TRUE(copy.getSourceNode().isNull());
  table.reset();
  EXPECT_TRUE(table.getSourceNode().isNull());
  EXPECT_FALSE(table.getSourceDocument().has_value());
  EXPECT_EQ(table.getImagePath(), L"");
  EXPECT_EQ(table.getRowLimit(), PnDataCommonTable::kDefaultRowLimit);
  EXPECT_EQ(table.getFamilyValue(), 0u);
  EXPECT_TRUE(table.getCustomSizing());
  EXPECT_TRUE(table.getRelativePathPreference());
  // The default cannot explain this value alone: it was set to true above and must survive the
  // reset.
  EXPECT_TRUE(table.getCheckAfterExpand());
  EXPECT_TRUE(table.checkTable());
}

}  // namespace

// A copy's rows are the first row's fields with each source row's values: row ids and
// values come across, and a row whose source has no row id value gets a fresh one.
TEST(PnDataRawTableCopy, RowsKeepTheirIdsAndValuesAndARowWithoutAnIdGetsAFreshOne) {
  catalogtest::fillVocabularies();
  PnDataRawTable source;
  auto* first = new PnDataRecord;
  // The first row is the pattern for the others: its row id starts as empty text and its PID as 0.
  first->appendField(catalogtest::textField(PnContextId::eBasicTableRowId, L"BTRowID", L"", PnDataSource::eBasicTable));
  first->appendField(catalogtest::doubleField(401, L"PID", 0.0, PnDataSource::eBasicTable));
  source.appendRow(first);
  const wchar_t* ids[] = {L"r0", L"r1", L"r2"};
  for (int r = 0; r < 3; ++r) {
    // Row 0 is already in the source, so it is only given values, while rows 1 and 2 are made from
    // it and then appended.
    PnDataRecord* row = r == 0 ? first : rowLike(first);
    row->getFieldAt(0)->setStringValue(ids[r]);
    // The rows get 300, 450 and 600, so a mix-up between rows would show.
    row->getFieldAt(1)->setDoubleValue(300.0 + 150.0 * r);
    if (r > 0) source.appendRow(row);
  }
  source.appendRow(new PnDataRecord);  // no fields at all

  PnDataRawTable copy;
  copy = source;
  ASSERT_EQ(copy.getRowCount(), 4);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(copy.getRowAt(r)->getFieldAt(0)->getStringValue(), ids[r]);
    EXPECT_EQ(copy.getRowAt(r)->getFieldAt(1)->getDoubleValue(), 300.0 + 150.0 * r);
    // The copy's fields are its own.
    EXPECT_NE(copy.getRowAt(r)->getFieldAt(0), source.getRowAt(r)->getFieldAt(0));
  }
  // The source row has no fields, yet its copy has an id and a PID, because the fields come from
  // the first row.
  const EvRmCString fresh = copy.getRowAt(3)->getFieldAt(0)->getStringValue();
  EXPECT_EQ(fresh.size(), 36u);
  // With no value of its own to bring across, the row keeps the 300 of the first row instead of 0.
  EXPECT_EQ(copy.getRowAt(3)->getFieldAt(1)->getDoubleValue(), 300.0);
}

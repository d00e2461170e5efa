// Part-family table values, row copies, deep assignment and column changes.
#include <gtest/gtest.h>

#include <vector>

#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataRawTable.h"
#include "frame/PnResourceModule.h"
#include "win/WinGuid.h"

namespace {

using namespace catalogtest;

// Tests PnDataRawTable on its own, without a family around it: reading column values, duplicating
// rows, assigning tables, and adding, removing and converting columns. The fixture builds one
// table whose rows hold the row id, the diameter and the material at positions 0, 1 and 2, with
// one further column of each other kind, and the tests rely on those positions. Much of the
// checking compares header pointers, since the fields of a column share one header, while a copied
// table must have headers of its own.
std::vector<double> doublesOf(const PnDataList& list) {
  std::vector<double> values;
  for (const PnDataField* field : list.elements()) values.push_back(field->getDoubleValue());
  return values;
}

std::vector<EvRmCString> textsOf(const PnDataList& list) {
  std::vector<EvRmCString> values;
  for (const PnDataField* field : list.elements()) values.push_back(field->getStringValue());
  return values;
}

// Rows of inner diameters 6, 8, 6, 10 with materials; a constant list of heights, a range
// of widths, the part name as a constant and the size name calculated.
class PnFamilyTableValues : public ::testing::Test {
protected:
  // Builds seven columns in all: three basic ones, counting the row id, and one each of the list,
  // range, constant and calculated kinds.
  void SetUp() override {
    fillVocabularies();
    addDoubleRows(table, PnContextId::ePipeInnerDiameter, L"PID", {6, 8, 6, 10});
    // The lower-case spelling in the third row is there for the tests of comparison without case.
    const wchar_t* materials[] = {L"Concrete", L"PVC", L"concrete", L"PVC"};
    auto* material = textField(300, L"Mat", materials[0], PnDataSource::eBasicTable);
    table.getRowAt(0)->appendField(material);
    // The remaining rows take the header made for row 0, so the material is one column and not
    // four unrelated fields.
    for (int r = 1; r < 4; ++r) {
      auto* value = new PnDataField(material->getHeader());
      value->setStringValue(materials[r]);
      table.getRowAt(r)->appendField(value);
    }
    table.appendConstListColumn(doubleList(PnContextId::ePipeInnerHeight, L"PIH", {1, 2}, false));
    table.appendRangeColumn(doubleList(PnContextId::ePipeInnerWidth, L"PIW", {3}, true));
    table.appendConstantColumn(textField(PnContextId::eCatalogPartName, L"PrtNm", L"Concrete Pipe"));
    table.insertCalcColumn(0, calcField(PnContextId::ePartSizeName, L"PrtSN", L"\"$PrtNm\"", PnDataType::eString));
  }

  PnDataRawTable table;
};

// The same list receives each result in turn; a call replaces what the list held, and a refused
// one leaves it empty.
TEST_F(PnFamilyTableValues, ColumnValuesComeFromEveryKindButCalculated) {
  PnDataList values;
  ASSERT_TRUE(table.getColumnValues(PnContextId::ePipeInnerDiameter, 0, values));
  // Repeated values stay: the diameter 6 appears twice, once for each row that has it.
  EXPECT_EQ(doublesOf(values), (std::vector<double>{6, 8, 6, 10}));
  // Basic values share the column's header.
  EXPECT_EQ(values.getElementAt(0)->getHeader(), table.getRowAt(0)->getFieldAt(1)->getHeader());

  ASSERT_TRUE(table.getColumnValues(PnContextId::ePipeInnerHeight, 0, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{1, 2}));
  EXPECT_EQ(values.getElementAt(0)->getHeader()->getCode(), L"PIH");
  EXPECT_EQ(values.getElementAt(0)->getHeader(), values.getElementAt(1)->getHeader());
  // List values come with a new header that they share among themselves, whereas basic values use
  // the table's own. Changing the header of a basic result would therefore change the table.
  EXPECT_NE(values.getElementAt(0)->getHeader(), table.getConstListColumnAt(0)->getFirstElement()->getHeader());

  ASSERT_TRUE(table.getColumnValues(PnContextId::eCatalogPartName, 0, values));
  ASSERT_EQ(values.getElementCount(), 1);
  EXPECT_EQ(values.getElementAt(0)->getStringValue(), L"Concrete Pipe");

  // A calculated column holds an expression and no values, so the request is refused.
  EXPECT_FALSE(table.getColumnValues(PnContextId::ePartSizeName, 0, values));
  EXPECT_EQ(values.getElementCount(), 0);
  // The context exists, but only with index 0; the index is part of a column's identity.
  EXPECT_FALSE(table.getColumnValues(PnContextId::ePipeInnerDiameter, 1, values));

  // This form takes no index. The range was built from the single value 3, which is all it gives
  // back.
  ASSERT_TRUE(table.getColumnValuesByContext(PnContextId::ePipeInnerWidth, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{3}));
}

TEST_F(PnFamilyTableValues, DistinctValuesKeepTheFirstOfEqualValuesInRowOrder) {
  PnDataList values;
  // Rows 6, 8, 6, 10 give 6, 8, 10: the third row adds nothing, and the order is that of first
  // appearance, not a sorted one.
  ASSERT_TRUE(table.collectDistinctValues(PnContextId::ePipeInnerDiameter, 0, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{6, 8, 10}));
  // Texts are equal without case; the first spelling stays.
  ASSERT_TRUE(table.collectDistinctValues(300, 0, values));
  EXPECT_EQ(textsOf(values), (std::vector<EvRmCString>{L"Concrete", L"PVC"}));
  // Only basic columns have rows of values.
  EXPECT_FALSE(table.collectDistinctValues(PnContextId::ePipeInnerHeight, 0, values));
}

TEST_F(PnFamilyTableValues, ValuesWhereTakeOnlyRowsWhoseKeyColumnHoldsTheKey) {
  // The key is built on the material column's header, which tells the search which column to
  // compare; its text is the value to look for.
  PnDataField key(table.getRowAt(0)->getFieldAt(2)->getHeader());
  key.setStringValue(L"CONCRETE");
  PnDataList values;
  // Rows 0 and 2 both match, as case is ignored, and both have the diameter 6. One 6 comes back,
  // so the results are distinct as well as filtered.
  ASSERT_TRUE(table.collectValuesWhere(&key, PnContextId::ePipeInnerDiameter, 0, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{6}));
  key.setStringValue(L"pvc");
  // Rows 1 and 3 match and give 8 and 10.
  ASSERT_TRUE(table.collectValuesWhere(&key, PnContextId::ePipeInnerDiameter, 0, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{8, 10}));
  key.setStringValue(L"Steel");
  // No matching row is answered like a missing key: with false.
  EXPECT_FALSE(table.collectValuesWhere(&key, PnContextId::ePipeInnerDiameter, 0, values));
  EXPECT_FALSE(table.collectValuesWhere(nullptr, PnContextId::ePipeInnerDiameter, 0, values));

  // A row without the key column is skipped.
  delete table.getRowAt(1)->detachFieldAt(2);
  key.setStringValue(L"pvc");
  // Row 1 no longer has a material, so its 8 drops out and only row 3 is left to match.
  ASSERT_TRUE(table.collectValuesWhere(&key, PnContextId::ePipeInnerDiameter, 0, values));
  EXPECT_EQ(doublesOf(values), (std::vector<double>{10}));
}

TEST_F(PnFamilyTableValues, DuplicateRowAppendsACopyWithANewRowIdAndRefusesTheRowCount) {
  // Valid source rows are 0 to 3; the row count itself is the first one refused.
  EXPECT_FALSE(table.duplicateRow(table.getRowCount()));
  EXPECT_FALSE(table.duplicateRow(-1));
  ASSERT_EQ(table.getRowCount(), 4);

  ASSERT_TRUE(table.duplicateRow(1));
  ASSERT_EQ(table.getRowCount(), 5);
  const PnDataRecord* source = table.getRowAt(1);
  // The copy goes to the end, at index 4, and not beside its source at index 1.
  const PnDataRecord* copy = table.getRowAt(4);
  ASSERT_EQ(copy->getFieldCount(), source->getFieldCount());
  // The copy shares the header of each column with its source row, so the new row belongs to the
  // same columns.
  for (int i = 0; i < copy->getFieldCount(); ++i)
    EXPECT_EQ(copy->getFieldAt(i)->getHeader(), source->getFieldAt(i)->getHeader()) << i;
  EXPECT_DOUBLE_EQ(copy->getFieldAt(1)->getDoubleValue(), 8);
  EXPECT_EQ(copy->getFieldAt(2)->getStringValue(), L"PVC");

  const EvRmCString& rowId = copy->getFieldAt(0)->getStringValue();
  EXPECT_EQ(rowId.size(), 36u);
  // The row id is the one value that must differ, since it tells the copy from its source.
  EXPECT_NE(rowId, source->getFieldAt(0)->getStringValue());
  WinGuid parsed;
  EXPECT_TRUE(WinGuid::parse(std::wstring(rowId), parsed));
}

TEST_F(PnFamilyTableValues, AnAssignedCopySharesHeadersAmongItsRowsButNothingWithTheSource) {
  table.setImagePath(L"pipe.bmp");
  table.setFamilyValue(7);
  PnDataRawTable copy;
  copy = table;
  // An assignment that emptied its target before reading the source would lose the whole table
  // here.
  copy = copy;  // onto itself: nothing changes

  ASSERT_EQ(copy.getRowCount(), 4);
  // Runs over the three basic columns. In each, the copy has a header different from the source's,
  // and all four of its rows use that one header.
  for (int column = 0; column < 3; ++column) {
    const PnDataFieldHeader* header = copy.getRowAt(0)->getFieldAt(column)->getHeader();
    EXPECT_NE(header, table.getRowAt(0)->getFieldAt(column)->getHeader()) << column;
    for (int r = 1; r < 4; ++r) EXPECT_EQ(copy.getRowAt(r)->getFieldAt(column)->getHeader(), header) << r;
  }
  // Every row keeps its own values, row ids included.
  for (int r = 0; r < 4; ++r) {
    EXPECT_DOUBLE_EQ(copy.getRowAt(r)->getFieldAt(1)->getDoubleValue(), table.getRowAt(r)->getFieldAt(1)->getDoubleValue());
    EXPECT_EQ(copy.getRowAt(r)->getFieldAt(0)->getStringValue(), table.getRowAt(r)->getFieldAt(0)->getStringValue());
  }
  const PnDataList* heights = copy.getConstListColumnAt(0);
  ASSERT_EQ(heights->getElementCount(), 2);
  // The same rule holds in a list column: one header for its elements, and none taken from the
  // source.
  EXPECT_EQ(heights->getElementAt(0)->getHeader(), heights->getElementAt(1)->getHeader());
  EXPECT_NE(heights->getElementAt(0)->getHeader(), table.getConstListColumnAt(0)->getElementAt(0)->getHeader());
  const PnDataList* widths = copy.getRangeColumnAt(0);
  ASSERT_NE(widths->getMinField(), nullptr);
  // The limits of a range are fields of their own and have to be copied as well; a shared one
  // would tie the two tables together.
  EXPECT_NE(widths->getMinField(), table.getRangeColumnAt(0)->getMinField());
  EXPECT_EQ(copy.getConstantColumnAt(0)->getStringValue(), L"Concrete Pipe");
  EXPECT_EQ(copy.getCalcColumnAt(0)->getStringValue(), L"\"$PrtNm\"");
  EXPECT_EQ(copy.getImagePath(), L"pipe.bmp");
  EXPECT_EQ(copy.getFamilyValue(), 7u);

  // Changes one value and one header in the copy. The source must still show 6 and the code PID.
  copy.getRowAt(2)->getFieldAt(1)->setDoubleValue(99);
  copy.getRowAt(0)->getFieldAt(1)->getHeader()->setCode(L"Changed");
  EXPECT_DOUBLE_EQ(table.getRowAt(2)->getFieldAt(1)->getDoubleValue(), 6);
  EXPECT_EQ(table.getRowAt(0)->getFieldAt(1)->getHeader()->getCode(), L"PID");
}

TEST_F(PnFamilyTableValues, AddBasicColumnAddsAnAbsentIdentityToEveryRowAndRefusesAPresentOne) {
  // Built by hand with no data source set here, so the basic source checked below comes from
  // adding the column.
  PnDataField wall;
  wall.getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(PnContextId::eWallThickness));
  wall.getHeader()->setContextId(PnContextId::eWallThickness);
  wall.getHeader()->setDataType(PnDataType::eDouble);
  wall.getHeader()->setCode(L"WTh");
  wall.setDoubleValue(0.05);
  ASSERT_TRUE(table.addBasicColumn(&wall));

  PnDataField* column = nullptr;
  EXPECT_EQ(table.findField(PnContextId::eWallThickness, 0, column), PnDataRawTable::eBasicColumn);
  // The new field follows the row id, the diameter and the material, hence position 3.
  const PnDataFieldHeader* header = table.getRowAt(0)->getFieldAt(3)->getHeader();
  EXPECT_NE(header, wall.getHeader());
  EXPECT_EQ(header->getDataSource(), PnDataSource::eBasicTable);
  // Every existing row gets the field with the value passed in, 0.05, so all rows keep the same
  // number of fields.
  for (int r = 0; r < table.getRowCount(); ++r) {
    ASSERT_EQ(table.getRowAt(r)->getFieldCount(), 4) << r;
    EXPECT_EQ(table.getRowAt(r)->getFieldAt(3)->getHeader(), header) << r;
    EXPECT_DOUBLE_EQ(table.getRowAt(r)->getFieldAt(3)->getDoubleValue(), 0.05) << r;
  }

  // Present already, as a basic column or as a list: refused, nothing added.
  EXPECT_FALSE(table.addBasicColumn(&wall));
  // Identity is checked across kinds: the inner height exists as a list, so it cannot be added as
  // a basic column too.
  EXPECT_FALSE(table.addBasicColumn(table.getConstListColumnAt(0)->getFirstElement()));
  EXPECT_EQ(table.getRowAt(0)->getFieldCount(), 4);
  EXPECT_FALSE(table.addBasicColumn(nullptr));

  // A table without rows gets one.
  PnDataRawTable empty;
  ASSERT_TRUE(empty.addBasicColumn(&wall));
  ASSERT_EQ(empty.getRowCount(), 1);
  // The new row holds this one field. No row id is made here, unlike when a column is added
  // through the table editor.
  EXPECT_EQ(empty.getRowAt(0)->getFieldCount(), 1);
}

TEST_F(PnFamilyTableValues, RemoveColumnRemovesEachKindAndAnswersTrueForAnAbsentOne) {
  // Removal is about the end state: a column that is not there, by context or by index, counts as
  // removed.
  EXPECT_TRUE(table.removeColumn(999, 0));
  EXPECT_TRUE(table.removeColumn(PnContextId::ePipeInnerDiameter, 3));
  // The row id counts as a column: three basic ones and four of the other kinds make 7.
  EXPECT_EQ(table.getColumnCount(), 7);

  struct Case {
    int contextId;
    int columnsAfter;
  };
  // The cases build on each other and run through the kinds in turn: basic, list, range, constant,
  // calculated. Each takes one column away, until the row id and the diameter are left.
  const Case cases[] = {{300, 6}, {PnContextId::ePipeInnerHeight, 5}, {PnContextId::ePipeInnerWidth, 4},
                        {PnContextId::eCatalogPartName, 3}, {PnContextId::ePartSizeName, 2}};
  for (const Case& c : cases) {
    EXPECT_TRUE(table.removeColumn(c.contextId, 0)) << c.contextId;
    EXPECT_EQ(table.getColumnCount(), c.columnsAfter) << c.contextId;
    PnDataField* gone = nullptr;
    EXPECT_EQ(table.findField(c.contextId, 0, gone), PnDataRawTable::eAnyKind) << c.contextId;
  }
}

// The field passed in only identifies the column, and the target only supplies the type. The
// conversion then goes through all values the column has.
TEST_F(PnFamilyTableValues, ConvertingAColumnSetsEveryValueAndTheColumnType) {
  auto* kind = textField(PnContextId::eCatalogSubType, L"PSTyp", L"Circular");
  table.appendConstantColumn(kind);
  auto* empty = textField(PnContextId::eDataVersion, L"DVer", L"");
  table.appendConstantColumn(empty);

  struct Case {
    int contextId;
    unsigned target;
  };
  int status = eCatOk;
  PnDataField integerTarget;
  integerTarget.getHeader()->setDataType(PnDataType::eInteger);
  table.convertColumnType(status, kind, &integerTarget);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(kind->getHeader()->getDataType(), PnDataType::eInteger);
  // Circular does not read as a number, so the converted value is 0.
  EXPECT_EQ(kind->getIntValue(), 0);

  // Basic column to text: non-empty values take the converted text, in every row.
  PnDataField textTarget;
  textTarget.getHeader()->setDataType(PnDataType::eString);
  PnDataField* diameter = table.getRowAt(0)->getFieldAt(1);
  // Row 0's field stands for the whole column. The expected text is loaded from the module's
  // strings and is the same in each row, whatever number the row held.
  table.convertColumnType(status, diameter, &textTarget);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(diameter->getHeader()->getDataType(), PnDataType::eString);
  for (int r = 0; r < table.getRowCount(); ++r)
    EXPECT_EQ(table.getRowAt(r)->getFieldAt(1)->getStringValue(), loadModuleString(1139)) << r;
  // An empty text stays empty.
  table.convertColumnType(status, empty, &textTarget);
  EXPECT_TRUE(empty->getStringValue().isEmpty());

  // A list to boolean: every element and the limits of a range.
  PnDataField booleanTarget;
  booleanTarget.getHeader()->setDataType(PnDataType::eBoolean);
  // The range is named by its first element. Its value 3 is not zero and becomes true.
  table.convertColumnType(status, table.getRangeColumnAt(0)->getFirstElement(), &booleanTarget);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(table.getRangeColumnAt(0)->getFirstElement()->getBoolValue());
  // The maximum is a separate field, so its type is checked apart from the elements.
  EXPECT_EQ(table.getRangeColumnAt(0)->getMaxField()->getHeader()->getDataType(), PnDataType::eBoolean);

  PnDataField absent;
  absent.getHeader()->setContextId(999);
  // No column has the context 999, so there is nothing to convert.
  table.convertColumnType(status, &absent, &integerTarget);
  EXPECT_EQ(status, eCatBadArguments);
  PnDataField noType;
  // The column exists, but the target has no type set, which gives a different status from an
  // absent column.
  table.convertColumnType(status, kind, &noType);
  EXPECT_EQ(status, eCatNoDefinition);
}

// Converting a calculated column changes the type of its result, not the type of its storage. An
// expression that already reads as a value of the new type stays; one that does not is replaced by
// a fixed value of that type.
TEST_F(PnFamilyTableValues, ACalculatedColumnKeepsAnExpressionThatReadsAsItsNewValueType) {
  struct Case {
    const wchar_t* expression;
    unsigned valueType;
    const wchar_t* after;
  };
  // For a double, 2.5 stays, while $PID*2 is no plain number and becomes 10.000. For an integer 12
  // stays and $PID becomes 0, for a boolean 0 stays and $HPrtF becomes 1. As text, any expression
  // may stay.
  const Case cases[] = {
      {L"2.5", PnDataType::eDouble, L"2.5"},     {L"$PID*2", PnDataType::eDouble, L"10.000"},
      {L"12", PnDataType::eInteger, L"12"},      {L"$PID", PnDataType::eInteger, L"0"},
      {L"0", PnDataType::eBoolean, L"0"},        {L"$HPrtF", PnDataType::eBoolean, L"1"},
      {L"$PID", PnDataType::eString, L"$PID"},
  };
  for (const Case& c : cases) {
    PnDataField* column = table.getCalcColumnAt(0);
    column->setStringValue(c.expression);
    // All cases use the same column, so the value type is set back to text before each conversion.
    column->getHeader()->setCalcValueType(PnDataType::eString);
    PnDataField target;
    target.getHeader()->setDataSource(PnDataSource::eCalculated);
    // For a calculated target the wanted type is given as the calculation's value type; its data
    // type is not set here.
    target.getHeader()->setCalcValueType(c.valueType);
    int status = -1;
    table.convertColumnType(status, column, &target);
    EXPECT_EQ(status, eCatOk);
    EXPECT_EQ(column->getStringValue(), c.after) << c.expression;
    // The column itself still holds text, because what it stores is an expression.
    EXPECT_EQ(column->getHeader()->getDataType(), PnDataType::eString);
    EXPECT_EQ(column->getHeader()->getCalcValueType(), c.valueType);
  }
}

// A context whose definition is a distance, defined once per process.
int distanceContextId() {
  // The static local runs the definition on the first call only; later calls return the same id
  // without defining the name again.
  static const int id = PnNetworkCatDef::instance()->defineCustomField(
      L"TestRimDistance", L"Test Rim Distance", L"TRD", L"Test rim distance", PnDataType::eDouble,
      PnUsage::eDoubleDistance, L"m", true, false);
  return id;
}

TEST_F(PnFamilyTableValues, DistanceUnitsReachEveryDistanceColumnAndNoOther) {
  const int distance = distanceContextId();
  // Custom contexts get ids from eFirstDynamic upwards, so this also catches a definition that
  // failed.
  ASSERT_GE(distance, PnContextId::eFirstDynamic);
  ASSERT_TRUE(PnNetworkCatDef::instance()->isDistanceField(distance));
  // A list column of the custom context, so that the units have to reach a list as well as the
  // basic, range and constant columns.
  table.appendConstListColumn(doubleList(distance, L"TRD", {1.5, 2.5}, false));
  table.appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 0.1));

  EXPECT_TRUE(table.setDistanceUnits(L"mm"));
  PnDataList* list = nullptr;
  ASSERT_TRUE(table.findConstListColumn(distance, list));
  EXPECT_EQ(list->getFirstElement()->getHeader()->getUnits(), L"mm");
  // The part configuration read at start-up makes the inner sizes and the wall small distances.
  for (int contextId : {PnContextId::ePipeInnerDiameter, PnContextId::ePipeInnerHeight, PnContextId::ePipeInnerWidth,
                        PnContextId::eWallThickness}) {
    PnDataField* field = nullptr;
    table.findField(contextId, 0, field);
    EXPECT_EQ(field->getHeader()->getUnits(), L"mm") << contextId;
  }
  PnDataField* name = nullptr;
  table.findField(PnContextId::eCatalogPartName, 0, name);
  // The part name is no distance, so its units stay empty.
  EXPECT_EQ(name->getHeader()->getUnits(), L"");

  // An empty list column has no field to take the units; the others still do.
  table.appendConstListColumn(new PnDataList);
  // False does not mean that nothing changed: the call goes on past the empty list, and the other
  // distance columns have the new units.
  EXPECT_FALSE(table.setDistanceUnits(L"m"));
  EXPECT_EQ(list->getFirstElement()->getHeader()->getUnits(), L"m");
}

}  // namespace

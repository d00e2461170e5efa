// Part families: construction, initialization of the views, configuration reads and writes, tables from records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogServiceSlots.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataExpandedTable.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataQuery.h"
#include "catalog/PnPartValidationErrorArray.h"
#include "ev/PnInvalidArgException.h"

namespace {

using namespace catalogtest;

// ASSERT_TRUE returns from the function it stands in, so a failed removal marks the test as failed
// but the calling test still runs on. Index 0 is fixed because every column these tests remove has
// that index.
void removeConstant(PnDataRawTable& table, int contextId) { ASSERT_TRUE(table.removeColumn(contextId, 0)); }

// Makes a constant integer field with index 0. The raw pointer goes to appendConstantColumn in the
// tests, and some tests keep a copy of it to look at the stored value after a read.
PnDataField* integerField(int contextId, const wchar_t* code, int value) {
  PnDataField* field = namedField(contextId, 0, PnDataType::eInteger, code, PnDataSource::eConstant);
  field->setIntValue(value);
  return field;
}

PnDataField* booleanField(int contextId, const wchar_t* code, bool value, unsigned source = PnDataSource::eConstant) {
  PnDataField* field = namedField(contextId, 0, PnDataType::eBoolean, code, source);
  field->setBoolValue(value);
  return field;
}

// Two tests overwrite entries of the shared service slots, so the fixture keeps a copy and puts it
// back after each test. Without that, a stub or an emptied slot would carry over into the next
// test.
class PnDataPartFamilyTest : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    definitionsFromDictionary();
  }
  void TearDown() override {
    // The restore sits here and not at the end of the test bodies because TearDown also runs when
    // a failed ASSERT leaves a body early.
    pnCatalogServiceSlots() = m_savedSlots;
    CatalogFileFixture::TearDown();
  }

private:
  // GoogleTest makes a new fixture object for each test, so this copy is taken before SetUp and
  // before the body can change a slot.
  PnCatalogServiceSlots m_savedSlots = pnCatalogServiceSlots();
};

TEST_F(PnDataPartFamilyTest, InitializeNeedsNameDescriptionIdVersionDomainAndPartType) {
  {
    PnDataPartFamily family(requiredTable());
    // The status starts at a value the call is not expected to give, here -1 and in the loop below
    // eCatOk. A call that forgot to write it would then fail the check.
    int status = -1;
    family.initialize(status);
    EXPECT_EQ(status, eCatOk);
    EXPECT_EQ(family.getPartName(), L"Concrete Pipe");
    EXPECT_EQ(family.getPartDescription(), L"Circular concrete pipe");
    EXPECT_EQ(family.getDomain(), static_cast<std::int32_t>(PnDomain::ePipe));
    // The editor, the size data and the table reference are views on one table, the one the family
    // holds, so a change made through one of them is seen by the others.
    EXPECT_EQ(family.getTableEditor().getTable(), family.getTable());
    EXPECT_EQ(family.getSizeData().getTable(), family.getTable());
    EXPECT_EQ(family.getTableRef().getTable(), family.getTable());
    // Without a content-type column a family with a domain holds every kind of content.
    EXPECT_EQ(family.getSizeData().getContentType(), 4);
    EXPECT_EQ(family.getContentType(), 4);
  }
  // Each pass leaves out one of the six needed columns and keeps the other five, so the failure
  // can come from that column alone. The context id is printed with a failed check to tell the
  // passes apart.
  for (int missing : {PnContextId::eDataVersion, PnContextId::eCatalogPartName, PnContextId::eCatalogPartDesc,
                      PnContextId::eCatalogPartId, PnContextId::eCatalogDomain, PnContextId::eCatalogPartType}) {
    PnDataRawTable* table = requiredTable();
    // The column goes before the family is made, because the constructor already initializes from
    // the table. Removing it afterwards would leave an editor bound by that first, successful run.
    removeConstant(*table, missing);
    PnDataPartFamily family(table);
    int status = eCatOk;
    family.initialize(status);
    EXPECT_EQ(status, eCatUnusableContext) << missing;
    // The editor is bound and the size data initialized only after every step.
    EXPECT_EQ(family.getTableEditor().getTable(), nullptr) << missing;
    EXPECT_EQ(family.getSizeData().getTable(), nullptr) << missing;
  }
}

TEST_F(PnDataPartFamilyTest, PartTypeSubtypeAndShapeReadThroughTheVocabularies) {
  // "Culvert" is a text the part type vocabulary does not know. The read then answers
  // eCatEmptyText and sets the id to 0 instead of leaving the -1 it was given.
  PnDataPartFamily unknown(requiredTable(L"Culvert"));
  int status = eCatOk;
  std::int32_t id = -1;
  unknown.getPartCfg().getPartType(status, id);
  EXPECT_EQ(status, eCatEmptyText);
  EXPECT_EQ(id, 0);

  PnDataRawTable* table = requiredTable();
  table->appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
  // The subtype is stored as a double on purpose: the column is found, but its value is not text,
  // so the read below gives eCatWrongDataType and not the status of a missing column.
  table->appendConstantColumn(doubleField(PnContextId::eCatalogSubType, L"PSTyp", 2.0));
  PnDataPartFamily family(table);
  PnDataPfPartCfg& cfg = family.getPartCfg();
  cfg.getPartType(status, id);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(id, PnPartTypeId::ePipe);
  cfg.getPartShape(status, id);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(id, static_cast<std::int32_t>(PnSweptShape::eCircular));
  EvRmCString subtype;
  cfg.getPartSubtype(status, subtype);
  EXPECT_EQ(status, eCatWrongDataType);
  removeConstant(*table, PnContextId::eCatalogSubType);
  // Initializing again sets the views up on the table as it now is, without the subtype column.
  // The same read then answers eCatUnusableContext, which keeps "not there" apart from "there with
  // the wrong type".
  family.initialize(status);
  family.getPartCfg().getPartSubtype(status, subtype);
  EXPECT_EQ(status, eCatUnusableContext);
}

TEST_F(PnDataPartFamilyTest, ContentTypeAboveFourReadsAsOutOfRangeAndIsResetToZero) {
  // One content-type field with the status and value the read must give, and the integer the field
  // must hold afterwards. The last one shows whether the read changed the table.
  struct Case {
    PnDataField* field;
    int status;
    int value;
    int stored;
  };
  // The 2 passes through unchanged. The 7 is refused and also overwritten with 0 in the field, so
  // this read has a side effect. A stored 0 counts as not set, and the text "2" is not converted
  // to a number.
  const Case cases[] = {
      {integerField(PnContextId::eContentType, L"CntTy", 2), eCatOk, 2, 2},
      {integerField(PnContextId::eContentType, L"CntTy", 7), eCatBadArguments, 0, 0},
      {integerField(PnContextId::eContentType, L"CntTy", 0), eCatUnusableContext, 0, 0},
      {textField(PnContextId::eContentType, L"CntTy", L"2"), eCatWrongDataType, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<PnDataRawTable> table(requiredTable());
    table->appendConstantColumn(c.field);
    // The configuration view is put straight on the table, without a family. A family would read
    // the content type while being made and turn the 7 into 0, and the read here would then give
    // eCatUnusableContext, as for the third case.
    PnDataPfPartCfg cfg(table.get());
    int status = -1;
    std::int32_t value = -1;
    cfg.getContentType(status, value);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(value, c.value);
    // The field pointer is still good here because the table holding it lives until the end of the
    // loop body.
    EXPECT_EQ(c.field->getIntValue(), c.stored);
  }
  // Initializing a family reads the content type, so an out-of-range one fails it.
  PnDataRawTable* table = requiredTable();
  PnDataField* seven = integerField(PnContextId::eContentType, L"CntTy", 7);
  table->appendConstantColumn(seven);
  PnDataPartFamily family(table);
  // An unbound editor is the sign that the initialization run by the constructor stopped early;
  // the constructor itself has no status to return.
  EXPECT_EQ(family.getTableEditor().getTable(), nullptr);
  EXPECT_EQ(seven->getIntValue(), 0);
  // A rejected content type leaves the family at 0, unlike a missing column, for which the family
  // answers 4.
  EXPECT_EQ(family.getContentType(), 0);
}

TEST_F(PnDataPartFamilyTest, SetCustomSizingMakesTheColumnAndTheTableFlagOnlyWhenTheColumnIsMissing) {
  PnDataPartFamily family(requiredTable());
  PnDataRawTable* table = family.getTable();
  // The table flag must start as true, otherwise the EXPECT_FALSE on it below would prove nothing
  // about setCustomSizing.
  ASSERT_TRUE(table->getCustomSizing());
  family.getPartCfg().setCustomSizing(false);
  PnDataField* column = nullptr;
  // This has to be an ASSERT: the lines after it dereference the column, which stays null when the
  // field is not found.
  ASSERT_EQ(table->findField(PnContextId::eCustomPartSizingFlag, 0, column), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(column->getHeader()->getDataType(), PnDataType::eBoolean);
  EXPECT_FALSE(column->getBoolValue());
  EXPECT_FALSE(table->getCustomSizing());

  // With the column present only its value changes.
  table->setCustomSizing(false);
  // The column goes from false to true while the table flag stays false, so the two can differ
  // from here on. Code that needs the configured value must not take it from the table flag.
  family.getPartCfg().setCustomSizing(true);
  EXPECT_TRUE(column->getBoolValue());
  EXPECT_FALSE(table->getCustomSizing());
  bool value = false;
  int status = -1;
  // The read gives true although the table flag is false, which shows that getCustomSizing takes
  // its answer from the column.
  family.getPartCfg().getCustomSizing(status, value);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(value);
}

TEST_F(PnDataPartFamilyTest, SettersWriteVocabularyNamesAndMakeMissingFields) {
  PnDataPartFamily family(requiredTable());
  PnDataPfPartCfg& cfg = family.getPartCfg();
  // The part type column is there already and gets a new text, while the subtype, content type and
  // shape columns are missing from the table and are made by their setters. Type and shape go in
  // as ids but are stored as vocabulary names.
  cfg.setPartType(PnPartTypeId::eStructNull);
  cfg.setPartSubtype(L"Junction");
  cfg.setContentType(3);
  cfg.setPartShape(PnSweptShape::eEggShaped);
  PnDataRawTable* table = family.getTable();
  EXPECT_EQ(table->getFieldValueText(PnContextId::eCatalogPartType, 0), L"Struct_Null");
  EXPECT_EQ(table->getFieldValueText(PnContextId::eCatalogSubType, 0), L"Junction");
  EXPECT_EQ(table->getFieldValueText(PnContextId::eSweptShape, 0), L"SweptShape_EggShaped");
  std::int32_t value = 0;
  int status = -1;
  cfg.getContentType(status, value);
  EXPECT_EQ(value, 3);

  // The domain is changed before the shape because pipes and structures name their shapes from
  // different vocabularies. Both use the eSweptShape column, so "BoundingShape_Box" replaces
  // "SweptShape_EggShaped", and reading the name back as an id has to use the structure
  // vocabulary.
  cfg.setDomain(PnDomain::eStructure);
  cfg.setPartShape(PnBoundingShape::eBox);
  EXPECT_EQ(table->getFieldValueText(PnContextId::eSweptShape, 0), L"BoundingShape_Box");
  std::int32_t shape = 0;
  cfg.getPartShape(status, shape);
  EXPECT_EQ(shape, static_cast<std::int32_t>(PnBoundingShape::eBox));
}

TEST_F(PnDataPartFamilyTest, AFamilyWithoutATableAnswersMissingObjectAndHasNoColumn) {
  // The cast picks the constructor that takes a table, and hands it null. This is not the same as
  // a family made with no argument, which gets a table with standard columns.
  PnDataPartFamily family(static_cast<PnDataRawTable*>(nullptr));
  int status = eCatOk;
  PnDataRawTable* table = requiredTable();
  // The output starts as a real table, so the check for null shows that the failed call clears it.
  // The table itself is used further down for a family that does have one.
  PnDataRawTable* out = table;
  family.getTable(status, out);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(family.hasColumn(PnContextId::eCatalogPartName, 0));
  EXPECT_FALSE(family.hasColumn(L"PrtNm"));
  EXPECT_FALSE(family.hasColumn(PnContextId::eCatalogPartName, 0, L"PrtNm"));
  family.selectRow(status, 0);
  EXPECT_EQ(status, eCatMissingObject);
  family.validateSizes(status);
  EXPECT_EQ(status, eCatMissingObject);
  PnDataRecord record;
  // There is no status parameter here; without a table the call just returns 0 for the given
  // record.
  EXPECT_EQ(family.getFirstListValues(&record), 0);
  family.buildSizeRecord(status);
  EXPECT_EQ(status, eCatMissingObject);

  PnDataPartFamily withTable(table);
  EXPECT_TRUE(withTable.hasColumn(PnContextId::eCatalogPartName, 0));
  // Codes are compared without regard to case: the column is named "PrtNm" and is found as
  // "prtnm".
  EXPECT_TRUE(withTable.hasColumn(L"prtnm"));
  // A column is identified by context id and index together, so the same context with index 1 is
  // another column, and it is not present. An empty code and the undefined context match nothing.
  EXPECT_FALSE(withTable.hasColumn(PnContextId::eCatalogPartName, 1));
  EXPECT_FALSE(withTable.hasColumn(L""));
  EXPECT_FALSE(withTable.hasColumn(PnContextId::eUndefined, 0));
}

TEST_F(PnDataPartFamilyTest, ANewFamilyHasTheTenStandardColumns) {
  PnDataPartFamily family;
  const PnDataRawTable* table = family.getTable();
  ASSERT_NE(table, nullptr);
  // The context ids in the order the constructor appends them. The order matters to this test,
  // which reads columns 4, 5 and 7 by position further down; the calculated size name is the tenth
  // column.
  const int constants[] = {200, 201, 202, 203, 205, 208, 216, 217, 212};
  ASSERT_EQ(table->getConstantColumnCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(table->getConstantColumnAt(i)->getContextId(), constants[i]) << i;
  ASSERT_EQ(table->getCalcColumnCount(), 1);
  const PnDataField* sizeName = table->getCalcColumnAt(0);
  EXPECT_EQ(sizeName->getContextId(), PnContextId::ePartSizeName);
  // The formula is a quoted reference to the code of the constant at position 4. With a code of
  // PrtD it would read "$PrtD", with the quotes being part of the stored text.
  EXPECT_EQ(sizeName->getStringValue(), L"\"$" + table->getConstantColumnAt(4)->getHeader()->getCode() + L"\"");
  EXPECT_EQ(sizeName->getHeader()->getCalcValueType(), PnDataType::eString);
  EXPECT_EQ(sizeName->getHeader()->getDataSource(), PnDataSource::eCalculated);
  const EvRmCString& partId = table->getConstantColumnAt(5)->getStringValue();
  // 36 characters is the length of a GUID written as 32 hexadecimal digits and four hyphens; with
  // braces around it, it would be 38.
  EXPECT_EQ(partId.size(), 36u);
  EXPECT_EQ(partId.find(L'{'), std::wstring::npos);
  EXPECT_EQ(table->getConstantColumnAt(7)->getIntValue(), 4);
  EXPECT_EQ(table->getConstantColumnAt(7)->getHeader()->getDataType(), PnDataType::eInteger);

  // The size-name formula needs a description column.
  PnDataPartFamily empty(requiredTable());
  // The column is removed after the family is made, so the family starts out complete and the
  // failure comes from setSizeNameFormula looking for the description.
  removeConstant(*empty.getTable(), PnContextId::eCatalogPartDesc);
  PnDataField field;
  int status = eCatOk;
  empty.setSizeNameFormula(status, &field);
  EXPECT_EQ(status, eCatMissingObject);
}

TEST_F(PnDataPartFamilyTest, BuildingFromARecordPutsEachFieldInItsKindAndFlagsABadCustomSizingField) {
  // The source of each field decides where it lands: basic table to a row, fixed list to a list
  // column, range list to a range column, constant to a constant column. The last two fields are
  // the odd ones, a custom-sizing flag given as text and a field with an undefined source, which
  // is dropped.
  PnDataRecord record;
  record.appendField(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 0.3, PnDataSource::eBasicTable));
  record.appendField(doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0.4, PnDataSource::eFixedList));
  record.appendField(doubleField(PnContextId::ePipeInnerWidth, L"PIW", 0.5, PnDataSource::eRangeList));
  record.appendField(textField(PnContextId::eCatalogPartName, L"PrtNm", L"Box Culvert"));
  // The pointer is kept because building the table changes the header of this field, and the
  // change is checked on the record's side at the end.
  PnDataField* calculated = calcField(PnContextId::ePartSizeName, L"PrtSN", L"\"$PrtNm\"", PnDataType::eString);
  record.appendField(calculated);
  record.appendField(textField(PnContextId::eCustomPartSizingFlag, L"CusSF", L"yes"));
  record.appendField(textField(PnContextId::eCatalogPartDesc, L"PrtD", L"lost", PnDataSource::eUndefined));
  PnDataExpandedTable source;
  source.setImagePath(L"culvert.bmp");
  source.setRecipePath(L"culvert.rcp");
  source.setFamilyValue(3);

  PnDataPartFamily family(static_cast<PnDataRawTable*>(nullptr));
  int status = eCatOk;
  family.buildTableFromRecord(status, &source, &record);
  EXPECT_EQ(status, eCatMissingObject);  // the family has no table

  // This constructor makes the table and then fills it, but reports no status. The bad
  // custom-sizing field shows only in the flag, which stays true.
  PnDataPartFamily built(&source, &record);
  PnDataRawTable* table = built.getTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getImagePath(), L"culvert.bmp");
  EXPECT_EQ(table->getRecipePath(), L"culvert.rcp");
  EXPECT_EQ(table->getFamilyValue(), 3u);
  EXPECT_TRUE(table->getCustomSizing());
  ASSERT_EQ(table->getRowCount(), 1);
  // The headers are compared by address: the new table shares them with the record and does not
  // copy them. A change to a header through the table therefore reaches the source record as well.
  EXPECT_EQ(table->getRowAt(0)->getFieldAt(0)->getHeader(), record.getFieldAt(0)->getHeader());
  PnDataField* found = nullptr;
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerHeight, 0, found), PnDataRawTable::eConstListColumn);
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerWidth, 0, found), PnDataRawTable::eRangeColumn);
  EXPECT_NE(table->getRangeColumnAt(0)->getMinField(), nullptr);
  EXPECT_EQ(table->findField(PnContextId::eCatalogPartName, 0, found), PnDataRawTable::eConstantColumn);
  // eAnyKind is the answer for a field that is in no column, so the description with the undefined
  // source was left out.
  EXPECT_EQ(table->findField(PnContextId::eCatalogPartDesc, 0, found), PnDataRawTable::eAnyKind);
  // The calculated field arrives as a constant, and the shared header says so for the
  // record's own field too.
  EXPECT_EQ(table->findField(PnContextId::ePartSizeName, 0, found), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(calculated->getHeader()->getDataSource(), PnDataSource::eConstant);

  // Called directly, the status tells of the custom-sizing field and the unknown kind.
  PnDataRecord second;
  // The bad field stands before a good one on purpose. The wall thickness must still arrive as a
  // constant, so the error is remembered in the status and does not stop the rest of the record.
  second.appendField(textField(PnContextId::eCustomPartSizingFlag, L"CusSF", L"yes"));
  second.appendField(doubleField(PnContextId::eWallThickness, L"WTh", 0.05));
  built.buildTableFromRecord(status, &source, &second);
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(table->findField(PnContextId::eWallThickness, 0, found), PnDataRawTable::eConstantColumn);

  PnDataRecord boolean;
  // With the right data type the flag field is accepted, and its value false is passed on to the
  // table's own flag.
  boolean.appendField(booleanField(PnContextId::eCustomPartSizingFlag, L"CusSF", false));
  built.buildTableFromRecord(status, &source, &boolean);
  EXPECT_EQ(status, eCatOk);
  EXPECT_FALSE(table->getCustomSizing());
}

TEST_F(PnDataPartFamilyTest, AFamilyFromARowOfATableBuildsFromThatRowOnly) {
  PnDataRawTable rows;
  addDoubleRows(rows, PnContextId::ePipeInnerDiameter, L"PID", {0.3, 0.45});
  // Row 1 is the second row, the one with 0.45. The family gets a table of its own with that
  // single row, and the diameter is field 1 of it.
  PnDataPartFamily family(&rows, 1);
  ASSERT_NE(family.getTable(), nullptr);
  ASSERT_EQ(family.getTable()->getRowCount(), 1);
  EXPECT_DOUBLE_EQ(family.getTable()->getRowAt(0)->getFieldAt(1)->getDoubleValue(), 0.45);

  // An index past the end and a negative one fail in different ways: 2 on a table of two rows
  // gives a table with no columns, while -1 gives no table at all. A caller that tests only for
  // null misses the first.
  PnDataPartFamily past(&rows, 2);
  ASSERT_NE(past.getTable(), nullptr);
  EXPECT_EQ(past.getTable()->getColumnCount(), 0);
  PnDataPartFamily negative(&rows, -1);
  EXPECT_EQ(negative.getTable(), nullptr);
}

TEST_F(PnDataPartFamilyTest, CatalogInformationTextsFlagsAndSourceInfo) {
  // A view that was never set up on a table answers eCatUnusableContext to a count.
  PnDataPfCatInfo never;
  int status = eCatOk;
  int count = -1;
  never.getFlagFieldCount(status, count);
  EXPECT_EQ(status, eCatUnusableContext);

  PnDataRawTable* table = requiredTable();
  table->appendConstantColumn(booleanField(PnContextId::eCatalogPartHide, L"HPrtF", false));
  table->appendConstantColumn(booleanField(PnContextId::ePlaceholderFlag, L"PlcHF", true));
  PnDataPartFamily family(table);
  PnDataPfCatInfo& info = family.getCatInfo();
  info.getFlagFieldCount(status, count);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(count, 2);
  PnDataField* flag = nullptr;
  // Flag fields are counted in table order, so index 1 is the placeholder flag appended second.
  info.getFlagFieldAt(status, 1, flag);
  EXPECT_EQ(flag->getContextId(), PnContextId::ePlaceholderFlag);
  info.getFlagFieldAt(status, 2, flag);
  EXPECT_EQ(status, eCatUnusableContext);
  // A negative index throws, while an index past the end, such as 2 with two flags, comes back as
  // a status. Callers have to be ready for both.
  EXPECT_THROW(info.getFlagFieldAt(status, -1, flag), PnInvalidArgException);

  info.setPartName(status, L"Renamed");
  EXPECT_EQ(family.getPartName(), L"Renamed");
  EvRmCString id, catalogUrl, partUrl;
  // With no source columns in the table the call still succeeds and gives empty texts. The image
  // link further down behaves differently and reports eCatEmptyText when it is missing.
  info.getSourceInfo(status, id, catalogUrl, partUrl);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(id.isEmpty());
  info.setSourceInfo(status, L"CAT-1", L"http://catalog", L"http://part");
  EXPECT_EQ(status, eCatOk);
  info.getSourceInfo(status, id, catalogUrl, partUrl);
  EXPECT_EQ(id, L"CAT-1");
  EXPECT_EQ(catalogUrl, L"http://catalog");
  EXPECT_EQ(partUrl, L"http://part");
  // The table keeps the new fields: they survive a new initialization.
  family.initialize(status);
  EXPECT_EQ(table->getFieldValueText(PnContextId::eSourcePartUrl, 0), L"http://part");
  family.getCatInfo().getSourceInfo(status, id, catalogUrl, partUrl);
  EXPECT_EQ(id, L"CAT-1");
  EXPECT_EQ(partUrl, L"http://part");
  // Setting them again changes the same fields; the table gains no second column.
  const int constants = table->getConstantColumnCount();
  family.getCatInfo().setSourceInfo(status, L"CAT-2", L"http://catalog2", L"http://part2");
  EXPECT_EQ(table->getConstantColumnCount(), constants);
  EXPECT_EQ(table->getFieldValueText(PnContextId::eSourceCatalogUrl, 0), L"http://catalog2");

  EvRmCString link;
  info.getImageLink(status, link);
  EXPECT_EQ(status, eCatEmptyText);
  info.setImageLink(status, L"pipe.bmp");
  info.getImageLink(status, link);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(link, L"pipe.bmp");
}

TEST_F(PnDataPartFamilyTest, ReferencedFieldsMatchWholeReferenceNames) {
  PnDataRawTable* table = requiredTable();
  // PID is the start of PIDX, so a plain text search for "$PID" in this formula would also hit
  // "$PIDX". The names are chosen to catch that mistake.
  table->insertCalcColumn(0, calcField(PnContextId::ePartSizeName, L"PrtSN", L"$PIDX*2 + $WTh"));
  PnDataPartFamily family(table);
  std::unique_ptr<PnDataField> pid(doubleField(PnContextId::ePipeInnerDiameter, L"PID", 0.3));
  std::unique_ptr<PnDataField> pidx(doubleField(PnContextId::ePipeInnerHeight, L"PIDX", 0.4));
  std::unique_ptr<PnDataField> wall(doubleField(PnContextId::eWallThickness, L"WTh", 0.05));
  // The list only borrows the fields, which belong to the three unique_ptrs. Those are destroyed
  // before the family, so the list must be emptied before the test ends.
  PnDataRecordDfExt& listed = family.getSizeData().getReferencedFields();
  listed.appendField(pid.get());
  listed.appendField(pidx.get());
  listed.appendField(wall.get());

  PnDataRecord record;
  bool found = false;
  int status = -1;
  // All three fields are listed, but the formula names two of them, and these come back in the
  // record while PID is left out.
  family.collectReferencedFields(status, PnContextId::ePartSizeName, 0, found, record);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(found);
  ASSERT_EQ(record.getFieldCount(), 2);
  EXPECT_EQ(record.getFieldAt(0)->getHeader()->getCode(), L"PIDX");
  EXPECT_EQ(record.getFieldAt(1)->getHeader()->getCode(), L"WTh");
  // A different header address shows that the record receives a copy and not the listed field
  // itself.
  EXPECT_NE(record.getFieldAt(0)->getHeader(), pidx->getHeader());

  bool references = false;
  family.getSizeData().referencesListedField(status, table->getCalcColumnAt(0), references);
  EXPECT_TRUE(references);
  // removeAll lets the fields go without deleting them; pid is put back in the list on the next
  // line.
  listed.removeAll();
  listed.appendField(pid.get());
  family.getSizeData().referencesListedField(status, table->getCalcColumnAt(0), references);
  EXPECT_FALSE(references);  // "$PIDX" does not reference "PID"

  // The part name exists but is a constant with no formula to search, which is a bad argument.
  // Context 999 has no column at all and is reported as a missing object.
  family.collectReferencedFields(status, PnContextId::eCatalogPartName, 0, found, record);
  EXPECT_EQ(status, eCatBadArguments);
  family.collectReferencedFields(status, 999, 0, found, record);
  EXPECT_EQ(status, eCatMissingObject);
  listed.removeAll();
}

TEST_F(PnDataPartFamilyTest, SizeDataAddsMovesAndRemovesColumns) {
  PnDataPartFamily family(requiredTable());
  PnDataPfSizeData& sizes = family.getSizeData();
  PnDataRawTable* table = family.getTable();
  int status = -1;
  // A result of true means the table has taken the field over. On false the caller still owns it,
  // which is why the refused field further down is held by a unique_ptr.
  EXPECT_TRUE(sizes.addColumnField(status, doubleField(PnContextId::ePipeInnerDiameter, L"PID", 0.3, PnDataSource::eBasicTable)));
  EXPECT_EQ(status, eCatOk);
  // The first basic column comes with a row holding a new row id.
  ASSERT_EQ(table->getRowCount(), 1);
  ASSERT_EQ(table->getRowAt(0)->getFieldCount(), 2);
  EXPECT_EQ(table->getRowAt(0)->getFieldAt(0)->getContextId(), PnContextId::eBasicTableRowId);
  EXPECT_EQ(table->getRowAt(0)->getFieldAt(0)->getStringValue().size(), 36u);

  EXPECT_TRUE(sizes.addColumnField(status, doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0.4, PnDataSource::eFixedList)));
  PnDataField* width = doubleField(PnContextId::ePipeInnerWidth, L"PIW", 0.5, PnDataSource::eRangeList);
  // The mark is set before the column is handed over, and it is what saves the width from
  // removeSizeParameterColumns at the end of the test.
  width->getHeader()->setSizeExcluded(true);
  EXPECT_TRUE(sizes.addColumnField(status, width));
  EXPECT_TRUE(sizes.addColumnField(status, calcField(PnContextId::eWallThickness, L"WTh", L"$PID/10")));
  PnDataField* found = nullptr;
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerHeight, 0, found), PnDataRawTable::eConstListColumn);
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerWidth, 0, found), PnDataRawTable::eRangeColumn);
  EXPECT_NE(table->getRangeColumnAt(0)->getMinField(), nullptr);
  EXPECT_EQ(table->findField(PnContextId::eWallThickness, 0, found), PnDataRawTable::eCalcColumn);

  // A present identity is not taken; the caller keeps the field.
  std::unique_ptr<PnDataField> again(doubleField(PnContextId::ePipeInnerHeight, L"PIH", 0.9, PnDataSource::eFixedList));
  // The field is refused because its context and index are taken, although its value differs. The
  // status is still eCatOk, so the return value is the only sign that nothing was added.
  EXPECT_FALSE(sizes.addColumnField(status, again.get()));
  EXPECT_EQ(status, eCatOk);
  EXPECT_FALSE(sizes.addColumnField(status, nullptr));
  EXPECT_EQ(status, eCatBadArguments);

  // Selecting list values: the very element, or a position inside the list.
  PnDataList* heights = table->getConstListColumnAt(0);
  sizes.selectListValue(status, heights->getFirstElement());
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(heights->getCursor(), 0);
  // The list holds one element, so position 1 is just past its end. The cursor stays at 0, as the
  // check a few lines down shows.
  family.selectColumnValueAt(status, PnContextId::ePipeInnerHeight, 0, 1);
  EXPECT_EQ(status, eCatBadArguments);
  family.selectColumnValue(status, again.get());
  EXPECT_EQ(status, eCatOk);  // an equal value that is not the element changes nothing
  EXPECT_EQ(heights->getCursor(), 0);
  // The part name is a constant column and has no list to select from.
  family.selectColumnValueAt(status, PnContextId::eCatalogPartName, 0, 0);
  EXPECT_EQ(status, eCatUnusableContext);

  // The calculated column the search record names moves into the working record.
  sizes.getSearchRecord().appendField(doubleField(PnContextId::eWallThickness, L"WTh", 0.0, PnDataSource::eBasicTable));
  sizes.moveCalculatedColumns(status);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(sizes.getWorkRecord().getFieldCount(), 1);
  EXPECT_EQ(sizes.getWorkRecord().getFieldAt(0)->getStringValue(), L"$PID/10");
  EXPECT_EQ(table->findField(PnContextId::eWallThickness, 0, found), PnDataRawTable::eAnyKind);

  // Size parameters go, unless excluded from sizes; other columns stay.
  sizes.removeSizeParameterColumns(status);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerDiameter, 0, found), PnDataRawTable::eAnyKind);
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerHeight, 0, found), PnDataRawTable::eAnyKind);
  EXPECT_EQ(table->findField(PnContextId::ePipeInnerWidth, 0, found), PnDataRawTable::eRangeColumn);
  EXPECT_EQ(table->findField(PnContextId::eCatalogPartName, 0, found), PnDataRawTable::eConstantColumn);
}

// A stand-in rules object that notes the calls.
TEST_F(PnDataPartFamilyTest, RulesCallsGoToTheRulesObjectTheCatalogToolsMakeThroughTheSlot) {
  // The real maker is kept aside because the test needs it again in its second half, long before
  // TearDown restores the slots.
  const auto filled = pnCatalogServiceSlots().makePartFamilyRules;
  {
    // A family made while the slot is empty has no rules object.
    pnCatalogServiceSlots().makePartFamilyRules = nullptr;
    // The rules object is fetched when the family is made, so the slot must be emptied before this
    // line and filled again before the next family.
    PnDataPartFamily without(requiredTable());
    int status = eCatOk;
    PnDataRecord record;
    without.checkRules(status, record);
    EXPECT_EQ(status, eCatMissingObject);
    std::vector<int> ids;
    without.getRuleContextIds(status, ids);
    EXPECT_EQ(status, eCatMissingObject);
  }
  pnCatalogServiceSlots().makePartFamilyRules = filled;
  ASSERT_NE(pnCatalogServiceSlots().makePartFamilyRules, nullptr) << "filled when the module loads";
  PnDataPartFamily family(requiredTable());
  // The configured fields of a pipe, then a conditional test, in front of the record's own.
  std::vector<int> configured;
  int status = -1;
  family.getRuleContextIds(status, configured);
  EXPECT_EQ(status, eCatOk);
  PnDataRecord record;
  // The record starts with a field of its own, so that the test can see the others being placed in
  // front of it and not behind.
  record.appendField(namedField(PnContextId::eWallThickness, 0, PnDataType::eDouble, L"Own"));
  family.checkRules(status, record);
  EXPECT_EQ(status, eCatOk);
  // The two extra fields are the conditional test and the record's own. With three configured ids,
  // positions 0 to 2 are the configured fields, 3 is the conditional test and 4 is "Own".
  ASSERT_EQ(record.getFieldCount(), static_cast<int>(configured.size()) + 2);
  for (std::size_t i = 0; i < configured.size(); ++i)
    EXPECT_EQ(record.getFieldAt(static_cast<int>(i))->getContextId(), configured[i]);
  EXPECT_EQ(record.getFieldAt(static_cast<int>(configured.size()))->getContextId(), PnContextId::eConditionalTest);
  EXPECT_EQ(record.getFieldAt(record.getFieldCount() - 1)->getHeader()->getCode(), L"Own");
}

// Answers of the stand-in size lookup, set by each test.
int g_lookupCalls = 0;
// The number of rows the stub reports. It is a global because stubLookup is a plain function and
// has no object to keep it in.
int g_lookupRows = 0;
// Replaces the real size lookup. The formula is never evaluated here; g_lookupRows alone decides
// whether a size passes. The row limit of 1 shows that the validation asks only whether some size
// matches, not how many do.
bool stubLookup(PnPartCatalog&, PnDataQuery& query, PnDataRawTable&, PnDataExpandedTable& sizes) {
  ++g_lookupCalls;
  EXPECT_EQ(sizes.getRowLimit(), 1u);
  EXPECT_EQ(query.getDomain(), static_cast<std::int32_t>(PnDomain::ePipe));
  for (int i = 0; i < g_lookupRows; ++i) sizes.appendRow(new PnDataRecord);
  return g_lookupRows > 0;
}

TEST_F(PnDataPartFamilyTest, SizeValidationTestNeedsADomainAndRunsOnlyWithATestColumn) {
  PnPartValidationErrorArray errors;
  PnDataPartFamily family(requiredTable());
  int status = eCatOk;
  // The error list is checked before the domain: both are missing here, and the status names the
  // list. Once the list is set, the same call goes on to report the missing domain.
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatMissingObject);  // no error list
  family.getValidationContext().setErrorList(&errors);
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatMissingDomain);

  family.getValidationContext().setDomain(PnDomain::ePipe);
  g_lookupCalls = 0;
  pnCatalogServiceSlots().findPartsInTable = stubLookup;
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(g_lookupCalls, 0);  // no test column: nothing to run

  family.getTable()->insertCalcColumn(0, calcField(PnContextId::eSizeValidationTest, L"STest", L"1>2", PnDataType::eBoolean));
  // Taking the domain away again shows that a test column does not change the order of the checks:
  // the call ends before the lookup, so the call counter does not move.
  family.getValidationContext().setDomain(PnDomain::eUndefined);
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatMissingDomain);

  family.getValidationContext().setDomain(PnDomain::ePipe);
  g_lookupRows = 1;
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatOk);
  EXPECT_TRUE(errors.isEmpty());
  // No matching row means that the size test failed. That goes to the error list while the status
  // stays eCatOk, because the status tells whether the check could run, not what it found.
  g_lookupRows = 0;
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(errors.getCount(), 1);
  EXPECT_EQ(errors.getCodeAt(0), PnPartValidationError::kSizeTestFailed);
  // The two calls are the ones made with both a domain and a test column, first with one row and
  // then with none.
  EXPECT_EQ(g_lookupCalls, 2);

  // Without the size lookup the test cannot run, and no error is made up.
  pnCatalogServiceSlots().findPartsInTable = nullptr;
  family.validateSizeTest(status);
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(errors.getCount(), 1);
}

TEST_F(PnDataPartFamilyTest, ClearAllDeletesAnOwnedTableAndLeavesNoViewOnIt) {
  PnDataPartFamily family(requiredTable());
  family.clearAll();
  EXPECT_EQ(family.getTable(), nullptr);
  EXPECT_EQ(family.getTableEditor().getTable(), nullptr);
  EXPECT_EQ(family.getSizeData().getTable(), nullptr);
  EXPECT_EQ(family.getCatInfo().getTable(), nullptr);

  // A table the family does not own outlives it.
  PnDataRawTable* kept = requiredTable();
  {
    PnDataPartFamily borrowing(kept);
    // Ownership is given up before the scope ends. Otherwise the family's destructor would delete
    // the table, and the read and the delete below would use freed memory.
    borrowing.setOwnsTable(false);
  }
  EXPECT_EQ(kept->getConstantColumnCount(), 6);
  delete kept;
}

TEST_F(PnDataPartFamilyTest, ConstantsFallIntoTheirGroupsInTableOrder) {
  // The six required constants and the three added here make nine columns. The expected groups
  // hold 4, 1, 3 and 1 of them, so each column falls into exactly one group.
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  table->appendConstantColumn(booleanField(PnContextId::eCatalogPartHide, L"HPrtF", true));
  table->appendConstantColumn(textField(PnContextId::eConnectionType, L"CType", L"Bell"));
  table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 0.05));
  struct Case {
    int group;
    std::vector<int> contexts;
  };
  const Case cases[] = {
      {PnDataPartFamily::eInfoGroup, {203, 205, 208, 216}},
      {PnDataPartFamily::eFlagGroup, {212}},
      {PnDataPartFamily::eConfigGroup, {200, 201, 303}},
      {PnDataPartFamily::eOtherGroup, {301}},
  };
  for (const Case& c : cases) {
    PnDataRecordDfExt fields;
    int status = -1;
    // The call is static and takes the table as an argument, so constants can be sorted into
    // groups without making a family.
    PnDataPartFamily::collectFieldsOfGroup(status, c.group, fields, table.get());
    EXPECT_EQ(status, eCatOk);
    std::vector<int> contexts;
    for (const PnDataField* field : fields.fields()) contexts.push_back(field->getContextId());
    EXPECT_EQ(contexts, c.contexts) << c.group;
  }
}

}  // namespace

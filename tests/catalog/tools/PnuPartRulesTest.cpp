// The rules objects: configured fields in front of a record, size key fields, valid column and file names.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnCatalogTableBuilder.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnNetworkCatDef.h"
#include "catalog/tools/PnuPartFamilyRules.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace catalogtest;

// Flattens a record to its context ids in field order, so one vector comparison checks which
// fields are there, their order and their number. An empty slot shows as -1 instead of being
// dereferenced.
std::vector<int> contextsOf(const PnDataRecord& record) {
  std::vector<int> ids;
  for (const PnDataField* field : record.fields()) ids.push_back(field ? field->getContextId() : -1);
  return ids;
}

// The fixture bears the same name as the global PnuPartRules that it tests. Inside the tests the
// plain name means the fixture, so calls to the tested functions need the leading :: to reach the
// global one.
class PnuPartRules : public ::testing::Test {
protected:
  void SetUp() override { definitionsFromDictionary(); }
};

TEST_F(PnuPartRules, FileNamesLoseTheNineCharactersAndTheBlanksAtTheEnds) {
  for (wchar_t c : std::wstring(L"\"*/:<>?\\|")) EXPECT_FALSE(isValidFileNameChar(c)) << static_cast<int>(c);
  for (wchar_t c : std::wstring(L"a Z_.-&'")) EXPECT_TRUE(isValidFileNameChar(c)) << static_cast<int>(c);
  EvRmCString name;
  // The return value says whether the name could stay as it was. Here the outer blanks go and the
  // colon becomes an underscore, so " a:b " gives "a_b" and false, while "ab" below passes
  // unchanged with true.
  EXPECT_FALSE(::PnuPartRules::makeValidFileName(L" a:b ", name));
  EXPECT_EQ(name, L"a_b");
  EXPECT_TRUE(::PnuPartRules::makeValidFileName(L"ab", name));
  EXPECT_EQ(name, L"ab");
  // An empty name is never acceptable, although it holds no forbidden character.
  EXPECT_FALSE(::PnuPartRules::makeValidFileName(L"", name));
}

TEST_F(PnuPartRules, CatalogIdAndCustomSizeContexts) {
  for (int id : {0, 206, 215, 999}) EXPECT_TRUE(isCatalogIdOrCustomSizeContext(id)) << id;
  // The neighbours show that 206 and 215 count as single ids and not as the ends of a span: 207
  // lies between them and is refused.
  for (int id : {-1, 205, 207, 216, 998, 1000}) EXPECT_FALSE(isCatalogIdOrCustomSizeContext(id)) << id;
}

TEST_F(PnuPartRules, ColumnNamesAreMadeValidAndMustBeFreeOfTheTable) {
  PnDataRawTable* table = requiredTable();
  auto* range = new PnDataList;
  range->appendElement(doubleField(405, L"MinR", 1.0, PnDataSource::eRangeList));
  table->appendRangeColumn(range);
  PnDataPartFamily family(table);
  PnuPartFamilyRules rules(family);
  EvRmCString name;
  // False means repaired or taken. The leading digit becomes x and the blank an underscore,
  // character for character, so "9ab cdef" turns into "xab_cdef" with its length kept.
  EXPECT_FALSE(rules.makeValidColumnName(L"9ab cdef", name));
  EXPECT_EQ(name, L"xab_cdef");
  // Valid, but the table has the name in another case: among the constants, or a range.
  EXPECT_FALSE(rules.makeValidColumnName(L"prtnm", name));
  // A clash with the table does not alter the name. The caller gets it back as typed and must
  // choose another.
  EXPECT_EQ(name, L"prtnm");
  EXPECT_FALSE(rules.makeValidColumnName(L"minr", name));
  // True needs both conditions: the form is valid, with the digit not in first place, and no
  // column of the table has the name.
  EXPECT_TRUE(rules.makeValidColumnName(L"Height_2", name));
  EXPECT_FALSE(rules.makeValidColumnName(L"", name));

  PnDataPartFamily without(static_cast<PnDataRawTable*>(nullptr));
  // Without a table there is nothing to check against, and the answer is false even for a
  // well-formed name.
  EXPECT_FALSE(PnuPartFamilyRules(without).makeValidColumnName(L"Height", name));
}

// The start-up configuration's pipe has the optional parameters 205, 300, 405 and 406.
TEST_F(PnuPartRules, APartRecordTakesTheTablesColumnsAsSharingCopiesInFrontOfTheRecordsFields) {
  PnDataRawTable* table = requiredTable();
  PnDataField* test = calcField(PnContextId::eConditionalTest, L"T3", L"1", PnDataType::eBoolean);
  // Index 3 keeps this column apart from the conditional test of index 0 that the part record asks
  // for. Fields are matched by context and index together.
  test->getHeader()->setIndex(3);
  table->insertCalcColumn(0, test);
  auto family = std::make_unique<PnDataPartFamily>(table);
  PnuPartFamilyRules rules(*family);
  std::vector<int> configured;
  // Starting at -1 makes sure that the eCatOk below was written by the call.
  int status = -1;
  rules.getConfiguredContexts(status, configured);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(configured, (std::vector<int>{205, 300, 405, 406}));

  auto record = std::make_unique<PnDataRecord>();
  // This field is in the record beforehand, to show that the configured fields are put in front of
  // it and do not replace it.
  record->appendField(doubleField(PnContextId::eWallThickness, L"Own", 1.0));
  rules.makePartRecord(status, *record);
  EXPECT_EQ(status, eCatOk);
  // The four configured parameters come first, then the conditional test 218, and the record's own
  // wall thickness 301 has moved to the end.
  EXPECT_EQ(contextsOf(*record), (std::vector<int>{205, 300, 405, 406, 218, 301}));
  // The description is the table's column (its header shared), the others new fields.
  PnDataField* description = nullptr;
  table->findField(PnContextId::eCatalogPartDesc, 0, description);
  EXPECT_EQ(record->getFieldAt(0)->getHeader(), description->getHeader());
  EXPECT_EQ(record->getFieldAt(0)->getStringValue(), L"Circular concrete pipe");
  EXPECT_NE(record->getFieldAt(1)->getHeader(), nullptr);
  // The definitions hold the conditional test at index 0: the table has none there, so it
  // comes as a new field of index 0.
  ASSERT_TRUE(PnNetworkCatDef::instance()->hasZeroIndexField(PnContextId::eConditionalTest));
  EXPECT_EQ(record->getFieldAt(4)->getIndex(), 0);
  // The table's test of index 3 must not stand in for the missing index 0, so the two headers
  // differ.
  EXPECT_NE(record->getFieldAt(4)->getHeader(), test->getHeader());
  // The record owns copies: the family and its table may go first.
  family.reset();
  EXPECT_EQ(record->getFieldAt(0)->getStringValue(), L"Circular concrete pipe");
}

TEST_F(PnuPartRules, AFamilyWithoutTableMakesNoPartRecord) {
  PnDataPartFamily family(static_cast<PnDataRawTable*>(nullptr));
  PnuPartFamilyRules rules(family);
  PnDataRecord record;
  int status = -1;
  rules.makePartRecord(status, record);
  // The missing table is reported through the status alone, and the record stays empty instead of
  // taking the configured fields without their columns.
  EXPECT_EQ(status, eCatMissingObject);
  EXPECT_EQ(record.getFieldCount(), 0);
}

TEST_F(PnuPartRules, ASizeKeyIsTheSizeNameThenThePartTypesConfiguredFields) {
  PnDataPartFamily family(requiredTable());
  PnuPartFamilyRules rules(family);
  PnDataRecord record;
  int status = -1;
  rules.makeSizeKeyRecord(status, record);
  EXPECT_EQ(status, eCatOk);
  std::vector<int> expected{PnContextId::ePartSizeName};
  // The expected ids come from the loaded definitions, so the test follows changes to the
  // dictionary. The result is dereferenced at once, which requires a record for this domain and
  // part type.
  for (const PnDataField* field : PnNetworkUtils::findDomainRecord(PnDomain::ePipe, PnPartTypeId::ePipe)->fields())
    expected.push_back(field->getContextId());
  EXPECT_EQ(contextsOf(record), expected);
  // Guards the comparison above: had the definitions no fields for the pipe, a key of only the
  // size name would match as well.
  EXPECT_GT(record.getFieldCount(), 1);
  EXPECT_EQ(rules.getDomain(), static_cast<std::int32_t>(PnDomain::ePipe));
  EXPECT_EQ(rules.getPartType(), PnPartTypeId::ePipe);
  EXPECT_EQ(rules.getContentType(), 4);
}

TEST_F(PnuPartRules, TheConfiguredFieldsOfNoDomainOrPartTypeAreNone) {
  PnDataRecord record;
  // A zero domain or part type counts as success with nothing added, so callers can't take true to
  // mean that fields arrived. The same record then takes the four parameters once both ids are
  // given.
  EXPECT_TRUE(PnNetworkCatDef::instance()->addFieldToRecord(0, PnPartTypeId::ePipe, record, false));
  EXPECT_TRUE(PnNetworkCatDef::instance()->addFieldToRecord(PnDomain::ePipe, 0, record, true));
  EXPECT_EQ(record.getFieldCount(), 0);
  EXPECT_TRUE(PnNetworkCatDef::instance()->addFieldToRecord(PnDomain::ePipe, PnPartTypeId::ePipe, record, true));
  EXPECT_EQ(contextsOf(record), (std::vector<int>{205, 300, 405, 406}));
}

}  // namespace

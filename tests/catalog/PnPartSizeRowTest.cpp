// The size row of a placed part: the query its size filter makes over the family table, and the one-row answer.
#include <gtest/gtest.h>

#include "PnCatalogSearchFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogSizeRowSource.h"
#include "catalog/PnPartSizeRow.h"
#include "ox/OxDbObjectId.h"
#include "win/WinText.h"

using namespace catalogtest;

namespace {

constexpr char kCatalogId[] = "11111111-AAAA-4BBB-8CCC-000000000001";
constexpr int kMaterial = 300;

// A part held in plain members. Its defaults describe a pipe of family S-1, which the fixture's
// catalog contains, so a test changes only the member its case is about.
class Part : public PnCatalogSizedPart {
public:
  std::int32_t getDomain() const override { return domain; }
  std::int32_t getPartTypeId() const override { return partType; }
  // Fills the caller's string and returns that same string, so both ways of reading the result
  // agree.
  EvRmCString& getCatalogId(EvRmCString& id) const override { return id = catalogId; }
  EvRmCString getPartFamilyId() const override { return familyId; }
  // The pointer refers to a member and is good only while the Part lives. Null is the case of a
  // part that has no size record.
  const PnDataRecord* getCatalogSizeRecord() const override { return withRecord ? &sizeRecord : nullptr; }

  std::int32_t domain = PnDomain::ePipe;
  std::int32_t partType = PnPartTypeId::ePipe;
  EvRmCString catalogId = kPipeId;
  EvRmCString familyId = L"S-1";
  PnDataRecord sizeRecord;
  bool withRecord = true;
};

// A size filter whose fields come from a record that the test fills directly.
class Filter : public PnCatalogSizeFilterFields {
public:
  // Reports one position more than it holds, so the code that walks the filter must look at the
  // status. With three fields the count is 4, and position 3 gives status 15 and leaves the output
  // field as it was.
  int getCatalogFieldCount() const override { return fields.getFieldCount() + 1; }
  // The last position holds nothing.
  void getCatalogField(int& status, int position, PnDataField& field) const override {
    status = position < fields.getFieldCount() ? 0 : 15;
    if (status == 0) fields.getFieldAt(position)->copyTo(&field);
  }
  PnDataRecord fields;
};

// A double field. Context id and data source are the parameters because they, and not the fixed
// name, decide how the tests expect a field to be treated.
PnDataField* field(int contextId, unsigned dataSource, double value) {
  PnDataField* f = namedField(contextId, 0, PnDataType::eDouble, L"F", dataSource);
  f->setDoubleValue(value);
  return f;
}

PnDataField* text(int contextId, unsigned dataSource, const wchar_t* value) {
  return textField(contextId, L"T", value, dataSource);
}

// The search fields of the last lookup, as "context=value" texts.
std::vector<std::wstring> g_searched;

// Notes the query's search fields and then hands over to the working lookup, so a test can check
// both what was asked and which rows came back. Clearing first means that the list describes the
// latest lookup only.
bool recordingLookup(PnPartCatalog& catalog, PnDataQuery& query, PnDataRawTable& table, PnDataExpandedTable& sizes) {
  g_searched.clear();
  for (const PnDataField* f : query.getSearchRecord().fields()) {
    EvRmCString value;
    // Doubles are printed with %g so that 450 is noted as "450", without trailing zeros; other
    // types pass no format.
    f->getValueString(value, f->getHeader()->getDataType() == PnDataType::eDouble ? L"%g" : nullptr);
    g_searched.push_back(std::to_wstring(f->getContextId()) + L"=" + value);
  }
  return DiameterLookup::find(catalog, query, table, sizes);
}

class PnPartSizeRow : public CatalogSearchFixture {
protected:
  // Builds a catalog with one pipe family of three diameters, adds a material list of Concrete and
  // PVC to its table, and installs the recording lookup in the slot.
  void SetUp() override {
    CatalogSearchFixture::SetUp();
    catalogWith(catalogWithParts(kCatalogId, {partEntry("Small", "S-1", pipeAttributes("A"), "Small.xml")}));
    std::string table = pipeTable("Small", "S-1", {300, 450, 600});
    // The blank after ColumnConst in the searched text matters: it keeps the search from stopping
    // at elements whose longer names begin the same way. If the text were absent, insert would
    // throw std::out_of_range and the setup would fail visibly.
    table.insert(table.find("  <ColumnConst "),
                 "  <ColumnConstList desc=\"Material\" dataType=\"string\" unit=\"\" name=\"Mat\" visible=\"1\" "
                 "context=\"Material_Type\" index=\"0\"><Item id=\"i0\">Concrete</Item><Item id=\"i1\">PVC</Item>"
                 "</ColumnConstList>\n");
    folder.writeText("Small.xml", table);
    useDrawing(kStructureId, kPipeId);
    pnCatalogServiceSlots().findPartsInTable = &recordingLookup;
    // The record is global and outlives a test. Without this, a test that expects no lookup at all
    // could see the fields of an earlier one.
    g_searched.clear();
  }
};

}  // namespace

// Part and filter disagree on purpose: diameter 600 against 450, material PVC against Concrete.
// The expected query shows which side wins for each kind of field.
TEST_F(PnPartSizeRow, TheFiltersFieldsMakeTheQueryAndOneRowAnswersTrue) {
  Part part;
  part.sizeRecord.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 600));
  part.sizeRecord.appendField(text(kMaterial, PnDataSource::eConstant, L"PVC"));
  Filter filter;
  filter.fields.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 450));
  filter.fields.appendField(text(kMaterial, PnDataSource::eFixedList, L"Concrete"));
  // A constant field of the filter is left out of the search, so three filter fields give two
  // search fields.
  filter.fields.appendField(field(PnContextId::eWallThickness, PnDataSource::eConstant, 1));  // no part in the query
  PnDataExpandedTable sizes;
  ASSERT_TRUE(findPartSizeRow(part, filter, sizes, nullptr));
  EXPECT_EQ(sizes.getRowCount(), 1);
  // The limit is set on the caller's table by the call itself; one matching row is enough for the
  // answer.
  EXPECT_EQ(sizes.getRowLimit(), 1u);
  // The basic field as the filter has it; the list field with the part's value, which the table's list holds.
  EXPECT_EQ(g_searched, (std::vector<std::wstring>{L"401=450", L"300=PVC"}));
}

TEST_F(PnPartSizeRow, AListValueTheTablesListLacksIsTheFiltersOwn) {
  Part part;
  // The part's material is of another kind than the filter's and Clay is not among the table's
  // Concrete and PVC, so the query falls back to Concrete.
  part.sizeRecord.appendField(text(kMaterial, PnDataSource::eConstant, L"Clay"));
  Filter filter;
  filter.fields.appendField(text(kMaterial, PnDataSource::eFixedList, L"Concrete"));
  PnDataExpandedTable sizes;
  // The result is left unchecked here, as only the query that was made matters.
  findPartSizeRow(part, filter, sizes, nullptr);
  EXPECT_EQ(g_searched, std::vector<std::wstring>{L"300=Concrete"});

  // A part field of the filter's own kind is taken as it is; one the part lacks is the filter's.
  part.sizeRecord.clear();
  // The same Clay, now stored as a fixed-list field like the filter's. Equal kinds skip the check
  // against the table's list, so Clay reaches the query although no list holds it.
  part.sizeRecord.appendField(text(kMaterial, PnDataSource::eFixedList, L"Clay"));
  findPartSizeRow(part, filter, sizes, nullptr);
  EXPECT_EQ(g_searched, std::vector<std::wstring>{L"300=Clay"});
  part.sizeRecord.clear();
  findPartSizeRow(part, filter, sizes, nullptr);
  EXPECT_EQ(g_searched, std::vector<std::wstring>{L"300=Concrete"});
}

TEST_F(PnPartSizeRow, RunTimeFieldsGoToTheRecordWithThePartsValueWhenTheTypesAgree) {
  Part part;
  part.sizeRecord.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 300));
  // Context 700 is a double on both sides, so the part's 42 replaces the filter's 1. Context 701
  // is text on the part but a double in the filter, so the filter's 2 is kept.
  part.sizeRecord.appendField(field(700, PnDataSource::eRuntimeAppend, 42));
  part.sizeRecord.appendField(text(701, PnDataSource::eRuntimeAppend, L"part text"));
  Filter filter;
  filter.fields.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 300));
  filter.fields.appendField(field(700, PnDataSource::eRuntimeAppend, 1));
  filter.fields.appendField(field(701, PnDataSource::eRuntimeAppend, 2));
  PnDataRecord record;
  PnDataExpandedTable sizes;
  ASSERT_TRUE(findPartSizeRow(part, filter, sizes, &record));
  // Only the two run-time fields land in the record. The diameter goes to the search instead,
  // where it is the single field.
  ASSERT_EQ(record.getFieldCount(), 2);
  EXPECT_EQ(record.getFieldAt(0)->getDoubleValue(), 42);
  EXPECT_EQ(record.getFieldAt(1)->getDoubleValue(), 2);
  EXPECT_EQ(g_searched, std::vector<std::wstring>{L"401=300"});
  // The record is optional: with null the run-time fields have nowhere to go and the search still
  // succeeds.
  PnDataExpandedTable again;
  EXPECT_TRUE(findPartSizeRow(part, filter, again, nullptr));
}

TEST_F(PnPartSizeRow, ANullStructureAPartWithoutSizeRecordOrNoMatchingSizeIsFalse) {
  // The first three parts must fail before a search is made, which the empty record of searched
  // fields proves after them. Each has one obstacle: a null structure type, no size record, or a
  // family id that the catalog does not list.
  Filter filter;
  filter.fields.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 450));
  PnDataExpandedTable sizes;
  Part nullStructure;
  nullStructure.domain = PnDomain::eStructure;
  nullStructure.partType = PnPartTypeId::eStructNull;
  EXPECT_FALSE(findPartSizeRow(nullStructure, filter, sizes, nullptr));
  Part withoutRecord;
  withoutRecord.withRecord = false;
  EXPECT_FALSE(findPartSizeRow(withoutRecord, filter, sizes, nullptr));
  Part unknownFamily;
  unknownFamily.familyId = L"nowhere";
  EXPECT_FALSE(findPartSizeRow(unknownFamily, filter, sizes, nullptr));
  EXPECT_TRUE(g_searched.empty());

  Part part;
  // This part is complete, so the lookup does run. Diameter 1 matches none of 300, 450 and 600,
  // and the result is false with no rows.
  filter.fields.getFieldAt(0)->setDoubleValue(1);
  EXPECT_FALSE(findPartSizeRow(part, filter, sizes, nullptr));
  EXPECT_EQ(sizes.getRowCount(), 0);
}

TEST_F(PnPartSizeRow, ByIdThePartAndFilterComeThroughTheSlot) {
  PnDataExpandedTable sizes;
  // Called before the test fills the slot: there is no way to reach a part or filter, and the
  // answer is false.
  EXPECT_FALSE(findPartSizeRow(OxDbObjectId::kNull, OxDbObjectId::kNull, sizes, nullptr));
  // The slot lends the objects through a callback instead of returning them. Part and Filter live
  // on this function's stack, so the callee may use the references only during the call, and its
  // result has to be passed back.
  pnCatalogServiceSlots().withPartAndSizeFilter =
      [](const OxDbObjectId&, const OxDbObjectId&,
         const std::function<bool(const PnCatalogSizedPart&, const PnCatalogSizeFilterFields&)>& use) {
        Part part;
        part.sizeRecord.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 300));
        Filter filter;
        filter.fields.appendField(field(PnContextId::ePipeInnerDiameter, PnDataSource::eBasicTable, 600));
        return use(part, filter);
      };
  ASSERT_TRUE(findPartSizeRow(OxDbObjectId::kNull, OxDbObjectId::kNull, sizes, nullptr));
  // The filter's 600 is searched rather than the part's 300, so the call by id follows the same
  // rule as the direct one.
  EXPECT_EQ(g_searched, std::vector<std::wstring>{L"401=600"});
}

// A part family's size record: the configured parameters of its part type and shape, the table's own values, the units override.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnNetworkCatDef.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"

namespace {

using namespace catalogtest;

std::vector<int> contextsOf(const PnDataRecord& record) {
  std::vector<int> ids;
  for (const PnDataField* field : record.fields()) ids.push_back(field ? field->getContextId() : -1);
  return ids;
}

const PnDataField* fieldOf(const PnDataRecord& record, int contextId) {
  PnDataField* field = nullptr;
  record.findFieldByType(contextId, field);
  return field;
}

class FamilySizeRecord : public CatalogFileFixture {};

// A circular pipe of the part type "Pipe", whose required parameters the start-up
// configuration lists (200, 201, 203, 204, 208, 400, 301) before the shape's diameter.
TEST_F(FamilySizeRecord, APipeTakesItsRequiredParametersAndShapeWithTheTablesOwnValues) {
  PnDataRawTable* table = requiredTable();
  addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {0.3, 0.45});
  table->appendConstantColumn(textField(PnContextId::eSweptShape, L"CSS", L"SweptShape_Circular"));
  table->appendConstantColumn(doubleField(PnContextId::eWallThickness, L"WTh", 0.05));
  PnDataPartFamily family(table);
  PnDataRecord& search = family.getSizeData().getSearchRecord();
  search.appendField(textField(PnContextId::ePartSizeName, L"PrtSN", L"kept"));
  int status = -1;
  family.setUnits(status, L"in");
  family.buildSizeRecord(status);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(contextsOf(search), (std::vector<int>{204, 200, 201, 203, 208, 400, 301, 401}));
  // A field the record held stays as it was.
  EXPECT_EQ(fieldOf(search, PnContextId::ePartSizeName)->getStringValue(), L"kept");
  // A context that is no size parameter takes the table's value, a size parameter the
  // definition's; both are copies of their own.
  const PnDataField* name = fieldOf(search, PnContextId::eCatalogPartName);
  EXPECT_EQ(name->getStringValue(), L"Concrete Pipe");
  PnDataField* column = nullptr;
  table->findField(PnContextId::eCatalogPartName, 0, column);
  EXPECT_NE(name->getHeader(), column->getHeader());
  const PnDataField* wall = fieldOf(search, PnContextId::eWallThickness);
  EXPECT_NE(wall->getDoubleValue(), 0.05);
  // Distance fields take the units override, others keep theirs.
  EXPECT_EQ(wall->getHeader()->getUnits(), L"in");
  EXPECT_EQ(fieldOf(search, PnContextId::ePipeInnerDiameter)->getHeader()->getUnits(), L"in");
  EXPECT_EQ(name->getHeader()->getUnits(), L"");

  // The record only grows: a second build adds nothing.
  family.buildSizeRecord(status);
  EXPECT_EQ(search.getFieldCount(), 8);
}

TEST_F(FamilySizeRecord, AnUnknownPartTypeAddsNothingAndAnswersItsStatus) {
  PnDataPartFamily family(requiredTable(L"NoSuchPartType"));
  int status = -1;
  family.buildSizeRecord(status);
  EXPECT_EQ(status, eCatEmptyText);
  EXPECT_EQ(family.getSizeData().getSearchRecord().getFieldCount(), 0);
}

// Structures of every part type use the body's sizes and clearances: an optional
// parameter among them joins the record when the table has its column.
TEST_F(FamilySizeRecord, AnOptionalParameterTheFamilyUsesAndTheTableHasJoinsTheRecord) {
  definitionsFromDictionary();
  static const int partType = PnNetworkPartExtensibleDataMgr::addPartType(L"SizeRecordTestStructure", L"Test structure");
  ASSERT_GE(partType, 1);
  if (PnNetworkUtils::findDomainRecord(PnDomain::eStructure, partType) == nullptr) {
    PnDataRecord configured;
    configured.setShapeTag(static_cast<std::uint32_t>(partType));
    const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
    for (auto [context, kind] : {std::pair{203, PnDataField::eRequiredParameter}, std::pair{530, PnDataField::eOptionalParameter},
                                 std::pair{531, PnDataField::eOptionalParameter}, std::pair{300, PnDataField::eOptionalParameter}}) {
      PnDataField* field = nullptr;
      int made = -1;
      definitions->createField(made, context, 0, field);
      ASSERT_NE(field, nullptr) << context;
      field->setParameterKind(kind);
      configured.appendField(field);
    }
    int status = -1;
    PnNetworkUtils::addDomainRecord(status, PnDomain::eStructure, configured);
    ASSERT_EQ(status, eCatOk);
  }
  PnDataRawTable* table = requiredTable(L"SizeRecordTestStructure");
  PnDataField* domain = nullptr;
  table->findField(PnContextId::eCatalogDomain, 0, domain);
  domain->setStringValue(L"Structure_Domain");
  table->appendConstantColumn(doubleField(530, L"SVPC", 0.3));
  table->appendConstantColumn(textField(PnContextId::eMaterialType, L"Mat", L"Concrete"));
  PnDataPartFamily family(table);
  int status = -1;
  family.buildSizeRecord(status);
  EXPECT_EQ(status, eCatOk);
  // 531 is used but the table lacks it; the material is no structure size.
  const PnDataRecord& search = family.getSizeData().getSearchRecord();
  EXPECT_EQ(contextsOf(search), (std::vector<int>{203, 530}));
  EXPECT_NE(fieldOf(search, 530)->getDoubleValue(), 0.3);
}

TEST(NetworkUtilsCatalogFields, RelevanceFollowsTheDomainAndPartTypeTable) {
  struct Case {
    std::uint32_t domain;
    int partType;
    int context;
    bool relevant;
  };
  const Case cases[] = {
      {1, 10, 301, true},  {1, 10, 403, true},  {1, 10, 404, false}, {1, 11, 401, false}, {2, 104, 505, false},
      {2, 102, 505, true}, {2, 103, 501, true}, {2, 103, 520, true}, {2, 102, 520, false}, {2, 101, 531, true},
      {2, 102, 529, true}, {2, 102, 514, false}, {3, 10, 301, false}, {4, 10, 401, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PnNetworkUtils::isFieldContextRelevant(c.domain, c.partType, c.context), c.relevant)
        << c.domain << "/" << c.partType << "/" << c.context;
}

// The start-up configuration's pipe offers the description, the material, the curve
// radius and the Manning coefficient.
TEST(NetworkUtilsCatalogFields, TheOptionalParametersOfAPartTypeShareTheCachedHeaders) {
  PnDataRecord record;
  EXPECT_TRUE(PnNetworkUtils::getCatalogFieldValue(PnDomain::ePipe, PnPartTypeId::ePipe, record));
  EXPECT_EQ(contextsOf(record), (std::vector<int>{205, 300, 405, 406}));
  const PnDataRecord* cached = PnNetworkUtils::findDomainRecord(PnDomain::ePipe, PnPartTypeId::ePipe);
  PnDataField* material = nullptr;
  ASSERT_TRUE(cached->findFieldByType(PnContextId::eMaterialType, material));
  EXPECT_EQ(fieldOf(record, PnContextId::eMaterialType)->getHeader(), material->getHeader());
  PnDataRecord none;
  EXPECT_TRUE(PnNetworkUtils::getCatalogFieldValue(PnDomain::ePipe, 0, none));
  EXPECT_TRUE(PnNetworkUtils::getCatalogFieldValue(PnDomain::ePipe, 4242, none));
  EXPECT_TRUE(PnNetworkUtils::getCatalogFieldValue(0, PnPartTypeId::ePipe, none));
  EXPECT_EQ(none.getFieldCount(), 0);
}

}  // namespace

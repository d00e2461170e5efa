// Resolving a part family's values from its search fields, in given units, and the size list that asks for it.
#include <gtest/gtest.h>

#include <memory>

#include "PnCatalogFileFixture.h"
#include "PnCatalogTableBuilder.h"
#include "catalog/PnCatalogConstants.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataPartFamily.h"
#include "catalog/PnDataSortedSizeTable.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "frame/PnResourceModule.h"

namespace {

using namespace catalogtest;

constexpr int kCustomFloatContext = 11;

// A context the catalog definition calls a distance (made once).
int distanceContextId() {
  static const int id = [] {
    definitionsFromDictionary();
    return PnNetworkCatDef::instance()->defineCustomField(L"ResolveTestReach", L"Resolve Test Reach", L"RTR",
                                                         L"Resolve test reach", PnDataType::eDouble,
                                                         PnUsage::eDoubleDistance, L"mm", true, false);
  }();
  return id;
}

// A search field as the size record holds it: its own header, a description, a value.
PnDataField* searchDouble(int contextId, const wchar_t* code, double value, const wchar_t* description,
                          unsigned source = PnDataSource::eConstant) {
  PnDataField* field = doubleField(contextId, code, value, source);
  field->getHeader()->setDescription(description);
  return field;
}

PnDataField* searchCalc(int contextId, const wchar_t* code, const wchar_t* expression, const wchar_t* description) {
  PnDataField* field = calcField(contextId, code, expression);
  field->getHeader()->setDescription(description);
  return field;
}

bool isSatisfied(const PnDataField* field) { return field != nullptr && field->getHeader()->isMatchRequired(); }

class FamilyContentResolutionTest : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    definitionsFromDictionary();
    distanceContextId();
  }
  void TearDown() override {
    releaseScriptHostObject();
    CatalogFileFixture::TearDown();
  }

  // A family whose table holds the required constants, a structure diameter left at 0, a
  // structure height of 2.5, a custom value at 0 and a distance of 40.
  std::unique_ptr<PnDataPartFamily> family() {
    PnDataRawTable* table = requiredTable();
    table->appendConstantColumn(doubleField(PnContextId::eStructDiameter, L"SBSD", 0.0));
    table->appendConstantColumn(doubleField(PnContextId::eStructHeight, L"SBSH", 2.5));
    table->appendConstantColumn(doubleField(kCustomFloatContext, L"CDF", 0.0));
    table->appendConstantColumn(doubleField(distanceContextId(), L"RTR", 40));
    return std::make_unique<PnDataPartFamily>(table);
  }

  static PnDataField* column(PnDataPartFamily& family, int contextId) {
    PnDataField* field = nullptr;
    family.getTable()->findField(contextId, 0, field);
    return field;
  }
  static PnDataRecord& search(PnDataPartFamily& family) { return family.getSizeData().getSearchRecord(); }
};

TEST_F(FamilyContentResolutionTest, OnlyADimensionLeftAtZeroTakesTheSearchValue) {
  auto f = family();
  search(*f).appendField(searchDouble(PnContextId::eStructDiameter, L"SBSD", 1200, L"Diameter asked"));
  search(*f).appendField(searchDouble(PnContextId::eStructHeight, L"SBSH", 3000, L"Height asked"));
  search(*f).appendField(searchDouble(kCustomFloatContext, L"CDF", 5, L"Custom asked"));
  int status = -1;
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(column(*f, PnContextId::eStructDiameter)->getDoubleValue(), 1200);
  EXPECT_EQ(column(*f, PnContextId::eStructHeight)->getDoubleValue(), 2.5);
  // Not a size dimension: a zero stays.
  EXPECT_EQ(column(*f, kCustomFloatContext)->getDoubleValue(), 0.0);
  for (int contextId : {static_cast<int>(PnContextId::eStructDiameter), static_cast<int>(PnContextId::eStructHeight),
                        kCustomFloatContext})
    EXPECT_TRUE(isSatisfied(column(*f, contextId))) << contextId;
  EXPECT_EQ(column(*f, PnContextId::eStructHeight)->getHeader()->getDescription(), L"Height asked");
  // The size record then holds what the table resolved, and the table's size record is rebuilt.
  EXPECT_EQ(search(*f).getFieldAt(1)->getDoubleValue(), 2.5);
  EXPECT_EQ(search(*f).getFieldAt(0)->getDoubleValue(), 1200);
  EXPECT_EQ(f->getTable()->getAuxRecord().getFieldCount(), f->getTable()->getConstantColumnCount());
}

TEST_F(FamilyContentResolutionTest, ASearchFieldTheTableLacksBecomesAColumnWithAnyKnownValue) {
  auto f = family();
  search(*f).appendField(searchDouble(PnContextId::eStructRimToSumpHeight, L"SRS", 800, L"Sump asked",
                                      PnDataSource::eUndefined));
  search(*f).appendField(searchDouble(PnContextId::eStructLength, L"SBSL", 700, L"Length asked"));
  search(*f).appendField(textField(PnContextId::ePartSizeName, L"PrtSN", L"asked name", PnDataSource::eConstant));
  // Known values: a size name or a structure dimension gives its value and description;
  // any other only its description, which the search field's then replaces.
  std::unique_ptr<PnDataField> knownName(textField(PnContextId::ePartSizeName, L"PrtSN", L"model name"));
  knownName->getHeader()->setDescription(L"Name from the model");
  std::unique_ptr<PnDataField> knownLength(doubleField(PnContextId::eStructLength, L"SBSL", 999));
  knownLength->getHeader()->setDescription(L"Length from the model");
  std::unique_ptr<PnDataField> knownSump(doubleField(PnContextId::eStructRimToSumpHeight, L"SRS", 111));
  knownSump->getHeader()->setDescription(L"Sump from the model");
  for (PnDataField* known : {knownName.get(), knownLength.get(), knownSump.get()})
    f->getSizeData().getReferencedFields().appendField(known);
  const int constants = f->getTable()->getConstantColumnCount();

  int status = -1;
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(f->getTable()->getConstantColumnCount(), constants + 3);
  PnDataField* sump = column(*f, PnContextId::eStructRimToSumpHeight);
  ASSERT_NE(sump, nullptr);
  // A header without a data source makes a constant.
  EXPECT_EQ(sump->getHeader()->getDataSource(), PnDataSource::eConstant);
  EXPECT_EQ(sump->getDoubleValue(), 800);
  EXPECT_EQ(sump->getHeader()->getDescription(), L"Sump asked");
  EXPECT_TRUE(isSatisfied(sump));
  EXPECT_NE(sump, search(*f).getFieldAt(0));
  PnDataField* length = column(*f, PnContextId::eStructLength);
  EXPECT_EQ(length->getDoubleValue(), 999);
  EXPECT_EQ(length->getHeader()->getDescription(), L"Length from the model");
  EXPECT_TRUE(isSatisfied(length));
  PnDataField* name = column(*f, PnContextId::ePartSizeName);
  EXPECT_EQ(name->getStringValue(), L"model name");
  EXPECT_EQ(name->getHeader()->getDescription(), L"Name from the model");
  // The size record takes the values the table now holds.
  EXPECT_EQ(search(*f).getFieldAt(1)->getDoubleValue(), 999);
  f->getSizeData().getReferencedFields().removeAll();
}

TEST_F(FamilyContentResolutionTest, AKnownFormulaGivesItsValueOnlyWhenItUsesAConditionalTest) {
  auto f = family();
  f->getTable()->insertCalcColumn(0, calcField(PnContextId::eConditionalTest, L"CTest", L"$SBSH > 1",
                                               PnDataType::eBoolean));
  search(*f).appendField(searchDouble(PnContextId::eStructBarrelHeight, L"SBH", 10, L"Barrel asked"));
  search(*f).appendField(searchDouble(PnContextId::eStructRimToSumpHeight, L"SRS", 20, L"Sump asked"));
  std::unique_ptr<PnDataField> usesTest(calcField(PnContextId::eStructBarrelHeight, L"SBH", L"IIf($CTest, 1, 2)"));
  std::unique_ptr<PnDataField> plain(calcField(PnContextId::eStructRimToSumpHeight, L"SRS", L"$SBSH * 3"));
  f->getSizeData().getReferencedFields().appendField(usesTest.get());
  f->getSizeData().getReferencedFields().appendField(plain.get());
  int status = -1;
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(f->getSizeData().getConditionalTests().getFieldCount(), 1);
  EXPECT_EQ(f->getSizeData().getConditionalTests().getFieldAt(0)->getHeader()->getCode(), L"CTest");
  EXPECT_EQ(column(*f, PnContextId::eStructBarrelHeight)->getStringValue(), L"IIf($CTest, 1, 2)");
  EXPECT_EQ(column(*f, PnContextId::eStructRimToSumpHeight)->getDoubleValue(), 20);
  f->getSizeData().getReferencedFields().removeAll();
}

TEST_F(FamilyContentResolutionTest, ACalculatedSearchValueTurnsTheColumnIntoACalculatedOne) {
  auto f = family();
  // The size list points at the constant that goes.
  int status = -1;
  PnDataSortedSizeTable* sizes = nullptr;
  f->getSizeList(status, sizes, false, false);
  ASSERT_EQ(status, eCatOk);
  ASSERT_GT(sizes->getRowCount(), 0);

  search(*f).appendField(searchCalc(PnContextId::eStructHeight, L"SBSH", L"$SBSD * 2", L"Height formula"));
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(sizes->getRowCount(), 0);
  PnDataField* height = nullptr;
  ASSERT_EQ(f->getTable()->findField(PnContextId::eStructHeight, 0, height), PnDataRawTable::eCalcColumn);
  EXPECT_EQ(height->getStringValue(), L"$SBSD * 2");
  EXPECT_EQ(height->getHeader()->getDescription(), L"Height formula");
  EXPECT_TRUE(isSatisfied(height));
  for (int i = 0; i < f->getTable()->getConstantColumnCount(); ++i)
    EXPECT_NE(f->getTable()->getConstantColumnAt(i)->getContextId(), PnContextId::eStructHeight);

  // A calculated search field holding the no-value text stands for no value: the zero
  // dimension neither becomes a formula nor takes the text.
  auto g = family();
  search(*g).appendField(searchCalc(PnContextId::eStructDiameter, L"SBSD",
                                    loadModuleString(PnCatalogTextId::kNoValue).c_str(), L"Diameter"));
  g->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatOk);
  ASSERT_EQ(g->getTable()->findField(PnContextId::eStructDiameter, 0, height), PnDataRawTable::eConstantColumn);
  EXPECT_EQ(height->getHeader()->getDataType(), PnDataType::eDouble);
  EXPECT_EQ(height->getDoubleValue(), 0.0);
  EXPECT_EQ(height->getHeader()->getDescription(), L"Diameter");

  // A calculated value that is no text cannot become a formula.
  auto h = family();
  PnDataField* number = searchDouble(PnContextId::eStructHeight, L"SBSH", 7, L"Height", PnDataSource::eCalculated);
  search(*h).appendField(number);
  h->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatBadArguments);
  EXPECT_EQ(h->getTable()->findField(PnContextId::eStructHeight, 0, height), PnDataRawTable::eConstantColumn);
  EXPECT_TRUE(isSatisfied(height));
}

TEST_F(FamilyContentResolutionTest, UnitsGoToDistanceColumnsAndOldMarksAreCleared) {
  auto f = family();
  PnDataField* reach = column(*f, distanceContextId());
  PnDataField* custom = column(*f, kCustomFloatContext);
  custom->getHeader()->setMatchRequired(true);
  int status = -1;
  f->resolveContentUnits(status, L"m");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(reach->getHeader()->getUnits(), L"m");
  // The part configuration read at start-up makes the structure sizes distances too.
  EXPECT_EQ(column(*f, PnContextId::eStructDiameter)->getHeader()->getUnits(), L"m");
  EXPECT_EQ(custom->getHeader()->getUnits(), L"");
  EXPECT_FALSE(isSatisfied(custom));
  // Without a unit text the units stay.
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(reach->getHeader()->getUnits(), L"m");
}

TEST_F(FamilyContentResolutionTest, AFailingSearchFieldCarriesItsStatusAndTheOthersAreOnlyMarked) {
  PnDataPartFamily noTable(static_cast<PnDataRawTable*>(nullptr));
  int status = -1;
  noTable.resolveContentUnits(status, L"m");
  EXPECT_EQ(status, eCatMissingObject);

  auto f = family();
  PnDataField* badIndex = searchDouble(PnContextId::eStructWidth, L"SBSW", 1, L"Width");
  badIndex->getHeader()->setIndex(-1);
  search(*f).appendField(badIndex);
  search(*f).appendField(searchDouble(PnContextId::eStructDiameter, L"SBSD", 1200, L"Diameter asked"));
  f->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatBadArguments);
  // After the failure a column is only marked: it takes no value, and nothing is filled.
  PnDataField* diameter = column(*f, PnContextId::eStructDiameter);
  EXPECT_TRUE(isSatisfied(diameter));
  EXPECT_EQ(diameter->getDoubleValue(), 0.0);
  EXPECT_EQ(search(*f).getFieldAt(1)->getDoubleValue(), 1200);
  EXPECT_EQ(column(*f, PnContextId::eStructWidth), nullptr);

  auto g = family();
  search(*g).appendField(nullptr);
  g->resolveContentUnits(status, L"");
  EXPECT_EQ(status, eCatMissingObject);
}

TEST_F(FamilyContentResolutionTest, TheSizeListResolvesInTheContentUnitsThenTheResolversOwn) {
  useScratchContent();
  useDrawing(kStructureId, kPipeId);
  auto f = family();
  PnDataField* reach = column(*f, distanceContextId());
  // Without the content-units flag nothing is resolved.
  int status = -1;
  f->setContentUnits(status, L"m");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(f->getContentUnits(), L"m");
  EXPECT_EQ(reach->getHeader()->getUnits(), L"");

  f->setSizeDataFlag(true);
  f->setContentUnits(status, L"m");
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(reach->getHeader()->getUnits(), L"m");

  // The size list resolves in the content units, then in the resolver's unit text.
  f->getSizeData().setText(L"ft");
  PnDataSortedSizeTable* sizes = nullptr;
  f->getSizeList(status, sizes, true, true);
  EXPECT_EQ(status, eCatOk);
  EXPECT_EQ(reach->getHeader()->getUnits(), L"ft");
  ASSERT_GT(search(*f).getFieldCount(), 0);
  EXPECT_EQ(sizes->getRowCount(), 1);
  // The size record's own distance field (the pipe's wall, a parameter the part type
  // requires) took the content units.
  PnDataField* searchedWall = nullptr;
  ASSERT_TRUE(search(*f).findFieldByTypeAndIndex(PnContextId::eWallThickness, 0, searchedWall));
  EXPECT_EQ(searchedWall->getHeader()->getUnits(), L"m");
}

}  // namespace

// PnuUndefinedMaterialTest.cpp — the step before calculated columns that looks for "Undefined" material texts.
#include <gtest/gtest.h>

#include "catalog/tools/PnuLookupTestSupport.h"
#include "frame/PnResourceModule.h"

namespace {

using namespace lookuptest;

// Checks that a table lookup leaves material texts which hold the text of resource 1140 unchanged
// and visible. The fixture gives a table two rows and one constant material column. The tests
// first pin down how findText treats its start position, then run a whole lookup per domain, and
// last call the handler's steps one by one on the same data.
constexpr int kMaterial = PnContextId::eMaterialType;
constexpr int kUndefinedTextId = 1140;

class UndefinedMaterialTest : public LookupTest {
protected:
  // Rows of diameters and a constant material whose text holds the "Undefined" text.
  void SetUp() override {
    LookupTest::SetUp();
    // The resource text stands at the front, so a search from position 0 has to answer index 0.
    material = loadModuleString(kUndefinedTextId) + L" concrete";
    build.rows({{kPid, L"PID"}}, {{300}, {450}}).constantText(kMaterial, L"Mat", material.c_str());
  }

  const PnDataField* materialOf(int row) const { return fieldOf(*result.getRowAt(row), L"Mat"); }

  EvRmCString material;
};

}  // namespace

TEST_F(UndefinedMaterialTest, TheTextContainsTheUndefinedTextOnlyWhenSearchedFromAPositionOfZeroOrMore) {
  const EvRmCString undefined = loadModuleString(kUndefinedTextId);
  // An empty resource text would make the two position checks below say nothing about the search.
  ASSERT_FALSE(undefined.isEmpty());
  EXPECT_EQ(material.findText(undefined.c_str(), 0), 0);
  EXPECT_EQ(material.findText(undefined.c_str(), -1), -1);
}

TEST_F(UndefinedMaterialTest, TheLookupOfAPipeOrStructureQueryKeepsTheMaterialTextsAndTheirVisibility) {
  // The step searches from position -1, where the framework's find answers "not found".
  for (const std::int32_t domain : {PnDomain::ePipe, PnDomain::eStructure, PnDomain::eWire}) {
    query.setDomain(domain);
    ASSERT_TRUE(lookup(PnuCatalogXmlPart::eConstructive)) << domain;
    ASSERT_EQ(result.getRowCount(), 2) << domain;
    for (int row = 0; row < 2; ++row) {
      ASSERT_NE(materialOf(row), nullptr) << domain;
      EXPECT_EQ(materialOf(row)->getStringValue(), material) << domain;
      EXPECT_TRUE(materialOf(row)->getHeader()->isVisible()) << domain;
    }
  }
  EXPECT_TRUE(table.getConstantColumnAt(0)->getHeader()->isVisible());
}

TEST_F(UndefinedMaterialTest, TheStepRunsOnEveryRecordAndAnswersTrue) {
  query.setDomain(PnDomain::ePipe);
  // The rows and their Mat field must be in the result before the step runs, because the loop
  // below reads materialOf for each row without a null check.
  ASSERT_TRUE(handler.matchBasicRows(query, table, result, false));
  ASSERT_TRUE(handler.applyConstColumns(query, table, result));
  EXPECT_TRUE(handler.clearUndefinedMaterialTexts(query, result));
  for (int row = 0; row < result.getRowCount(); ++row) EXPECT_EQ(materialOf(row)->getStringValue(), material);

  // An empty result is passed over.
  PnDataExpandedTable empty;
  EXPECT_TRUE(handler.clearUndefinedMaterialTexts(query, empty));
  EXPECT_EQ(empty.getRowCount(), 0);
}

// PnStructureAttributeRulesTest.cpp — the fixed tables of structure attributes and the module's constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parts/PnNetworkUtils.h"
#include "partslist/PnPartsListConstants.h"
#include "structure/PnStructureAttributeRules.h"

using Rules = PnStructureAttributeRules;
namespace A = PnStructureAttr;
namespace S = PnStructureSettingsAttr;

// Lookups go through at, which throws for a missing id, so a lost entry fails the test as surely
// as a wrong one.
TEST(PnStructureAttributeRules, SettingsCounterpartsUseTheOpenAreaCurbOpeningAndLocalDepressionSettings) {
  const auto& map = Rules::settingsCounterparts();
  EXPECT_EQ(map.size(), 11u);
  EXPECT_EQ(map.at(A::kGrateArea), S::kGrateOpenArea);
  EXPECT_EQ(map.at(A::kCurbHeight), S::kCurbOpeningHeight);
  EXPECT_EQ(map.at(A::kCurbLength), S::kCurbOpeningLength);
  EXPECT_EQ(map.at(A::kDepression), S::kLocalDepression);
  EXPECT_EQ(map.at(A::kGrateWidth), 0x02061030u);
  // The bypass target is a choice made on the single structure and has no counterpart in the
  // settings.
  EXPECT_EQ(map.count(A::kBypassTarget), 0u);
}

TEST(PnStructureAttributeRules, GeometryGroupThreeIsTheUnionOfOneAndTwoAndFourHoldsTheTailwater) {
  const auto& geometry = Rules::inletGeometryGroups();
  Rules::IdList both = geometry.at(1);
  // The ids of group two are appended after those of group one, so the comparison with group three
  // fixes the order as well as the contents.
  both.insert(both.end(), geometry.at(2).begin(), geometry.at(2).end());
  EXPECT_EQ(geometry.at(3), both);
  EXPECT_EQ(geometry.at(4), (Rules::IdList{A::kTailwaterCondition, A::kTailwaterElevation}));
  const Rules::IdList& groupFour = Rules::inletAttributeGroups().at(4);
  // The two tailwater ids have to be the last ones in the list for group four.
  EXPECT_EQ(std::vector<std::uint32_t>(groupFour.end() - 2, groupFour.end()),
            (Rules::IdList{A::kTailwaterCondition, A::kTailwaterElevation}));
  // The geometry groups have an entry 3, the attribute groups do not. Code that looks up a group
  // by number must allow for this gap.
  EXPECT_EQ(Rules::inletAttributeGroups().count(3), 0u);
  EXPECT_EQ(Rules::inletAttributes().size(), 8u);
  EXPECT_EQ(Rules::inletAttributes().back(), A::kInletLocation);
  EXPECT_EQ(Rules::bypassAttributes(), (Rules::IdList{A::kBypassTarget, A::kLongitudinalSlope}));
}

TEST(PnStructureAttributeRules, BenchTypesAndInletFields) {
  EXPECT_EQ(Rules::benchTypes().size(), 5u);
  EXPECT_EQ(Rules::benchTypes().at(L"BenchType_Depressed"), 0);
  EXPECT_EQ(Rules::benchTypes().at(L"BenchType_Improved"), 4);
  EXPECT_EQ(Rules::inletFieldNames().front(), L"SurfaceStructure_InletOpenHeight");
  // Both lists start out empty. The test at the end of this file changes the first one and has to
  // put it back for this to hold in any order.
  EXPECT_TRUE(Rules::checkedAttributes().isEmpty());
  EXPECT_TRUE(Rules::pendingAttributes().isEmpty());
}

TEST(PnPartsListConstants, TheEndMarkerKeepsItsQuotationMarks) {
  const std::wstring marker = PnPartsListText::kEndOfFileMarker;
  // The text itself has 11 characters, and the two quotation marks belong to the value, which
  // makes 13.
  EXPECT_EQ(marker.size(), 13u);
  EXPECT_EQ(marker.front(), L'"');
  EXPECT_EQ(marker.back(), L'"');
  EXPECT_EQ(marker.substr(1, 11), L"End of file");
}

TEST(PnStructureAttributeRules, TheTwoValueConstantsHoldZeroAndOne) {
  EXPECT_EQ(Rules::zeroValue().value(), 0);
  EXPECT_EQ(Rules::oneValue().value(), 1);
  EXPECT_TRUE(Rules::zeroValue() == 0);
  EXPECT_FALSE(Rules::zeroValue() == Rules::oneValue());
  // Comparing addresses shows that every call returns the same object and not a fresh copy.
  EXPECT_EQ(&Rules::oneValue(), &Rules::oneValue());
}

TEST(PnStructureAttributeRules, ThePartModelHearsThroughItsSlotWhetherTheFirstListHoldsAnId) {
  // This is a reference to the shared list itself, so what the test does to it is what the part
  // model sees.
  PnvUInt32List& list = Rules::checkedAttributes();
  // The contents are copied before the list is emptied, and they are put back at the end for the
  // tests that follow.
  const PnvUInt32List kept = list;
  list = PnvUInt32List();
  EXPECT_FALSE(PnNetworkUtils::structureAttributeListHasEntries());
  list.add_tail(A::kInletType);
  EXPECT_TRUE(PnNetworkUtils::structureAttributeListHasEntries());
  list = kept;
}

// The base module's attribute registry, type information, lists and numeric helpers.
#include <gtest/gtest.h>

#include <memory>

#include "ev/PnInvalidArgException.h"
#include "ox/OxGeTol.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnGeUtils.h"
#include "pnv/PnIntegerListT.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvIdNameList.h"
#include "pnv/PnvSystemTexts.h"

namespace {

// Checks the base module's lookup tables and small helpers, mostly at their edges. The registry is
// one shared instance, so the first test picks an id, defines it and removes it at the end to
// leave nothing for later tests. Type information passes into the registry by unique_ptr, is read
// through getTypeInfo and is changed in place through getTypeInfoForEdit. The remaining tests
// cover copies of value lists, index checks, a numeric tolerance and texts chosen by system
// number.
TEST(PnvAttributeRegistry, DefinesEachIdentifierOnceAndOwnsItsTypeInformation) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  constexpr std::uint32_t kId = 0x0405FF01;
  EXPECT_FALSE(registry.isDefined(kId));
  EXPECT_EQ(registry.getName(kId), L"");
  EXPECT_TRUE(registry.defineAttribute(kId, L"TestName", L"Test Name"));
  // A second definition is refused and the first names stay; registerName, further down, is the
  // call that replaces them.
  EXPECT_FALSE(registry.defineAttribute(kId, L"Other", L"Other"));
  EXPECT_EQ(registry.getName(kId), L"TestName");
  EXPECT_EQ(registry.getDisplayName(kId), L"Test Name");
  // Names are found without regard to case, and 0 is the answer when nothing matches.
  EXPECT_EQ(registry.findId(L"TESTNAME"), kId);
  EXPECT_EQ(registry.findId(L"Test Name"), 0u) << "display names are not names";

  auto info = std::make_unique<PnAttributeTypeInfo>(PnAttributeTypeInfo::Kind::eDistance);
  info->setGroupCode(0x0C01);
  registry.registerTypeInfo(kId, std::move(info));
  ASSERT_NE(registry.getTypeInfo(kId), nullptr);
  EXPECT_EQ(registry.getTypeInfo(kId)->groupCode(), 0x0C01u);
  registry.getTypeInfoForEdit(kId)->setReadOnly(true);
  EXPECT_TRUE(registry.getTypeInfo(kId)->isReadOnly());
  // A later type information replaces (and frees) the first.
  registry.registerTypeInfo(kId, std::make_unique<PnAttributeTypeInfo>(PnAttributeTypeInfo::Kind::eAngle));
  EXPECT_EQ(registry.getTypeInfo(kId)->kind(), PnAttributeTypeInfo::Kind::eAngle);

  // Names registered again replace the names and keep the type information.
  registry.registerName(kId, L"Renamed", L"Renamed Attribute", false);
  EXPECT_EQ(registry.getName(kId), L"Renamed");
  EXPECT_FALSE(registry.getRegistrationFlag(kId));
  EXPECT_NE(registry.getTypeInfo(kId), nullptr);
  EXPECT_TRUE(registry.removeAttribute(kId));
  EXPECT_FALSE(registry.removeAttribute(kId));
}

TEST(PnAttributeTypeInfo, EnumerationsKeepTheirValuesAndClonesCopyTheSettings) {
  PnvEnumValueList values(L"PnNetwork130");
  values.addValue(0, 2000);
  values.addValue(2, 2002);
  PnAttributeTypeInfo info(values);
  info.setGroupCode(0x0D40);
  values.addValue(5, 2005);  // the type information holds its own copy
  ASSERT_NE(info.enumValues(), nullptr);
  EXPECT_EQ(info.enumValues()->count(), 2);
  EXPECT_EQ(info.enumValues()->resourceIdOf(2), 2002);
  EXPECT_EQ(info.enumValues()->resourceIdOf(9), 0);
  EXPECT_EQ(info.kind(), PnAttributeTypeInfo::Kind::eEnumeration);
  EXPECT_TRUE(info.isKindOf(PnAttributeTypeInfo::desc()));

  // The clone belongs to the caller, hence the unique_ptr. The cast only gives a typed view of the
  // same object, so typed must not be deleted or outlive copy.
  std::unique_ptr<OxRxObject> copy(info.clone());
  auto* typed = PnAttributeTypeInfo::cast(copy.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->groupCode(), 0x0D40u);
  EXPECT_EQ(typed->enumValues()->moduleKey(), L"PnNetwork130");
  EXPECT_EQ(PnAttributeTypeInfo(PnAttributeTypeInfo::Kind::eBoolean).enumValues(), nullptr);
}

TEST(PnvLists, IndexedAccessOutsideTheListRaisesTheInvalidArgumentException) {
  PnvIdNameList names;
  names.append(10, L"Pipe", L"Pipe");
  names.replaceAt(0, PnvIdNameEntry{11, L"Channel", L"Channel"});
  EXPECT_EQ(names.getAt(0).id, 11);
  // With one entry, 0 is the only valid index, so 1 is the first position past the end.
  EXPECT_THROW(names.getAt(1), PnInvalidArgException);
  EXPECT_THROW(names.getAt(-1), PnInvalidArgException);

  PnEnumItemList items;
  items.append(2, L"Circular", L"SweptShape_Circular");
  EXPECT_EQ(items.count(), 1);
  // The last argument of append is what name returns, not the shorter text before it.
  EXPECT_EQ(items.getAt(0).name, L"SweptShape_Circular");

  PnvUInt32List ids;
  ids.add_tail(0x0405D128);
  EXPECT_TRUE(ids.contains(0x0405D128));
  EXPECT_FALSE(ids.contains(1));
  // replaceAt does not extend the list: index 3 with a single entry raises instead of filling the
  // gap.
  EXPECT_THROW(ids.replaceAt(3, 1), PnInvalidArgException);
}

TEST(PnGeUtils, FuzzyEqualUsesTheGlobalPointTolerance) {
  const double tol = OxGeContext::gTol.equalPoint();
  // Half a tolerance apart counts as equal and four tolerances do not, whatever the global value
  // is. Both cases keep clear of the exact limit, where rounding would decide.
  EXPECT_TRUE(PnGeUtils::fuzzyEqual(1.0, 1.0 + tol / 2));
  EXPECT_FALSE(PnGeUtils::fuzzyEqual(1.0, 1.0 + 4 * tol));
  // A third argument takes the place of the global tolerance: the difference of 0.2 lies within
  // 0.25.
  EXPECT_TRUE(PnGeUtils::fuzzyEqual(1.0, 1.2, 0.25));
}

TEST(PnvSystemTexts, OnlyGravityAndPressureHavePrefixes) {
  EXPECT_FALSE(PnvSystemTexts::getSystemPrefix(PnvSystemTexts::kGravitySystem).isEmpty());
  EXPECT_FALSE(PnvSystemTexts::getSystemPrefix(PnvSystemTexts::kPressureSystem).isEmpty());
  EXPECT_NE(PnvSystemTexts::getSystemPrefix(1), PnvSystemTexts::getSystemPrefix(2));
  EXPECT_EQ(PnvSystemTexts::getSystemPrefix(3), L"");
}

}  // namespace

// The parts-list cache preference: what each value does to the domain's family list and to the preference.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnDataPartLookup.h"

using namespace catalogtest;

namespace {

// Works on a scratch catalog with the preferences in the test registry, so each test can store a
// value and watch what one query does to the family lists.
class PnPartsListCachePreference : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    useScratchContent();
    catalog = testCatalog();
  }
  // Gives both domains exactly three entries, so a count of 0 or 3 tells whether a list was
  // emptied. The old entries go first because the cases share one catalog.
  void fillBothLists() {
    for (std::int32_t domain : {1, 2}) {
      catalog->getPartFamilies(domain)->removeAll();
      for (int i = 0; i < 3; ++i) catalog->getPartFamilies(domain)->add(new PnDataPartLookup);
    }
  }

  PnPartCatalog* catalog = nullptr;
};

}  // namespace

TEST_F(PnPartsListCachePreference, EachValueKindFollowsItsStepsOnItsOwnDomainOnly) {
  struct Case {
    const wchar_t* value;  // nullptr: no value stored
    bool enabled;
    bool empties;
    const wchar_t* storedAfter;
  };
  // Upper and lower case do not matter, and the stored spelling is kept. Disabled empties the list
  // yet still answers true; Clear does the same but is rewritten to Enabled. An unknown word
  // answers false and changes neither list nor preference.
  const Case cases[] = {
      {nullptr, true, false, L""},           {L"", true, false, L""},
      {L"Enabled", true, false, L"Enabled"}, {L"eNaBlEd", true, false, L"eNaBlEd"},
      {L"Disabled", true, true, L"Disabled"}, {L"DISABLED", true, true, L"DISABLED"},
      {L"Clear", true, true, L"Enabled"},    {L"clear", true, true, L"Enabled"},
      {L"Sometimes", false, false, L"Sometimes"},
  };
  for (std::int32_t domain : {1, 2}) {
    const std::wstring name = domain == 1 ? L"PipesListCache" : L"StructuresListCache";
    // Swaps the two domains: 3 - 1 = 2 and 3 - 2 = 1. Its list must keep three entries in each
    // case.
    const std::int32_t other = 3 - domain;
    for (const Case& c : cases) {
      const std::wstring label = name + L"=" + (c.value ? c.value : L"(none)");
      setPreference(name, c.value ? c.value : L"");
      // The case without a value needs it removed from the registry. It was written just above, so
      // the delete has something to remove whatever the previous case left.
      if (c.value == nullptr) {
        WinHKey key = kWinHKeyNull;
        ASSERT_EQ(winRegOpenKeyEx(kWinHKeyCurrentUser, preferencesKey(), WinReg::kKeyAllAccess, &key), Win::eSuccess);
        winRegDeleteValue(key, name);
        winRegCloseKey(key);
      }
      fillBothLists();
      EXPECT_EQ(catalog->isPartsListCacheEnabled(domain), c.enabled) << winToUtf8(label);
      EXPECT_EQ(catalog->getPartFamilies(domain)->getCount(), c.empties ? 0 : 3) << winToUtf8(label);
      EXPECT_EQ(catalog->getPartFamilies(other)->getCount(), 3) << winToUtf8(label);
      EXPECT_EQ(preference(name), c.storedAfter) << winToUtf8(label);
    }
  }
}

TEST_F(PnPartsListCachePreference, ClearIsAppliedOnceAndThenReadsAsEnabled) {
  setPreference(L"StructuresListCache", L"Clear");
  fillBothLists();
  EXPECT_TRUE(catalog->isPartsListCacheEnabled(2));
  EXPECT_EQ(catalog->getPartFamilies(2)->getCount(), 0);
  // An entry added between the two calls shows the difference: the first call turned Clear into
  // Enabled, so the second leaves the list alone. Had Clear remained stored, this entry would be
  // lost too.
  catalog->getPartFamilies(2)->add(new PnDataPartLookup);
  EXPECT_TRUE(catalog->isPartsListCacheEnabled(2));
  EXPECT_EQ(catalog->getPartFamilies(2)->getCount(), 1);
  EXPECT_EQ(catalog->getPartFamilies(1)->getCount(), 3);
}

TEST_F(PnPartsListCachePreference, FalseForAnotherDomainAndWithoutARegistryRoot) {
  fillBothLists();
  EXPECT_FALSE(catalog->isPartsListCacheEnabled(3));
  EXPECT_FALSE(catalog->isPartsListCacheEnabled(0));

  // Clear is stored so that any access to the preference would leave a trace: an emptied list or a
  // value rewritten to Enabled.
  setPreference(L"PipesListCache", L"Clear");
  services()->setUserRegistryProductRootKey(L"");
  EXPECT_FALSE(catalog->isPartsListCacheEnabled(1));
  EXPECT_EQ(catalog->getPartFamilies(1)->getCount(), 3);
  // The usual root must be back before the preference can be read, and Clear still being there
  // shows that the call changed nothing.
  services()->setUserRegistryProductRootKey(kRootKey);
  EXPECT_EQ(preference(L"PipesListCache"), L"Clear");
}

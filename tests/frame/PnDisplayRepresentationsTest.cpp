// PnDisplayRepresentationsTest.cpp — the module's display classes recorded under the application key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ev/EvAppRegistryKey.h"
#include "ev/EvDisplaySets.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNetworkModule.h"
#include "win/WinRegistry.h"

namespace {

// Runs configureDisplayRepresentations on the shared application object and reads back what it
// left under the current user's registry root. Each test first puts the application key into one
// state (present, absent, or already holding the subkey), makes the call, and compares the subkey
// through displayValues. The application object outlives the single test, so a test that changes
// it must put it back.
const std::wstring kAppKey = EvAppRegistryKey::pathFor(kPnNetworkAppName);
const std::wstring kDisplayKey = kAppKey + L"\\DisplayRepresentations";

// Each test starts with the application key as an installation leaves it, or without it.
class PnDisplayRepresentationsTest : public ::testing::Test {
protected:
  // The tree is deleted before the test as well as after it, so keys left by an earlier run cannot
  // pass for a result. The status is ignored because the key may not exist.
  void SetUp() override { winRegDeleteTree(kWinHKeyCurrentUser, kAppKey); }
  void TearDown() override { winRegDeleteTree(kWinHKeyCurrentUser, kAppKey); }

  static void createKey(const std::wstring& path) {
    WinHKey key = kWinHKeyNull;
    // A fatal assertion leaves just this helper; the calling test runs on without the key.
    ASSERT_EQ(winRegCreateKeyEx(kWinHKeyCurrentUser, path, WinReg::kKeyAllAccess, &key), Win::eSuccess);
    winRegCloseKey(key);
  }

  struct Value {
    std::wstring name;
    std::vector<std::wstring> sets;
  };
  // The values of the display key in the order they were first written; none without key.
  static std::vector<Value> displayValues(bool* keyExists = nullptr) {
    std::vector<Value> values;
    WinHKey key = kWinHKeyNull;
    // A missing key and a key without values both give an empty list; keyExists is what tells them
    // apart.
    const bool exists = winRegOpenKeyEx(kWinHKeyCurrentUser, kDisplayKey, WinReg::kKeyRead, &key) == Win::eSuccess;
    if (keyExists) *keyExists = exists;
    if (!exists) return values;
    std::wstring name;
    for (std::uint32_t i = 0; winRegEnumValue(key, i, name, nullptr, nullptr, nullptr) == Win::eSuccess; ++i) {
      Value v{name, {}};
      winRegQueryMultiStringValue(key, name, v.sets);
      values.push_back(v);
    }
    winRegCloseKey(key);
    return values;
  }
};

}  // namespace

TEST_F(PnDisplayRepresentationsTest, AFreshKeyGetsTwentyClassesEachInBothStandardSets) {
  createKey(kAppKey);
  getNetworkApp()->configureDisplayRepresentations();
  const std::vector<Value> values = displayValues();
  const std::vector<std::wstring> expected = {
      L"PnDbDispRepNetwork",
      L"PnDbDispRepPipe",
      L"PnDbDispRepStructure",
      L"PnDbDispRepGraphProfileNetworkPart",
      L"PnDbDispRepSectionPipeNetwork",
      L"PnDbDispRepInterference",
      L"PnDbDispRepInterferenceCheck",
      L"PnDbViewPipeLabel",
      L"PnDbViewStructureLabel",
      L"PnDbViewPipeAndStructureTable",
      L"PnDbViewPipeProfileLabel",
      L"PnDbViewCrossingPipeProfileLabel",
      L"PnDbViewStructureProfileLabel",
      L"PnDbViewPipeSectionLabel",
      L"PnDbViewStructureSectionLabel",
      L"PnDbViewSpanningPipeLabel",
      L"PnDbViewSpanningPipeProfileLabel",
      L"PnDbDispRepPipeCSV",
      L"PnDbDispRepStructureCSV",
      L"PnDbDispRepInterferenceCSV",
  };
  // Fatal, because the loop below indexes expected by the position in values.
  ASSERT_EQ(values.size(), expected.size());
  const std::vector<std::wstring> sets = {EvDisplaySets::firstStandardSetName(), EvDisplaySets::secondStandardSetName()};
  // If both names were equal, the comparison below could not tell two sets from one set listed
  // twice.
  EXPECT_NE(sets[0], sets[1]);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].name, expected[i]);
    EXPECT_EQ(values[i].sets, sets) << expected[i];
  }
}

TEST_F(PnDisplayRepresentationsTest, AnExistingSubkeyEvenAnEmptyOneIsLeftAsItIs) {
  // Creating the subkey's path creates the application key above it too, so the subkey is the one
  // thing that can hold the call back.
  createKey(kDisplayKey);
  getNetworkApp()->configureDisplayRepresentations();
  bool exists = false;
  EXPECT_TRUE(displayValues(&exists).empty());
  EXPECT_TRUE(exists);
}

TEST_F(PnDisplayRepresentationsTest, WithoutTheApplicationKeyNothingIsWritten) {
  getNetworkApp()->configureDisplayRepresentations();
  // Starts as the opposite of the expected answer, so that the check depends on displayValues
  // having set it.
  bool exists = true;
  displayValues(&exists);
  EXPECT_FALSE(exists);
  WinHKey key = kWinHKeyNull;
  // The call must not create the application key either, which a look at the subkey alone would
  // not show.
  EXPECT_EQ(winRegOpenKeyEx(kWinHKeyCurrentUser, kAppKey, WinReg::kKeyRead, &key), Win::eFileNotFound);
}

TEST_F(PnDisplayRepresentationsTest, WithoutARegistryKeyObjectNothingIsWritten) {
  createKey(kAppKey);
  PnNetworkApp* app = getNetworkApp();
  app->setRegistryKey(nullptr);
  app->configureDisplayRepresentations();
  // Later tests use the same application object, so it gets a key object for the same path again
  // before anything is checked.
  app->setRegistryKey(std::make_unique<EvAppRegistryKey>(kAppKey));
  bool exists = true;
  displayValues(&exists);
  EXPECT_FALSE(exists);
}

TEST_F(PnDisplayRepresentationsTest, TheApplicationKeyIsClosedAfterwards) {
  createKey(kAppKey);
  getNetworkApp()->configureDisplayRepresentations();
  EXPECT_FALSE(getNetworkApp()->registryKey()->isOpen());
  // A second run finds the subkey and adds nothing.
  getNetworkApp()->configureDisplayRepresentations();
  // Twenty values with two sets each, as after a single run: the second call neither repeats
  // values nor appends set names to those already there.
  EXPECT_EQ(displayValues().size(), 20u);
  EXPECT_EQ(displayValues().front().sets.size(), 2u);
}

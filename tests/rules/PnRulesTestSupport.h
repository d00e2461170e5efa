// PnRulesTestSupport.h — a content folder of the tests' choosing, published through the registry.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostContentSetup.h"
#include "pnv/PnMessageService.h"
#include "rules/PnRuleContent.h"
#include "rules/PnXmlPipeRuleCatalog.h"
#include "win/WinEnvironment.h"
#include "win/WinRegistry.h"
#include "win/WinText.h"

namespace rulestest {

inline void setContentValue(const std::wstring* folder) {
  WinHKey key = kWinHKeyNull;
  ASSERT_EQ(winRegCreateKeyEx(kWinHKeyLocalMachine, oxdbHostApplicationServices()->getMachineRegistryProductRootKey(),
                              WinReg::kKeyAllAccess, &key),
            Win::eSuccess);
  if (folder != nullptr)
    winRegSetStringValue(key, OxHostContentSetup::kContentDirValue, *folder);
  else
    winRegDeleteValue(key, OxHostContentSetup::kContentDirValue);
  winRegCloseKey(key);
}

// Points the content folder at a fresh temporary folder (or nowhere) for one test; the sample
// content comes back afterwards, with the catalog and string tables read anew.
class ContentFolder : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("pn-rules-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    wideFolder = winFromUtf8(folder.string());
    use(&wideFolder);
    PnMessageService::clear();
  }
  void TearDown() override {
    const std::wstring samples = OxHostContentSetup::defaultContentFolder();
    use(&samples);
    std::filesystem::remove_all(folder);
  }
  static void use(const std::wstring* where) {
    setContentValue(where);
    if (where == nullptr) winRemoveEnvironmentVariable(OxHostContentSetup::kContentDirValue);
    PnRuleContent::forgetModules();
    PnRuleContent::publishContentFolder();
    PnXmlPipeRuleCatalog::instance().load(true);
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

  std::filesystem::path folder;
  std::wstring wideFolder;
};

}  // namespace rulestest

// PnModuleEnvironment.cpp — loading the module for every module test program.
#include "support/PnModuleEnvironment.h"

#include <dlfcn.h>

#include <cstdlib>

#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkModule.h"
#include "ox/OxRxAppMessages.h"
#include "siblings/PnSiblingModules.h"
#include "win/WinText.h"

namespace pntest {

namespace {

// Loads the module once for a whole test program and unloads it after the last test. The
// environment object is registered during static initialisation; gtest then calls SetUp before the
// first test and TearDown after the last. An environment variable, inherited by child processes,
// makes SetUp skip the load.
constexpr const char* kFreshProcessVariable = "PN_TEST_FRESH_PROCESS";

PnModuleEnvironment* g_environment = nullptr;

}  // namespace

bool isFreshProcess() {
  const char* value = std::getenv(kFreshProcessVariable);
  return value != nullptr && *value == '1';
}

FreshProcessScope::FreshProcessScope() { ::setenv(kFreshProcessVariable, "1", 1); }

FreshProcessScope::~FreshProcessScope() { ::unsetenv(kFreshProcessVariable); }

std::wstring PnModuleEnvironment::modulePath() {
  // Asks the dynamic linker which file holds the entry point, so the path follows the library
  // actually in use.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&oxrxEntryPoint), &info) == 0 || info.dli_fname == nullptr) return {};
  return winFromUtf8(info.dli_fname);
}

void PnModuleEnvironment::SetUp() {
  g_environment = this;
  if (isFreshProcess()) return;
  ASSERT_TRUE(PnSiblingModules::loadAll());
  std::wstring error;
  m_module = OxRxModule::load(std::filesystem::path(modulePath()), error);
  ASSERT_TRUE(m_module) << winToUtf8(error);
}

void PnModuleEnvironment::TearDown() {
  // Null when loading was skipped or failed.
  if (m_module) m_module->unload();
  m_module.reset();
  g_environment = nullptr;
}

PnModuleEnvironment* PnModuleEnvironment::instance() { return g_environment; }

// The message goes straight to the entry point and m_module is kept, so load() can follow.
void PnModuleEnvironment::unload() { oxrxEntryPoint(OxRx::kUnloadAppMsg, nullptr); }

void PnModuleEnvironment::load() { oxrxEntryPoint(OxRx::kLoadAppMsg, nullptr); }

bool PnModuleEnvironment::isLoaded() { return getNetworkApp() != nullptr && getNetworkApp()->isLoaded(); }

namespace {

// Registered before main runs, so every test of the program sees the loaded module.
[[maybe_unused]] ::testing::Environment* const g_registered =
    ::testing::AddGlobalTestEnvironment(new PnModuleEnvironment);

}  // namespace

}  // namespace pntest

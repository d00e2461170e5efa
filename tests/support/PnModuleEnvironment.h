// PnModuleEnvironment.h — the shared fixture of module tests: the module loaded the host's way.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ox/OxRxModule.h"

namespace pntest {

// Every module test program runs with the module loaded: before the first test the
// sibling modules are loaded, then libpnnetwork.so is opened by its absolute path, asked
// for its API version and sent the load message; after the last test it is sent the
// unload message. Death tests re-run the program (or fork it), and each child loads the
// module for itself; it is never unloaded twice.
class PnModuleEnvironment : public ::testing::Environment {
public:
  void SetUp() override;
  void TearDown() override;

  // The environment of this program (null in a process that skipped loading).
  static PnModuleEnvironment* instance();
  // The path of the module library.
  static std::wstring modulePath();
  // Sends the unload message through the entry point; load() sends the load message again.
  static void unload();
  static void load();
  // Whether the application is loaded now.
  static bool isLoaded();

private:
  std::unique_ptr<OxRxModule> m_module;
};

// While it lives, child processes started for death tests ("threadsafe" style re-runs
// the program) do not load the module: for checks of a process that has done nothing
// yet. The variable is read by the fixture when the child starts.
class FreshProcessScope {
public:
  FreshProcessScope();
  ~FreshProcessScope();
  FreshProcessScope(const FreshProcessScope&) = delete;
  FreshProcessScope& operator=(const FreshProcessScope&) = delete;
};

// True when this process was started with the module left unloaded.
bool isFreshProcess();

}  // namespace pntest

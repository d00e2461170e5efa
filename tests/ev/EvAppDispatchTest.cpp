// EvAppDispatchTest.cpp — the framework's dispatch of load, unload and drawing messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ev/EvAppDispatch.h"
#include "ev/EvAppKmx.h"
#include "ev/EvModuleDirectory.h"
#include "ox/OxRxAppMessages.h"

namespace {

// Sends load, drawing and unload messages through evAppDispatch and checks the return code, the
// loaded state and the exact order of the callbacks. TestApp and the two module loaders append to
// one shared list, so application steps and module loads land in a single sequence. Each test
// builds its TestApp, adjusts what it returns, clears the list and then compares it whole, so an
// extra, missing or reordered call fails.
std::vector<std::wstring> g_calls;

bool loadTestSibling() {
  g_calls.push_back(L"load EvTestSibling");
  return true;
}

// Registration is a side effect of initialising this constant, so both modules are known before a
// test runs. The sibling is registered ahead of the prerequisite it lists, so registration order
// cannot be what puts the prerequisite first.
const bool g_siblingEntered = [] {
  EvModuleDirectory::registerModule(L"EvTestSibling", &loadTestSibling, {L"EvTestPrerequisite"});
  EvModuleDirectory::registerModule(L"EvTestPrerequisite", [] {
    g_calls.push_back(L"load EvTestPrerequisite");
    return true;
  });
  return true;
}();

// Records the order of the operations the dispatch calls.
class TestApp : public EvAppKmx {
public:
  TestApp() : EvAppKmx(L"EvTestApp", nullptr, nullptr) {}
  void getDependentModules(std::vector<EvRmCString>& names) override {
    g_calls.push_back(L"getDependentModules");
    for (const std::wstring& n : modules) names.emplace_back(n);
  }
  Oxad::ErrorStatus addServiceDependencies() override {
    g_calls.push_back(L"addServiceDependencies");
    return serviceStatus;
  }
  Oxad::ErrorStatus init() override {
    g_calls.push_back(L"init");
    return Oxad::eOk;
  }
  void configureDisplayRepresentations() override { g_calls.push_back(L"configureDisplayRepresentations"); }
  Oxad::ErrorStatus unload() override {
    g_calls.push_back(L"unload");
    return Oxad::eOk;
  }
  Oxad::ErrorStatus removeServiceDependencies() override {
    g_calls.push_back(L"removeServiceDependencies");
    return Oxad::eOk;
  }
  void updateDrawing(OxDbDatabase*) override { g_calls.push_back(L"updateDrawing"); }

  // Names the sibling only; its prerequisite is reached through the directory's registration.
  std::vector<std::wstring> modules = {L"EvTestSibling"};
  Oxad::ErrorStatus serviceStatus = Oxad::eOk;
};

}  // namespace

TEST(EvAppDispatch, LoadNamesModulesThenServicesInitAndDisplayAndUnloadReverses) {
  TestApp app;
  g_calls.clear();
  EXPECT_EQ(evAppDispatch(OxRx::kLoadAppMsg, nullptr, &app), OxRx::kRetOk);
  EXPECT_TRUE(app.isLoaded());
  EXPECT_EQ(evAppDispatch(OxRx::kLoadAppMsg, nullptr, &app), OxRx::kRetOk);  // loaded once
  EXPECT_EQ(evAppDispatch(OxRx::kLoadDwgMsg, nullptr, &app), OxRx::kRetOk);
  EXPECT_EQ(evAppDispatch(OxRx::kUnloadAppMsg, nullptr, &app), OxRx::kRetOk);
  EXPECT_FALSE(app.isLoaded());
  // The second load message leaves no entry here, and the prerequisite loads although the
  // application never names it.
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"getDependentModules", L"load EvTestPrerequisite",
                                                L"load EvTestSibling", L"addServiceDependencies", L"init",
                                                L"configureDisplayRepresentations", L"updateDrawing", L"unload",
                                                L"removeServiceDependencies"}));
  // The lower-case spelling finds the module registered as EvTestSibling, and the module stays
  // loaded after the application's unload.
  EXPECT_TRUE(EvModuleDirectory::isLoaded(L"evtestsibling"));
}

TEST(EvAppDispatch, AFailedServiceDependencyUndoesTheLoad) {
  TestApp app;
  app.serviceStatus = Oxad::eMissingService;
  app.modules.clear();
  g_calls.clear();
  EXPECT_EQ(evAppDispatch(OxRx::kLoadAppMsg, nullptr, &app), OxRx::kRetError);
  EXPECT_FALSE(app.isLoaded());
  // Neither init nor unload appears: a load that fails at the services is undone by removing the
  // service dependencies alone.
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"getDependentModules", L"addServiceDependencies",
                                                L"removeServiceDependencies"}));
}

TEST(EvAppDispatch, AnUnknownDependentModuleRefusesTheLoad) {
  TestApp app;
  app.modules = {L"EvNoSuchModule"};
  g_calls.clear();
  EXPECT_EQ(evAppDispatch(OxRx::kLoadAppMsg, nullptr, &app), OxRx::kRetError);
  // The refusal comes before addServiceDependencies, so there is nothing to remove.
  EXPECT_EQ(g_calls, std::vector<std::wstring>{L"getDependentModules"});
  EXPECT_EQ(evAppDispatch(OxRx::kLoadAppMsg, nullptr, nullptr), OxRx::kRetError);
}

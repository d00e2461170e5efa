// PnNetworkAppTest.cpp — the application object: dependent modules, start-up, shut-down, hooks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "frame/PnCatalogDefinitionTree.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNewDrawingHooks.h"
#include "frame/PnNetworkModule.h"
#include "frame/PnNetworkPartClasses.h"
#include "frame/PnPartConfigurationReader.h"
#include "land/PnLandHooks.h"
#include "ox/OxRxAppMessages.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxDynamicLinker.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "pnv/PnvBaseModule.h"

namespace {

// A null class pointer is written as "<null>", so a missing entry shows up as a readable
// difference in the comparison and is not dereferenced.
std::vector<std::wstring> names(const std::vector<OxRxClass*>& classes) {
  std::vector<std::wstring> out;
  for (const OxRxClass* cls : classes) out.push_back(cls ? cls->name() : L"<null>");
  return out;
}

// Keeps the matching lines in log order, so callers can compare order as well as content.
// `rfind(prefix, 0) == 0` tests position 0 alone, which makes it a starts-with test:
// "registerGroupName" does not match a line that begins with "unregister".
std::vector<std::wstring> logLinesStartingWith(const std::wstring& prefix) {
  std::vector<std::wstring> out;
  for (const std::wstring& line : PnvBaseModule::instance().callLog())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Stand-ins for the functions other subsystems hand the frame.
OxRxClass* testProjectStoreClass() { return oxrxFindOxRxClass(L"PnDbNetwork"); }
int g_clearCalls = 0;
void throwingCatalogClear() {
  // Counted before the throw, because nothing after the throw would run.
  ++g_clearCalls;
  throw std::runtime_error("catalog registry failed");
}

// The reader is made through a factory slot and the test never holds a pointer to it, so its calls
// are counted outside the object. `readAnswer` goes the other way: the test sets it to choose what
// read() returns.
struct ReaderLog {
  int reads = 0;
  int builds = 0;
  bool readAnswer = true;
};
ReaderLog g_readerLog;

class TestReader : public PnPartConfigurationReader {
public:
  bool read() override {
    ++g_readerLog.reads;
    return g_readerLog.readAnswer;
  }
  bool buildRecords() override {
    ++g_readerLog.builds;
    return true;
  }
};

PnPartConfigurationReader* makeTestReader() { return new TestReader; }

}  // namespace

// The list is appended to and not cleared: two calls on one vector give 3 + 3 = 6 entries. A
// caller that reuses its vector gets the names twice.
TEST(PnNetworkApp, NamesTheThreeSiblingModulesAgainOnEveryCall) {
  std::vector<EvRmCString> modules;
  getNetworkApp()->getDependentModules(modules);
  getNetworkApp()->getDependentModules(modules);
  const std::vector<EvRmCString> expected = {L"PnParamPart130", L"PnLand130", L"PnQTO130",
                                             L"PnParamPart130", L"PnLand130", L"PnQTO130"};
  EXPECT_EQ(modules, expected);
}

TEST(PnNetworkApp, IsMadeWithTheModulesNamesAndHandles) {
  PnNetworkApp* app = getNetworkApp();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->appName(), kPnNetworkAppName);
  EXPECT_EQ(getNetworkAppBaseName(), L"PnNetwork");
  EXPECT_EQ(app->instanceHandle(), g_pnModuleInstance);
  EXPECT_NE(app->extensionModule(), nullptr);
  EXPECT_EQ(app->isA()->name(), L"PnNetworkApp");
  EXPECT_EQ(app->isA()->myParent()->name(), L"PnAppKmx");
  EXPECT_FALSE(app->getModuleText().isEmpty());
  EXPECT_TRUE(oxrxDynamicLinker()->isResidentApplication(app->instanceHandle()));
}

TEST(PnNetworkApp, AnswersTheHostsApiVersionOnlyForItsMajorVersion) {
  const std::uint32_t answer = oxrxGetApiVersion(OxRx::kHostApiVersion);
  EXPECT_EQ(OxRx::apiVersionMajor(answer), OxRx::kApiVersionMajor);
  // A host whose major version is one higher gets 0, the answer that stands for a refusal.
  EXPECT_EQ(oxrxGetApiVersion(OxRx::makeApiVersion(OxRx::kApiVersionMajor + 1, 0)), 0u);
}

using PnNetworkAppUnloaded = frametest::UnloadedModuleTest;

// Drives init() and unload() directly instead of going through PnModuleEnvironment, so the
// module's classes have to be made by hand first.
TEST_F(PnNetworkAppUnloaded, StartUpAndShutDownAnswerZero) {
  createModuleClasses();
  PnNetworkApp* app = getNetworkApp();
  EXPECT_EQ(app->init(), Oxad::eOk);
  EXPECT_NE(app->edInputContextReactor(), nullptr);
  EXPECT_EQ(app->unload(), Oxad::eOk);
  EXPECT_EQ(app->edInputContextReactor(), nullptr);
}

TEST_F(PnNetworkAppUnloaded, StartUpRegistersTheLandHooksInTheirOrder) {
  // Cleared before the load because the rows below are checked by absolute index; earlier
  // registrations would shift them all.
  PnLandHooks::instance().clearRegistrationLog();
  pntest::PnModuleEnvironment::load();
  ASSERT_TRUE(pntest::PnModuleEnvironment::isLoaded());

  using H = PnLandHook::Kind;
  // The order is part of the check, and so are the repeats: kClassContextEvent and kContextIdList
  // are each registered twice, as two consecutive pairs. A new hook in the start-up needs its row
  // at the same place here.
  const std::vector<H> expected = {
      H::kNetworkIds, H::kSectionNetworkForSection, H::kSectionNetworksForSampleLine, H::kSectionNetworkIdle,
      H::kClassContextEvent, H::kContextIdList, H::kClassContextEvent, H::kContextIdList,
      H::kProfilePartNotify, H::kProfileElevationRange, H::kClassDefaultAttributes, H::kAllFilterAttributes,
      H::kBandDefaultLabelStyle, H::kCreateScheduleTable, H::kClassForCode, H::kCallPartById,
      H::kNetworkPartIds, H::kNetworkName, H::kProfileNetworkPartIds, H::kNewDrawingCatalog,
      H::kNewDrawingNameTemplates, H::kPartOnAlignment, H::kPartElevation, H::kHighlightNetwork,
  };
  const std::vector<PnLandHooks::Registration>& log = PnLandHooks::instance().registrations();
  // Fatal on purpose: the loop below indexes `expected` by the size of the log.
  ASSERT_EQ(log.size(), expected.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].hook, expected[i]) << "row " << i + 1;
    // Index 17 is kNetworkName, the one row registered with an argument, which is 0. The messages
    // count from 1, so a failure there reads "row 18".
    EXPECT_EQ(log[i].argument, i == 17 ? 0 : PnLandHooks::kNoArgument) << "row " << i + 1;
    EXPECT_NE(log[i].function, nullptr) << "row " << i + 1;
  }
  // Indexes 14, 19 and 20 are kClassForCode, kNewDrawingCatalog and kNewDrawingNameTemplates. The
  // loop accepts any non-null function; these three rows must also carry the right one.
  EXPECT_EQ(log[14].function, pnLandCallback(&getNetworkPartClassForCode));
  EXPECT_EQ(log[19].function, pnLandCallback(&initNewDrawingPartDefaults));
  EXPECT_EQ(log[20].function, pnLandCallback(&initNewDrawingNameTemplates));
  // The land module reaches the part classes through the class-code hook.
  OxRxClass* cls = nullptr;
  EXPECT_TRUE(PnLandHooks::instance().classForCode(kPnPipeClassCode, &cls));
  EXPECT_EQ(cls, oxrxFindOxRxClass(L"PnDbPipe"));
}

TEST_F(PnNetworkAppUnloaded, StartUpRegistersGroupsApplicationAndClassesWithTheBaseModule) {
  PnvBaseModule& base = PnvBaseModule::instance();
  // The log is cleared before the load so that it holds the registrations of this start-up alone.
  base.clearCallLog();
  pntest::PnModuleEnvironment::load();
  EXPECT_EQ(logLinesStartingWith(L"registerGroupName"),
            (std::vector<std::wstring>{L"registerGroupName: PnNetwork130", L"registerGroupName: PnCsiPipeNetwork",
                                       L"registerGroupName: PnCsiPipeStructure"}));
  EXPECT_EQ(logLinesStartingWith(L"registerApplicationName"),
            std::vector<std::wstring>{L"registerApplicationName: PnNetwork130"});
  const std::vector<std::wstring> expected = {
      L"PnDbNetwork",          L"PnDbNetworkPart",           L"PnDbPipe",
      L"PnDbInterference",     L"PnDbInterferenceCheck",     L"PnDbStructure",
      L"PnDbPipeLabel",        L"PnDbPipeProfileLabel",      L"PnDbCrossingPipeProfileLabel",
      L"PnDbPipeSectionLabel", L"PnDbSpanningPipeLabel",     L"PnDbSpanningPipeProfileLabel",
      L"PnDbStructureLabel",   L"PnDbStructureProfileLabel", L"PnDbStructureSectionLabel",
  };
  // Compared as a vector, so the fifteen classes must also come back in this order, not merely be
  // present.
  EXPECT_EQ(names(base.categoryClasses(5)), expected);
  EXPECT_NE(getNetworkApp()->edInputContextReactor(), nullptr);
}

TEST_F(PnNetworkAppUnloaded, StartUpFillsTheVocabulariesOnlyWhenTheyAreEmpty) {
  // The vocabularies keep their contents over an unload and are not filled again.
  const auto count = PnNetworkPartEnumMapMgr::contextMap().getCount();
  // Without this an empty map would let the comparison after the load pass as 0 == 0.
  EXPECT_GT(count, 0);
  pntest::PnModuleEnvironment::load();
  EXPECT_EQ(PnNetworkPartEnumMapMgr::contextMap().getCount(), count);
}

TEST_F(PnNetworkAppUnloaded, StartUpRunsThePartConfigurationReadThenBuild) {
  // The factory has to be in its slot before the load, since the read takes place during start-up.
  pnFrameCallbacks().createPartConfigurationReader = &makeTestReader;
  g_readerLog = ReaderLog{};
  pntest::PnModuleEnvironment::load();
  EXPECT_EQ(g_readerLog.reads, 1);
  EXPECT_EQ(g_readerLog.builds, 1);

  // The factory slot is not set again for the second half. The read count of 1 after the next load
  // shows that an unload leaves the slot in place.
  pntest::PnModuleEnvironment::unload();
  g_readerLog = ReaderLog{};
  g_readerLog.readAnswer = false;
  pntest::PnModuleEnvironment::load();
  EXPECT_TRUE(pntest::PnModuleEnvironment::isLoaded());  // a failed read does not stop the start-up
  EXPECT_EQ(g_readerLog.reads, 1);
  // The records are built only after a successful read: with `readAnswer` false the reader is
  // asked once and buildRecords() is never reached.
  EXPECT_EQ(g_readerLog.builds, 0);
}

TEST_F(PnNetworkAppUnloaded, ShutDownRunsEveryStepWhenClearingTheCatalogsThrows) {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.clearCatalogRegistry = &throwingCatalogClear;
  slots.projectStoreNetworkClass = &testProjectStoreClass;
  pntest::PnModuleEnvironment::load();
  PnvBaseModule& base = PnvBaseModule::instance();
  // These three checks establish that there is something to withdraw. Otherwise the null and empty
  // results after unload() would prove nothing.
  ASSERT_EQ(base.catalogTreeCallback(), &loadCatalogDefinitionTree);
  ASSERT_EQ(base.projectStoreClasses().size(), 1u);
  ASSERT_EQ(PnLandHooks::instance().hooks(PnLandHook::kNewDrawingCatalog).size(), 1u);
  // Emptied after the load, so that `steps` below holds shut-down lines and no start-up lines.
  base.clearCallLog();
  g_clearCalls = 0;

  PnNetworkApp* app = getNetworkApp();
  // The exception from the catalog clearing must not leave unload(): the status is still eOk, and
  // the checks below show that the remaining steps ran.
  EXPECT_EQ(app->unload(), Oxad::eOk);
  EXPECT_EQ(g_clearCalls, 1);
  EXPECT_EQ(app->edInputContextReactor(), nullptr);
  // The base module's shut-down withdraws the dynamic properties on its own.
  std::vector<std::wstring> steps;
  for (const std::wstring& line : base.callLog())
    if (line.rfind(L"unregisterPropertySource", 0) != 0) steps.push_back(line);
  // Fixes the order of the remaining steps: shut-down, application name, project store class, tree
  // callback. The class line is there because the test filled the projectStoreNetworkClass slot
  // before the load.
  EXPECT_EQ(steps,
            (std::vector<std::wstring>{L"shutDown: 2", L"unregisterApplicationName: PnNetwork130",
                                       L"unregisterProjectStoreClass: PnDbNetwork", L"clearCatalogTreeCallback"}));
  EXPECT_EQ(base.catalogTreeCallback(), nullptr);
  EXPECT_TRUE(PnLandHooks::instance().hooks(PnLandHook::kNewDrawingCatalog).empty());
  EXPECT_TRUE(PnLandHooks::instance().hooks(PnLandHook::kNewDrawingNameTemplates).empty());
  // The other land hooks stay registered.
  EXPECT_FALSE(PnLandHooks::instance().hooks(PnLandHook::kClassForCode).empty());
  // The application was unloaded directly, past the environment, so the environment still gets its
  // own unload here.
  pntest::PnModuleEnvironment::unload();
}

namespace {

// Records the order in which the per-drawing hook calls its two passes.
class RecordingApp : public PnNetworkApp {
public:
  RecordingApp() : PnNetworkApp(nullptr, nullptr) {}
  Oxad::ErrorStatus upgradeDrawing(OxDbDatabase* db) override {
    calls.push_back(L"upgrade");
    // The qualified call reaches the base implementation; an unqualified one would call this
    // override again without end.
    return PnNetworkApp::upgradeDrawing(db);
  }
  Oxad::ErrorStatus repairStructureOutlines(OxDbDatabase* db) override {
    calls.push_back(L"repair");
    return PnNetworkApp::repairStructureOutlines(db);
  }
  std::vector<std::wstring> calls;
};

}  // namespace

// updateDrawing() is not overridden, so the two entries can only appear if it calls both passes
// virtually. A null database is enough because the passes do nothing with it.
TEST(PnNetworkApp, TheDrawingHookRunsTheUpgradeThenTheOutlineRepairThroughItsVirtualSlots) {
  RecordingApp app;
  app.updateDrawing(nullptr);
  EXPECT_EQ(app.calls, (std::vector<std::wstring>{L"upgrade", L"repair"}));
  // Until the drawing passes exist they change nothing and answer 0.
  EXPECT_EQ(app.PnNetworkApp::upgradeDrawing(nullptr), Oxad::eOk);
  EXPECT_EQ(app.PnNetworkApp::repairStructureOutlines(nullptr), Oxad::eOk);
}

// Detaching clears the application, the instance handle and the base name together, and the entry
// point then answers a load message with kRetError. The attach at the end also leaves an
// application in place for the tests that follow.
TEST_F(PnNetworkAppUnloaded, DetachDeletesTheApplicationAndAttachMakesItAgain) {
  ASSERT_TRUE(pnNetworkProcessDetach());
  EXPECT_EQ(getNetworkApp(), nullptr);
  EXPECT_EQ(g_pnModuleInstance, nullptr);
  EXPECT_EQ(getNetworkAppBaseName(), L"");
  EXPECT_EQ(oxrxEntryPoint(OxRx::kLoadAppMsg, nullptr), OxRx::kRetError);
  ASSERT_TRUE(pnNetworkProcessAttach());
  ASSERT_NE(getNetworkApp(), nullptr);
  EXPECT_NE(g_pnModuleInstance, nullptr);
  // Attaching makes the application but does not start it up: the reactor comes with init().
  EXPECT_EQ(getNetworkApp()->edInputContextReactor(), nullptr);
}

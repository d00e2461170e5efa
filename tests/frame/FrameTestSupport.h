// FrameTestSupport.h — fixtures of the frame tests: the module unloaded for one test.
#pragma once
#include <gtest/gtest.h>

#include "ev/EvClassRecord.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbDatabase.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingUnits.h"
#include "siblings/PnSiblingModules.h"
#include "support/PnModuleEnvironment.h"

namespace frametest {

// Sends the unload message before the test and the load message after it, restoring the
// frame's callback slots and the sibling services a test changed, so the next test finds
// the module loaded as usual.
class UnloadedModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_slots = pnFrameCallbacks();
    pntest::PnModuleEnvironment::unload();
    ASSERT_FALSE(pntest::PnModuleEnvironment::isLoaded());
  }
  void TearDown() override {
    pnFrameCallbacks() = m_slots;
    PnSiblingModules::republishServices();
    if (!pntest::PnModuleEnvironment::isLoaded()) pntest::PnModuleEnvironment::load();
    ASSERT_TRUE(pntest::PnModuleEnvironment::isLoaded());
  }

  // The state in which the framework adds the service dependencies: the module's classes
  // exist, nothing else of the load has run.
  static void createModuleClasses() { EvClassRecord::createModuleClasses(g_pnModuleInstance); }

private:
  PnFrameCallbacks m_slots;
};

// The frame's slots as the module filled them, put back when a test that stands in for
// some of them ends.
class SlotsRestored {
public:
  SlotsRestored() : m_saved(pnFrameCallbacks()) {}
  ~SlotsRestored() { pnFrameCallbacks() = m_saved; }
  SlotsRestored(const SlotsRestored&) = delete;
  SlotsRestored& operator=(const SlotsRestored&) = delete;
  const PnFrameCallbacks& saved() const { return m_saved; }

private:
  PnFrameCallbacks m_saved;
};

// A settings node not yet prepared, in a drawing of the linear unit given.
inline OxDbObjectId addSettingsNode(OxDbDatabase& db, int unit) {
  PnvDrawingUnits::setDrawingUnit(&db, unit);
  OxDbObjectId id;
  auto* node = new PnDbSettingsNode;
  EXPECT_EQ(db.addOxDbObject(id, node, db.namedObjectsDictionaryId()), Oxad::eOk);
  node->close();
  return id;
}

}  // namespace frametest

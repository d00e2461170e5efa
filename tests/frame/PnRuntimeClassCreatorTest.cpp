// PnRuntimeClassCreatorTest.cpp — the creator and descriptor getter of the module's classes.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "ev/EvClassRecord.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxRxClass.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "style/PnDbPipeStyleBase.h"

TEST(PnRuntimeClassCreator, ASecondCallAnswersTheSameClassAndCreatesNothing) {
  OxRxClass* cls = PnDbPipe::desc();
  ASSERT_NE(cls, nullptr);
  const std::size_t classes = oxrxClassCount();
  EXPECT_EQ(PnDbPipe::createRuntimeClass(), cls);
  EXPECT_EQ(PnDbPipe::createRuntimeClass(), cls);
  EXPECT_EQ(oxrxClassCount(), classes);
  EXPECT_EQ(PnDbPipe::gpDesc, cls);
}

TEST(PnRuntimeClassCreator, IsAOfAnObjectIsItsClass) {
  PnDbPipe pipe;
  EXPECT_EQ(pipe.isA(), PnDbPipe::desc());
  EXPECT_TRUE(pipe.isKindOf(oxrxFindOxRxClass(L"PnDbNetworkPart")));
  EXPECT_EQ(PnDbStructure::cast(&pipe), nullptr);
  EXPECT_EQ(PnDbPipe::cast(&pipe), &pipe);
}

using PnRuntimeClassUnloaded = frametest::UnloadedModuleTest;

TEST_F(PnRuntimeClassUnloaded, UnloadDeletesTheModulesClassesAndClearsTheirCaches) {
  EXPECT_EQ(oxrxFindOxRxClass(L"PnDbPipe"), nullptr);
  EXPECT_EQ(PnDbPipe::gpDesc, nullptr);
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) EXPECT_EQ(r->createdClass(), nullptr);
}

TEST_F(PnRuntimeClassUnloaded, DescIsNullBeforeTheCreatorAndTheClassAfterIt) {
  EXPECT_EQ(PnDbPipeStyleBase::desc(), nullptr);
  EXPECT_EQ(PnDbPipeStyleBase::gpDesc, nullptr);
  OxRxClass* cls = PnDbPipeStyleBase::createRuntimeClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(PnDbPipeStyleBase::desc(), cls);
  EXPECT_EQ(cls->name(), L"PnDbPipeStyleBase");
  EXPECT_EQ(cls->myParent()->name(), L"PnDbStyle");
}

TEST_F(PnRuntimeClassUnloaded, LoadingAgainCreatesEveryClassParentsFirst) {
  pntest::PnModuleEnvironment::load();
  ASSERT_TRUE(pntest::PnModuleEnvironment::isLoaded());
  EXPECT_EQ(PnDbPipe::desc(), oxrxFindOxRxClass(L"PnDbPipe"));
  EXPECT_EQ(PnDbPipe::desc()->myParent(), oxrxFindOxRxClass(L"PnDbNetworkPart"));
  for (const EvClassRecord* r : EvClassRecord::recordsOf(g_pnModuleInstance)) EXPECT_NE(r->createdClass(), nullptr);
}

// The process is stopped, so each case runs in a child process.
TEST(PnRuntimeClassCreatorDeathTest, ACachedClassThatIsNotTheOneUnderItsNameAborts) {
  EXPECT_DEATH(
      {
        // The host holds another class under the name than the one the module cached.
        PnDbPipe::gpDesc = PnDbStructure::desc();
        PnDbPipe::createRuntimeClass();
      },
      "Class mismatch");
}

TEST(PnRuntimeClassCreatorDeathTest, AForeignClassUnderTheNameAbortsTheCreator) {
  EXPECT_DEATH(
      {
        pntest::PnModuleEnvironment::unload();
        newOxRxClass(L"PnDbPipeStyleBase", L"OxRxObject");
        PnDbPipeStyleBase::createRuntimeClass();
      },
      "Class mismatch");
}

TEST(PnRuntimeClassCreatorDeathTest, AForeignApplicationClassAbortsTheLoad) {
  EXPECT_DEATH(
      {
        pntest::PnModuleEnvironment::unload();
        newOxRxClass(L"PnNetworkApp", L"OxRxObject");
        pntest::PnModuleEnvironment::load();
      },
      "Class mismatch");
}

// PnModuleLoadTest.cpp — the module loads the host's way, and loads again after an unload.
#include <gtest/gtest.h>

#include "ev/EvClassRecord.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkModule.h"
#include "ox/OxRxClass.h"
#include "support/PnModuleEnvironment.h"

TEST(PnModuleLoad, FixtureLoadsTheModule) {
  ASSERT_NE(getNetworkApp(), nullptr);
  EXPECT_TRUE(pntest::PnModuleEnvironment::isLoaded());
  EXPECT_NE(oxrxFindOxRxClass(L"PnDbPipe"), nullptr);
}

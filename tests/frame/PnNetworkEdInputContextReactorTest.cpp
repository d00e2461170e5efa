// PnNetworkEdInputContextReactorTest.cpp — the editor-input reactor's busy flag and its lifetime.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkEdInputContextReactor.h"
#include "frame/PnNetworkModule.h"

namespace {

// Every notification of the base that is not the drag pair.
void sendEveryOtherNotification(PnEdInputContextReactor& r) {
  // The callers send this once while the reactor is busy and once while it is idle. A notification
  // that wrongly set or cleared the flag would therefore show in one of the two runs.
  r.beginPointInput(), r.endPointInput(), r.beginAngleInput(), r.endAngleInput();
  r.beginDistanceInput(), r.endDistanceInput(), r.beginDirectionInput(), r.endDirectionInput();
  r.beginCornerInput(), r.endCornerInput(), r.beginScaleInput(), r.endScaleInput();
  r.beginTextInput(), r.endTextInput(), r.beginOptionInput(), r.endOptionInput();
  r.beginIntegerInput(), r.endIntegerInput(), r.beginColourInput(), r.endColourInput();
  r.beginRealInput(), r.endRealInput(), r.beginObjectPick(), r.endObjectPick();
  r.beginNestedObjectPick(), r.endNestedObjectPick(), r.beginSelection(), r.endSelection();
  r.beginIdle(), r.endIdle();
}

}  // namespace

TEST(PnNetworkEdInputContextReactor, IsBusyOnlyBetweenADragsBeginAndEnd) {
  PnNetworkEdInputContextReactor reactor;
  EXPECT_FALSE(reactor.isBusy());
  // The early end must leave no debt. If the state were a counter that dropped to -1 here, the
  // beginDragging() below would bring it only to 0 and the reactor would not report busy.
  reactor.endDragging();  // an end without a begin
  EXPECT_FALSE(reactor.isBusy());
  reactor.beginDragging();
  EXPECT_TRUE(reactor.isBusy());
  sendEveryOtherNotification(reactor);
  EXPECT_TRUE(reactor.isBusy());
  reactor.endDragging();
  EXPECT_FALSE(reactor.isBusy());
  sendEveryOtherNotification(reactor);
  EXPECT_FALSE(reactor.isBusy());
}

TEST(PnNetworkEdInputContextReactor, NotificationsReachTheModulesReactorThroughTheBase) {
  PnNetworkEdInputContextReactor reactor;
  // The calls go through a base reference, so they reach the module's reactor only if its drag
  // methods really override the base's. A method with a different signature would merely hide the
  // base one, and isBusy() would stay false.
  PnEdInputContextReactor& base = reactor;
  base.beginDragging();
  EXPECT_TRUE(reactor.isBusy());
  base.endDragging();
  EXPECT_FALSE(reactor.isBusy());
}

using PnNetworkEdInputContextReactorLifetime = frametest::UnloadedModuleTest;

// The application object is there before the load and after the unload; the reactor is what comes
// and goes. The same `app` pointer is therefore used throughout, while the reactor pointer has to
// be asked for again after each step.
TEST_F(PnNetworkEdInputContextReactorLifetime, ExistsFromStartUpToShutDown) {
  PnNetworkApp* app = getNetworkApp();
  EXPECT_EQ(app->edInputContextReactor(), nullptr);
  pntest::PnModuleEnvironment::load();
  ASSERT_NE(app->edInputContextReactor(), nullptr);
  EXPECT_FALSE(app->edInputContextReactor()->isBusy());
  // The framework reaches it through the application base.
  EXPECT_EQ(static_cast<EvAppKmx*>(app)->edInputContextReactor(), app->edInputContextReactor());
  pntest::PnModuleEnvironment::unload();
  EXPECT_EQ(app->edInputContextReactor(), nullptr);
}

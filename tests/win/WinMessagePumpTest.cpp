// The calling thread's message queue: peek leaves, get takes, dispatch counts.
#include <gtest/gtest.h>

#include "win/WinMessagePump.h"

// Posts an ordinary message and a quit message, then follows both through peeking, taking and
// dispatching. The queue and its dispatch count outlast a test, so reset runs first and last.
TEST(WinMessagePump, MessagesArePeekedTakenAndDispatchedInOrder) {
  WinMessagePump::reset();
  WinMsg msg;
  EXPECT_FALSE(WinMessagePump::peekMessage(&msg));
  // An empty queue gives -1 at once instead of waiting.
  EXPECT_EQ(WinMessagePump::getMessage(&msg), -1);
  WinMessagePump::postMessage({0x000F, 1, 2});
  WinMessagePump::postMessage({WinMessagePump::kQuit, 0, 0});
  ASSERT_TRUE(WinMessagePump::peekMessage(&msg));
  EXPECT_EQ(msg.message, 0x000Fu);
  EXPECT_EQ(WinMessagePump::pendingCount(), 2u);
  EXPECT_EQ(WinMessagePump::getMessage(&msg), 1);
  EXPECT_EQ(msg.lParam, 2);
  WinMessagePump::dispatchMessage(msg);
  // Zero marks the quit message, which is still removed from the queue.
  EXPECT_EQ(WinMessagePump::getMessage(&msg), 0);  // the quit message
  EXPECT_EQ(WinMessagePump::pendingCount(), 0u);
  EXPECT_EQ(WinMessagePump::dispatchCount(), 1u);
  WinMessagePump::reset();
  EXPECT_EQ(WinMessagePump::dispatchCount(), 0u);
}

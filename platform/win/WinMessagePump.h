// WinMessagePump.h — the calling thread's window-message queue: peek, get and dispatch.
#pragma once
#include <cstddef>
#include <cstdint>

// One queued window message.
struct WinMsg {
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// There are no windows here: the queue holds what a test or a scripted run posts, and a
// dispatch only counts the message (no window procedure runs). Long passes pump it the
// way they would pump the host's queue, so tests can see how many messages a pass let
// through and what it left waiting.
class WinMessagePump {
public:
  static constexpr std::uint32_t kQuit = 0x0012;

  // Whether a message waits; the first is copied to `msg` (when given) and stays queued.
  static bool peekMessage(WinMsg* msg);
  // Takes the first message off the queue into `msg`: 0 for the quit message, 1 for any
  // other, -1 when nothing waits (the real call would block; here nothing can arrive).
  static int getMessage(WinMsg* msg);
  // Hands the message to its window: counted, nothing else happens.
  static long dispatchMessage(const WinMsg& msg);

  static void postMessage(const WinMsg& msg);
  static std::size_t pendingCount();
  static std::size_t dispatchCount();
  // Empties the queue and the dispatch count.
  static void reset();
};

// WinMessagePump.cpp — the message queue of the calling thread.
#include "win/WinMessagePump.h"

#include <deque>

namespace {

struct Queue {
  std::deque<WinMsg> messages;
  std::size_t dispatched = 0;
};

// The host's thread is the only one that pumps; each thread has a queue of its own.
Queue& queue() {
  thread_local Queue state;
  return state;
}

}  // namespace

bool WinMessagePump::peekMessage(WinMsg* msg) {
  const Queue& q = queue();
  if (q.messages.empty()) return false;
  if (msg != nullptr) *msg = q.messages.front();
  return true;
}

int WinMessagePump::getMessage(WinMsg* msg) {
  Queue& q = queue();
  if (q.messages.empty()) return -1;
  const WinMsg first = q.messages.front();
  q.messages.pop_front();
  if (msg != nullptr) *msg = first;
  return first.message == kQuit ? 0 : 1;
}

long WinMessagePump::dispatchMessage(const WinMsg&) {
  ++queue().dispatched;
  return 0;
}

void WinMessagePump::postMessage(const WinMsg& msg) { queue().messages.push_back(msg); }

std::size_t WinMessagePump::pendingCount() { return queue().messages.size(); }

std::size_t WinMessagePump::dispatchCount() { return queue().dispatched; }

void WinMessagePump::reset() {
  Queue& q = queue();
  q.messages.clear();
  q.dispatched = 0;
}

// PnvUserEvents.cpp — the user event list, bounded.
#include "pnv/PnvUserEvents.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "win/WinText.h"

namespace {

// Keeps reported events in one process-wide queue, oldest first, and echoes each to standard
// error. report(), events() and clear() hold g_lock while they touch the queue. events() hands out
// a copy, so later reports do not change what a caller holds.
std::mutex g_lock;
std::deque<PnvUserEvents::Event>& list() {
  static std::deque<PnvUserEvents::Event> events;
  return events;
}

}  // namespace

void PnvUserEvents::report(int severity, const std::wstring& title, const std::wstring& message,
                           const std::wstring& detail) {
  {
    const std::lock_guard guard(g_lock);
    list().push_back(Event{severity, title, message, detail});
    // Each call adds one event, so dropping one restores the bound.
    if (list().size() > kMaxEvents) list().pop_front();
  }
  std::fprintf(stderr, "[%d] %s: %s %s\n", severity, winToUtf8(title).c_str(), winToUtf8(message).c_str(),
               winToUtf8(detail).c_str());
}

std::vector<PnvUserEvents::Event> PnvUserEvents::events() {
  const std::lock_guard guard(g_lock);
  return {list().begin(), list().end()};
}

void PnvUserEvents::clear() {
  const std::lock_guard guard(g_lock);
  list().clear();
}

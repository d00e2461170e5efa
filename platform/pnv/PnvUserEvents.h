// PnvUserEvents.h — the base module's report of events the user should see.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A problem reported to the user with a severity, a title, a message and a detail. The
// host shows them in its event list; here they are kept in memory, the most recent
// kMaxEvents of them, and written to the standard error stream.
class PnvUserEvents {
public:
  struct Event {
    int severity = 0;
    std::wstring title;
    std::wstring message;
    std::wstring detail;
  };
  static constexpr std::size_t kMaxEvents = 256;

  static void report(int severity, const std::wstring& title, const std::wstring& message,
                     const std::wstring& detail);
  static std::vector<Event> events();
  static void clear();
};

// PnvEventReport.h — the base module's event report: messages for the user with a level and a title.
#pragma once
#include <string>
#include <vector>

// Reports go to the host's command line ("title: message") and are kept in order until
// cleared, so callers and tests can see what was said.
class PnvEventReport {
public:
  struct Entry {
    int level = 0;
    std::wstring title;
    std::wstring message;
  };

  static void report(int level, const std::wstring& title, const std::wstring& message);
  static const std::vector<Entry>& entries();
  static void clear();
};

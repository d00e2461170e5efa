// PnvEventReport.h — the base module's event report: messages for the user with a level and a title.
#pragma once
#include <string>
#include <vector>

#include "ox/OxGeExtents3d.h"

// Reports go to the host's command line ("title: message") and are kept in order until
// cleared, so callers and tests can see what was said.
class PnvEventReport {
public:
  // A line under a report that names an object: its kind, a flag, a text and the
  // object's extents (for zooming to it).
  struct Item {
    int kind = 0;
    bool flag = false;
    std::wstring text;
    OxGeExtents3d extents;
  };
  struct Entry {
    int level = 0;
    std::wstring title;
    std::wstring message;
    std::vector<Item> items;
  };

  static void report(int level, const std::wstring& title, const std::wstring& message);
  // The same with the lines naming objects, each printed below the message.
  static void report(int level, const std::wstring& title, const std::wstring& message, std::vector<Item> items);
  static const std::vector<Entry>& entries();
  static void clear();
};

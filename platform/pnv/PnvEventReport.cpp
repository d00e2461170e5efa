// PnvEventReport.cpp — the event report.
#include "pnv/PnvEventReport.h"

#include "ox/OxEdCommandLine.h"

namespace {

// Built on first use, so a report made during another file's static initialisation already finds
// the list.
std::vector<PnvEventReport::Entry>& reported() {
  static std::vector<PnvEventReport::Entry> entries;
  return entries;
}

}  // namespace

void PnvEventReport::report(int level, const std::wstring& title, const std::wstring& message) {
  report(level, title, message, {});
}

// The short overload also ends here, with no items.
void PnvEventReport::report(int level, const std::wstring& title, const std::wstring& message,
                            std::vector<Item> items) {
  OxEdCommandLine::print(title + L": " + message + L"\n");
  for (const Item& item : items) OxEdCommandLine::print(L"  " + item.text + L"\n");
  // Moving the items empties the parameter, so this must come after the loop that prints them.
  reported().push_back({level, title, message, std::move(items)});
}

const std::vector<PnvEventReport::Entry>& PnvEventReport::entries() { return reported(); }

void PnvEventReport::clear() { reported().clear(); }

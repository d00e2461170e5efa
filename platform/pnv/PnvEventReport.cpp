// PnvEventReport.cpp — the event report.
#include "pnv/PnvEventReport.h"

#include "ox/OxEdCommandLine.h"

namespace {

std::vector<PnvEventReport::Entry>& reported() {
  static std::vector<PnvEventReport::Entry> entries;
  return entries;
}

}  // namespace

void PnvEventReport::report(int level, const std::wstring& title, const std::wstring& message) {
  reported().push_back({level, title, message});
  OxEdCommandLine::print(title + L": " + message + L"\n");
}

const std::vector<PnvEventReport::Entry>& PnvEventReport::entries() { return reported(); }

void PnvEventReport::clear() { reported().clear(); }

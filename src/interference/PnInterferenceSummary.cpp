// PnInterferenceSummary.cpp — formatting and printing the listing lines.
#include "interference/PnInterferenceSummary.h"

#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"

EvRmCString PnInterferenceSummary::line(int resourceId, const std::wstring& value) {
  const std::wstring format = loadModuleString(resourceId);
  // Only the first placeholder is filled: "Name: %s" with "C1" gives "Name: C1", the 2 skipping
  // the placeholder itself. The value is joined on, not formatted, so a percent sign in it stays
  // as it is.
  const std::size_t placeholder = format.find(L"%s");
  if (placeholder == std::wstring::npos) return EvRmCString(format + value);
  return EvRmCString(format.substr(0, placeholder) + value + format.substr(placeholder + 2));
}

void PnInterferenceSummary::print(const EvRmCString& summary) {
  OxEdCommandLine::print(L"\n");
  OxEdCommandLine::print(L"\n" + std::wstring(summary) + L"\n");
}

// PnInterferenceSummary.h — the listing lines of interference checks and interferences.
#pragma once
#include <string>

#include "ev/EvRmCString.h"

// A listing line is a resource string with one text placeholder ("%s"), formatted with a
// value; a resource text without a placeholder is followed by the value.
class PnInterferenceSummary {
public:
  static EvRmCString line(int resourceId, const std::wstring& value);
  // The host's listing tail of both classes: a blank line, then the summary on a line of its own.
  static void print(const EvRmCString& summary);
};

// PnCalcReferences.h — the column references of a calculated column's expression.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

// A calculated column names other columns as "$" followed by the column's code: a run
// of letters, digits and underscores; a "$" without such a run names nothing. The
// expression engine binds the names to columns without regard to case, so a code is
// referenced only by a whole name equal to it in that sense: "$PIDX" does not reference
// "PID".

// Appends the names in order of occurrence (repeated names repeat).
void parseCalcReferenceNames(const EvRmCString& expression, std::vector<EvRmCString>& names);
// Where each of those references stands in the expression: its "$" and its name.
struct PnCalcReferenceSpan {
  std::size_t position = 0;
  std::size_t length = 0;
};
void findCalcReferenceSpans(const EvRmCString& expression, std::vector<PnCalcReferenceSpan>& spans);
// Whether some reference of the expression names the code; never for an empty code.
bool referencesCode(const EvRmCString& expression, const EvRmCString& code);
// How many expressions parseCalcReferenceNames has read in this process (for measuring
// that a pass reads each expression once).
std::uint64_t getCalcReferenceParseCount();

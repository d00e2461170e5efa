// GkiInterference.h — distances, common parts and differences of two bodies: what clash tests ask of the modeler.
#pragma once
#include <cstdint>

#include "solid/GkiBody.h"
#include "solid/GkiStatus.h"

// A clash test asks first how far apart two bodies are, which the modeler answers quickly,
// and builds their common part (a boolean, a hundred times dearer) only when they meet.
// Every call is counted, so that callers can measure how many of each a pass made.

// The shortest distance between the bodies: 0 when they touch or cross, and also when one
// lies wholly inside the other. kNullBody for an empty body, kDamagedBody for a damaged one.
GkiStatus gkiBodyDistance(const GkiBody& a, const GkiBody& b, double& distance);
// The region both bodies hold, in `common`; the null body (kOk) when they share none.
// kNullBody for an empty body, kModelerFailure when the modeler cannot build it.
GkiStatus gkiCommonBody(const GkiBody& a, const GkiBody& b, GkiBody& common);
// The body becomes itself less `other`; an empty `other` leaves it. kNullBody for an empty
// body, kModelerFailure (the body untouched) when the modeler cannot subtract.
GkiStatus gkiSubtractBody(GkiBody& body, const GkiBody& other);

// The calls made since the counts were last reset, process-wide.
struct GkiInterferenceCounts {
  std::uint64_t distances = 0;
  std::uint64_t commons = 0;
  std::uint64_t subtractions = 0;
};
GkiInterferenceCounts gkiInterferenceCounts();
void gkiResetInterferenceCounts();

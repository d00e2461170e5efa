// OxGeArbitraryAxis.cpp — the arbitrary-axis rule.
#include "ox/OxGeArbitraryAxis.h"

#include <cmath>

// Derives a repeatable unit x direction from a normal alone, normalising it first so that its
// length does not affect the nearness test.
OxGeVector3d OxGeArbitraryAxis::xAxisOf(const OxGeVector3d& normal) {
  const OxGeVector3d n = normal.normal();
  if (n.isZeroLength()) return {};
  const OxGeVector3d x = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) ? OxGeVector3d(n.z, 0.0, -n.x)
                                                                               : OxGeVector3d(-n.y, n.x, 0.0);
  return x.normal();
}

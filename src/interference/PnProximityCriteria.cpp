// PnProximityCriteria.cpp — equality of clash-test criteria.
#include "interference/PnProximityCriteria.h"

bool areProximityCriteriaEqual(const PnProximityCriteria& a, const PnProximityCriteria& b) {
  // The mode and its value count even when neither side applies proximity. Values are compared
  // exactly, so 10.0 and 10.0001 differ.
  if (a.applyProximity != b.applyProximity || a.proximityMode != b.proximityMode) return false;
  if (a.proximityMode == PnProximityCriteria::kDistanceMode) return a.proximityDistance == b.proximityDistance;
  return a.proximityScaleFactor == b.proximityScaleFactor;
}

// PnLandSectionGraphItem.h — one graph item of a section view: an offset range drawn on a graph of its own.
#pragma once
#include <cmath>

#include "ox/OxGePoint2d.h"

// The item draws offsets from offsetLow to offsetHigh and elevations from elevationLow
// up, its lower left corner at `origin`, heights at the vertical factor:
// x = origin.x + (offset - offsetLow), y = origin.y + (elevation - elevationLow) * factor.
struct PnLandSectionGraphItem {
  double offsetLow = 0.0;
  double offsetHigh = 0.0;
  double elevationLow = 0.0;
  double elevationHigh = 0.0;
  OxGePoint2d origin;
  double verticalFactor = 1.0;

  // Every number finite: what a view accepts and what its record must hold.
  bool isValid() const {
    for (const double v : {offsetLow, offsetHigh, elevationLow, elevationHigh, origin.x, origin.y, verticalFactor})
      if (!std::isfinite(v)) return false;
    return true;
  }
  // Both ends of the range included.
  bool holdsOffset(double offset) const { return offset >= offsetLow && offset <= offsetHigh; }
  OxGePoint2d toViewPoint(double offset, double elevation) const {
    return OxGePoint2d(origin.x + (offset - offsetLow), origin.y + (elevation - elevationLow) * verticalFactor);
  }
};

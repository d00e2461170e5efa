// PnProximityCriteria.h — what a clash test looks for: an overlap of the solids, or parts closer than a clearance.
#pragma once
#include <cstdint>

// Kept by an interference check as four attributes and handed to every clash test of its
// run. Readers preset the defaults below before they read a check, so a criterion that
// cannot be read keeps its default.
struct PnProximityCriteria {
  static constexpr std::uint32_t kDistanceMode = 0;
  static constexpr std::uint32_t kScaleFactorMode = 1;

  // Enlarge each part in turn before the overlap test instead of testing the parts as they are.
  bool applyProximity = false;
  // How the part is enlarged: by a clearance (kDistanceMode) or a factor (kScaleFactorMode).
  std::uint32_t proximityMode = kDistanceMode;
  // The clearance added around the part, in drawing units.
  double proximityDistance = 10.0;
  // The factor applied to the part on all three axes.
  double proximityScaleFactor = 2.0;
};

// Equal when both apply proximity alike in the same mode and, in that mode, with the same
// value: the distance for the distance mode, the scale factor for any other. The member the
// mode does not use is not compared.
bool areProximityCriteriaEqual(const PnProximityCriteria& a, const PnProximityCriteria& b);

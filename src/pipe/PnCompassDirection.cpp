// PnCompassDirection.cpp — the compass word of a plan angle.
#include "pipe/PnCompassDirection.h"

#include <cmath>

#include "frame/PnResourceModule.h"
#include "ox/OxGeTol.h"

namespace {

// Sorts a plan angle into one of eight compass words by the signs and the ratio of its sine and
// cosine, then loads the word's text.
constexpr double kAxisRatio = 0.4142135;      // tan 22.5°
constexpr double kDiagonalRatio = 2.4142135;  // tan 67.5°

double snapped(double value) { return std::fabs(value) <= OxGeContext::gTol.equalPoint() ? 0.0 : value; }

}  // namespace

int compassDirectionResource(double angle) {
  namespace R = PnCompassResource;
  const double s = snapped(std::sin(angle));
  const double c = snapped(std::cos(angle));
  // Must come before the division by c below.
  if (c == 0.0) return s < 0.0 ? R::kSouth : R::kNorth;
  if (s == 0.0) return c < 0.0 ? R::kWest : R::kEast;
  const double r = std::fabs(s / c);
  if (r < kAxisRatio) return c > 0.0 ? R::kEast : R::kWest;
  if (r > kDiagonalRatio) return s > 0.0 ? R::kNorth : R::kSouth;
  // Ratios from 0.4142135 to 2.4142135 get here: 30 degrees gives 0.577 with both signs positive,
  // so north-east.
  if (c > 0.0) return s > 0.0 ? R::kNorthEast : R::kSouthEast;
  return s > 0.0 ? R::kNorthWest : R::kSouthWest;
}

const EvRmCString& getCompassDirectionText(EvRmCString& text, double angle) {
  text = loadModuleString(compassDirectionResource(angle));
  return text;
}

// PnCompassDirection.h — the compass word of a plan angle, for labels and reports of pipes.
#pragma once
#include "ev/EvRmCString.h"

// Resource ids of the eight compass words in the module's resource library.
namespace PnCompassResource {
inline constexpr int kEast = 2070;
inline constexpr int kNorth = 2146;
inline constexpr int kNorthEast = 2147;
inline constexpr int kNorthWest = 2156;
inline constexpr int kSouth = 2210;
inline constexpr int kSouthEast = 2212;
inline constexpr int kSouthWest = 2230;
inline constexpr int kWest = 2268;
}  // namespace PnCompassResource

// The resource id of the word for a plan angle (radians from +X, counter-clockwise): the
// axis words within 22.5 degrees (tan 22.5° = 0.4142135) of an axis, the diagonal words
// between; sine and cosine within the global tolerance of 0 count as 0.
int compassDirectionResource(double angle);
// Writes the word into `text` and answers it.
const EvRmCString& getCompassDirectionText(EvRmCString& text, double angle);

// PnPipeProfileSegment.h — one piece of a pipe's vertical profile along its plan chord.
#pragma once
#include <cstdint>

// Runs from a start to an end distance, measured in plan from the pipe's start point along
// its chord, with the elevations at both. A grade (kind 0) varies linearly; a vertical arc
// (kind 1) follows the circle, in the distance-elevation plane, through both ends and the
// middle elevation at half its length. Other kinds are carried but ignored by every
// evaluation.
struct PnPipeProfileSegment {
  static constexpr std::uint32_t kGrade = 0;
  static constexpr std::uint32_t kVerticalArc = 1;

  // Stores the four values only when the start distance is not beyond the end distance
  // (within the global point tolerance); kind and middle elevation are never touched.
  // Answers whether it stored them.
  bool set(double fromDistance, double fromElevation, double toDistance, double toElevation);
  // |end distance - start distance|.
  double length() const;

  bool operator==(const PnPipeProfileSegment&) const = default;

  std::uint32_t kind = kGrade;
  double startDistance = 0.0;
  double startElevation = 0.0;
  double endDistance = 0.0;
  double endElevation = 0.0;
  double middleElevation = 0.0;
};

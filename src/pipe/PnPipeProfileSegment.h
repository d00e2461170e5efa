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
  // The elevation at a plan distance of the segment (a grade or a vertical arc): false for
  // another kind or when the curve gives no single elevation there.
  bool elevationAt(double distance, double& elevation) const;
  // The elevation at t of a curve over [lo, hi] carrying a, b, c at its start, middle and
  // end: on the line through (lo, a) and (hi, c) when b lies half way, else where the
  // vertical at t meets the circle through the three points of the (parameter, elevation)
  // plane exactly once. False for a zero range or no single meeting.
  static bool elevationOnCurve(double lo, double hi, double a, double b, double c, double t, double& elevation);

  bool operator==(const PnPipeProfileSegment&) const = default;

  std::uint32_t kind = kGrade;
  double startDistance = 0.0;
  double startElevation = 0.0;
  double endDistance = 0.0;
  double endElevation = 0.0;
  double middleElevation = 0.0;
};

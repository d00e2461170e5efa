// GkiSweep.h — closed planar profiles swept along 3D paths into bodies.
#pragma once
#include <vector>

#include "solid/GkiBody.h"
#include "solid/GkiPlanarOffset.h"
#include "solid/GkiStatus.h"
#include "solid/GkiVector.h"

// A path to sweep along: the straight line between two points, the circular arc through
// three points (start, a point between, end), or a polyline through its points.
struct GkiSweepPath {
  enum class Kind { kLine, kArc, kPolyline };
  Kind kind = Kind::kLine;
  std::vector<GkiVector> points;
};

// The profile is given in its own plane (x across, y up) and stood upright at the path's
// start: its plane normal to the path's tangent there, its y axis in the vertical plane
// of the tangent (pointing up), its x axis horizontal to the right of the direction of
// travel. A path that starts vertically takes world X as the profile's x axis. Along the
// path the profile keeps that relation to the vertical, so a pipe's cross-section never
// rolls. Every loop of the profile is swept; a loop inside another is a hole.
//
// kNullBody for an empty profile or a path without length; kModelerFailure when the
// modeler cannot sweep; kInvalidResult when the body it gives does not check.
GkiStatus gkiSweepAlongPath(const std::vector<GkiPlanarLoop>& profile, const GkiSweepPath& path, GkiBody& body);

// The profile swept along the arc about (centreX, centreY) of the radius from the plan
// angle `startAngle` through the signed angle `sweepAngle` (counter-clockwise when
// positive), rising linearly from `startZ` to `endZ`: an exact helix, a straight line on
// the cylinder of the arc. Statuses as above.
GkiStatus gkiSweepAlongGradedArc(const std::vector<GkiPlanarLoop>& profile, double centreX, double centreY,
                                 double radius, double startAngle, double sweepAngle, double startZ, double endZ,
                                 GkiBody& body);

// Test hook: while set, every graded-arc sweep answers kModelerFailure.
void gkiSetGradedSweepFailure(bool fail);

// PnLandOutlineRays.h — the land module's crossings of a plan ray with a plan outline.
#pragma once
#include <vector>

#include "ev/EvPlanOutline.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector2d.h"

// Appends every point where the ray from `origin` along `direction` crosses or touches a
// ring of the outline (each contact once per piece it meets). False, nothing appended,
// for a zero direction or an outline of which no ring encloses anything.
bool pnLandIntersectRayWithOutline(const OxGePoint2d& origin, const OxGeVector2d& direction,
                                   const EvPlanOutline& outline, std::vector<OxGePoint2d>& points);
// The crossing of the ray with the outline farthest from `origin`, and its distance; false,
// both untouched, when the ray meets nothing.
bool pnLandFarthestRayHit(const OxGePoint2d& origin, const OxGeVector2d& direction, const EvPlanOutline& outline,
                          OxGePoint2d& farthest, double& distance);

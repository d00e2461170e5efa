// PnLandOutlineRays.cpp — crossings of a plan ray with the segments and arcs of an outline's rings.
#include "land/PnLandOutlineRays.h"

#include <variant>

#include "ox/OxGeRay2d.h"

// Cuts a plan ray with the rings of an outline and picks the hit farthest from the ray's origin.
// The first function walks the pieces ring by ring, so hits come out in piece order, not by
// distance. The second gathers them in a list of its own and measures each one.
bool pnLandIntersectRayWithOutline(const OxGePoint2d& origin, const OxGeVector2d& direction,
                                   const EvPlanOutline& outline, std::vector<OxGePoint2d>& points) {
  if (direction.length() <= OxGeContext::gTol.equalVector() || !outline.isUsable()) return false;
  const OxGeRay2d ray(origin, direction.normal());
  for (const EvPlanRing& ring : outline.rings()) {
    for (const EvPlanRing::Piece& piece : ring.pieces()) {
      if (const auto* segment = std::get_if<OxGeLineSeg2d>(&piece)) {
        OxGePoint2d hit;
        if (ray.intersectWith(*segment, hit)) points.push_back(hit);
        continue;
      }
      int count = 0;
      OxGePoint2d first;
      OxGePoint2d second;
      if (!ray.intersectWith(std::get<OxGeCircArc2d>(piece), count, first, second)) continue;
      // An arc can be hit twice, and `second` holds a point only when the count says so.
      points.push_back(first);
      if (count > 1) points.push_back(second);
    }
  }
  return true;
}

bool pnLandFarthestRayHit(const OxGePoint2d& origin, const OxGeVector2d& direction, const EvPlanOutline& outline,
                          OxGePoint2d& farthest, double& distance) {
  std::vector<OxGePoint2d> hits;
  if (!pnLandIntersectRayWithOutline(origin, direction, outline, hits) || hits.empty()) return false;
  // Starting below zero lets a hit at the origin itself, at distance 0, still count.
  distance = -1.0;
  for (const OxGePoint2d& hit : hits) {
    const double d = origin.distanceTo(hit);
    if (d > distance) distance = d, farthest = hit;
  }
  return true;
}

// PnLandPath.cpp — nearest points and stations of a plan path of straight legs.
#include "land/PnLandPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ox/OxDbPolyline.h"
#include "ox/OxGeTol.h"

// Measures along a path of straight legs, going from a plan point to a station and back. Both
// lookups walk the legs from the first vertex and carry the length run so far, with startStation
// added or taken off at the edges. Legs of zero length are passed over, since they have no
// direction to divide out.
double PnLandPath::length() const {
  double total = 0.0;
  for (std::size_t i = 1; i < vertices.size(); ++i) total += vertices[i - 1].distanceTo(vertices[i]);
  return total;
}

std::optional<PnLandPath::Foot> PnLandPath::nearest(const OxGePoint2d& point, double tolerance,
                                                    bool extendEnds) const {
  std::optional<Foot> best;
  if (!hasLeg()) return best;
  double bestDistance = std::numeric_limits<double>::infinity();
  double along = 0.0;
  const std::size_t last = vertices.size() - 1;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const OxGeVector2d leg = vertices[i] - vertices[i - 1];
    const double length = leg.length();
    if (length <= 0.0) continue;
    const OxGeVector2d unit = leg / length;
    const double raw = (point - vertices[i - 1]).dotProduct(unit);
    // An infinite bound leaves the foot unclamped on that side, so it may lie off the leg.
    const double low = extendEnds && i == 1 ? -std::numeric_limits<double>::infinity() : 0.0;
    const double high = extendEnds && i == last ? std::numeric_limits<double>::infinity() : length;
    const double t = std::clamp(raw, low, high);
    const OxGePoint2d foot = vertices[i - 1] + unit * t;
    const double distance = foot.distanceTo(point);
    // The strict comparison keeps the earlier leg when two are equally near, as at a shared
    // vertex.
    if (distance < bestDistance) {
      bestDistance = distance;
      const OxGeVector2d toPoint = point - foot;
      // A positive cross product means the point lies left of the leg, hence the negative offset:
      // for unit (1,0) and a point 2 above the foot, cross is 2 and offset is -2.
      const double cross = unit.x * toPoint.y - unit.y * toPoint.x;
      best = Foot{foot, startStation + along + t, unit, cross > 0.0 ? -distance : distance,
                  (i == 1 && raw < -tolerance) || (i == last && raw > length + tolerance)};
    }
    along += length;
  }
  return best;
}

std::optional<PnLandPath::Foot> PnLandPath::atStation(double station) const {
  const double tolerance = OxGeContext::gTol.equalPoint();
  double along = station - startStation;
  if (along < -tolerance) return std::nullopt;
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    const double length = vertices[i - 1].distanceTo(vertices[i]);
    if (length <= 0.0) continue;
    // With startStation 100 and legs of 50 and 30, station 160 gives 60, which passes the first
    // leg and lands 10 into the second.
    if (along <= length + tolerance) {
      const OxGeVector2d unit = (vertices[i] - vertices[i - 1]) / length;
      return Foot{vertices[i - 1] + unit * std::clamp(along, 0.0, length), station, unit, 0.0, false};
    }
    along -= length;
  }
  return std::nullopt;
}

void PnLandPath::toPolyline(OxDbPolyline& polyline) const {
  polyline.reset();
  for (const OxGePoint2d& vertex : vertices) polyline.addVertexAt(polyline.numVerts(), vertex);
}

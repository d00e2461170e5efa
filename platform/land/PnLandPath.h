// PnLandPath.h — a plan path of straight legs with stations, as alignments and baselines keep it.
#pragma once
#include <optional>
#include <vector>

#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector2d.h"

class OxDbPolyline;

// The vertices and the station of the first one. Stations run along the legs.
class PnLandPath {
public:
  struct Foot {
    OxGePoint2d point;       // the nearest point of the legs (of their lines, extended)
    double station = 0.0;
    OxGeVector2d direction;  // unit direction of the leg there
    double offset = 0.0;     // right of the direction positive
    bool beyond = false;     // before the start or past the end by more than the tolerance
  };

  std::vector<OxGePoint2d> vertices;
  double startStation = 0.0;

  bool hasLeg() const { return vertices.size() > 1; }
  double length() const;
  double endStation() const { return startStation + length(); }
  // The nearest point of the legs; with `extendEnds` the first leg runs on backwards and
  // the last one forwards without end. None without a leg.
  std::optional<Foot> nearest(const OxGePoint2d& point, double tolerance, bool extendEnds) const;
  // The point and direction at a station (the earlier leg at a vertex); none outside.
  std::optional<Foot> atStation(double station) const;
  // The legs as a host polyline at elevation 0.
  void toPolyline(OxDbPolyline& polyline) const;
};

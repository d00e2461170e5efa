// PnDbBaseline.h — the land module's baseline: a stationed plan path that parts are measured along.
#pragma once
#include <array>
#include <vector>

#include "land/PnDbLandReference.h"
#include "land/PnLandPath.h"
#include "land/PnLandPlanPath.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// A polyline of straight legs with the station of its first vertex, kept in memory as the
// alignment is. Its points (by index) are the path's vertices, the same on both sides.
// Every query needs read access (eNotOpenForRead otherwise) and answers eInvalidInput
// for a baseline without a leg.
class PnDbBaseline : public PnDbLandReference, public PnLandPlanPath {
  OX_DECLARE_MEMBERS(PnDbBaseline)
public:
  static OxRxObject* create() { return new PnDbBaseline; }
  ~PnDbBaseline() override = default;

  // Write access.
  Oxad::ErrorStatus setPath(std::vector<OxGePoint2d> vertices, double startStation);
  Oxad::ErrorStatus getPlanPath(OxDbPolyline& path) const override;
  // The foot of a plan point on the path, its station and the unit direction there: the
  // limited projection fails (eInvalidInput) for a point before the start or past the end,
  // the unlimited one runs the first and last legs on.
  Oxad::ErrorStatus project(const OxGePoint3d& point, bool limited, OxGePoint3d& foot, double& station,
                            OxGeVector3d& direction) const;
  // The number of points on the side of a station (station >= 0 or not).
  int sideCount(double station) const;
  // The index of the last point whose station is not beyond the given one (the first
  // point before the start, the last past the end).
  Oxad::ErrorStatus pointIndexBefore(double station, int& index) const;
  // Points k to k + 3: eInvalidIndex when they are not all there.
  Oxad::ErrorStatus getPoints(int k, std::array<OxGePoint2d, 4>& points) const;
  // The station and direction at the path's end point nearer to the given plan point.
  Oxad::ErrorStatus stationAtEnd(const OxGePoint3d& endPoint, double& station, OxGeVector3d& direction) const;

protected:
  std::uint32_t dataChangeDescription() const override { return PnLandChange::kAlignmentGeometryChanged; }

private:
  PnLandPath m_path;
};

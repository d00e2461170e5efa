// PnDbSurface.h — the land module's surface class as network parts refer to it.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "land/PnDbLandReference.h"
#include "land/PnLandTin.h"
#include "ox/OxGePoint3d.h"

// A terrain surface: parts and networks name it as their reference surface, show its
// name and ask it for elevations. This stand-in models the terrain as one plane
// z = z0 + gx * x + gy * y or as triangles over vertices, kept in memory only (a drawing
// file keeps the name); a surface without a model answers no elevation.
class PnDbSurface : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbSurface)
public:
  static OxRxObject* create() { return new PnDbSurface; }
  ~PnDbSurface() override;

  // Write access; each replaces the model and reports a data change to the dependents.
  Oxad::ErrorStatus setPlane(double z0, double gradientX, double gradientY);
  Oxad::ErrorStatus setTriangles(std::vector<OxGePoint3d> vertices, const std::vector<PnLandTin::Triangle>& triangles);
  // Read access: false off the terrain, without a model (or read access), `z` untouched.
  bool findElevationAtXY(double x, double y, double& z) const;
  // Appends the surface points along the plan segment between the points (their z not
  // used), in order from `from`: for a plane its two ends, for triangles the ends on the
  // terrain and every crossing with a triangle edge. eInvalidInput without a model.
  Oxad::ErrorStatus sampleElevations(const OxGePoint3d& from, const OxGePoint3d& to,
                                     std::vector<OxGePoint3d>& points) const;

private:
  struct Plane {
    double z0;
    double gx;
    double gy;
  };
  std::optional<Plane> m_plane;
  std::unique_ptr<PnLandTin> m_tin;
};

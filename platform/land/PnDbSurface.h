// PnDbSurface.h — the land module's surface class as network parts refer to it.
#pragma once
#include <optional>

#include "land/PnDbLandReference.h"

// A terrain surface: parts and networks name it as their reference surface, show its
// name and ask it for its elevation at a plan point. This stand-in models the terrain
// as one plane z = z0 + gx * x + gy * y, kept in memory only; a surface without a plane
// answers no elevation.
class PnDbSurface : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbSurface)
public:
  static OxRxObject* create() { return new PnDbSurface; }
  ~PnDbSurface() override = default;

  // Write access; reports a data change to the dependents.
  Oxad::ErrorStatus setPlane(double z0, double gradientX, double gradientY);
  // Read access: false without a plane (or read access), `z` untouched.
  bool findElevationAtXY(double x, double y, double& z) const;

private:
  struct Plane {
    double z0;
    double gx;
    double gy;
  };
  std::optional<Plane> m_plane;
};

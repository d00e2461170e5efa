// PnDbSurface.h — the land module's surface class as network parts refer to it.
#pragma once
#include <memory>
#include <vector>

#include "land/PnDbLandReference.h"
#include "land/PnLandTin.h"
#include "ox/OxGePoint3d.h"

// A terrain surface: parts and networks name it as their reference surface, show its
// name, and ask it for elevations. Its model is an inclined plane or a triangulated
// terrain (kept with the object in memory; a drawing file keeps its name only).
class PnDbSurface : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbSurface)
public:
  static OxRxObject* create() { return new PnDbSurface; }
  ~PnDbSurface() override;

  // The plane z = z0 + gx·(x - x0) + gy·(y - y0) (write access; reports a data change).
  Oxad::ErrorStatus setPlane(const OxGePoint3d& origin, double gradeX, double gradeY);
  // The terrain of the triangles over the vertices (write access; reports a data change).
  Oxad::ErrorStatus setTriangles(std::vector<OxGePoint3d> vertices, const std::vector<PnLandTin::Triangle>& triangles);
  bool hasModel() const { return m_hasPlane || m_tin != nullptr; }

  // The elevation at the plan point (read access): eOk, or eInvalidInput, `z` untouched,
  // off the terrain or without a model.
  Oxad::ErrorStatus getElevationAt(double x, double y, double& z) const;
  // Appends the surface points along the plan segment between the points (their z not
  // used), in order from `from`: for a plane its two ends, for a terrain its ends on the
  // terrain and every crossing with a triangle edge. Read access.
  Oxad::ErrorStatus sampleElevations(const OxGePoint3d& from, const OxGePoint3d& to,
                                     std::vector<OxGePoint3d>& points) const;

private:
  bool m_hasPlane = false;
  OxGePoint3d m_planeOrigin;
  double m_gradeX = 0.0;
  double m_gradeY = 0.0;
  std::unique_ptr<PnLandTin> m_tin;
};

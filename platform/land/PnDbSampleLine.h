// PnDbSampleLine.h — the land module's sample line: the plan line a section view cuts along.
#pragma once
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnLandPath.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// A plan polyline of vertices left and right of its centre point. Offsets are signed plan
// distances along the line from the centre: negative on the left part, positive on the
// right. Kept in memory only (a drawing file keeps the object without its geometry), as
// the other land stand-ins.
class PnDbSampleLine : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbSampleLine)
public:
  static OxRxObject* create() { return new PnDbSampleLine; }
  ~PnDbSampleLine() override = default;

  // W: the vertices left of the centre (nearest first), the centre and the vertices right
  // of it (nearest first). eInvalidInput when the line has no leg of some length.
  Oxad::ErrorStatus setGeometry(const std::vector<OxGePoint2d>& left, const OxGePoint2d& centre,
                                const std::vector<OxGePoint2d>& right);
  // R (empty without read access): the vertices from the left end to the right end, the
  // centre among them; their stations are offsets.
  const PnLandPath& path() const { return m_path; }
  int segmentCount() const { return m_path.hasLeg() ? static_cast<int>(m_path.vertices.size()) - 1 : 0; }
  // The offset of a vertex (0 for one out of range).
  double offsetOfVertex(int index) const;
  // The plan box of the vertices at elevation 0; eInvalidExtents without a leg.
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;

private:
  PnLandPath m_path;

public:
  // --- Projection of a point onto the line. ---------------------------------------------
  // R: the nearest point of the line's legs to the point's plan position (at elevation
  // 0), its offset along the line (the station of that point, negative left of the
  // centre) and the unit plan direction of the leg there, from the left end to the right
  // end; `beyond` (when given) tells whether the point lies before the left end or past
  // the right end. eInvalidInput for a line without a leg (outputs untouched).
  Oxad::ErrorStatus projectPoint(const OxGePoint3d& point, OxGePoint3d& projected, double& offset,
                                 OxGeVector3d& direction, bool* beyond = nullptr) const;
};

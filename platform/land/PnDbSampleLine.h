// PnDbSampleLine.h — the land module's sample line: the plan line a section view cuts along.
#pragma once
#include <vector>

#include "ev/PnDbGeo.h"
#include "land/PnLandPath.h"
#include "ox/OxGePoint2d.h"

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
};

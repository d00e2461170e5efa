// PnDbProfile.h — the land module's profile: elevations along an alignment.
#pragma once
#include <vector>

#include "land/PnDbLandReference.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"

// A profile along an alignment: a polyline of (station, elevation) vertices in ascending
// station order, kept in memory by this stand-in (a ground line, for instance).
class PnDbProfile : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbProfile)
public:
  static OxRxObject* create() { return new PnDbProfile; }
  ~PnDbProfile() override = default;

  // Write access; eInvalidInput for stations that do not ascend.
  Oxad::ErrorStatus setAlignment(const OxDbObjectId& alignmentId);
  Oxad::ErrorStatus setVertices(std::vector<OxGePoint2d> stationElevations);

  OxDbObjectId alignmentId() const { return m_alignmentId; }
  const std::vector<OxGePoint2d>& vertices() const { return m_vertices; }
  // Read access: the elevation at a station, linear between vertices; false outside the
  // profile's stations or without read access, `elevation` untouched.
  bool elevationAt(double station, double& elevation) const;

private:
  OxDbObjectId m_alignmentId;
  std::vector<OxGePoint2d> m_vertices;
};

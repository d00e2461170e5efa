// PnDbProfile.h — the land module's profile: elevations along an alignment.
#pragma once
#include <algorithm>
#include <vector>

#include "ev/EvObjectVersion.h"
#include "land/PnDbLandReference.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint2d.h"

// A profile along an alignment: a polyline of (station, elevation) vertices in ascending
// station order (a ground line, for instance). Its alignment and vertices are filed after
// the land objects' shared record from kFieldsVersion on.
class PnDbProfile : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbProfile)
public:
  static OxRxObject* create() { return new PnDbProfile; }
  ~PnDbProfile() override = default;

  static constexpr std::int16_t kFieldsVersion = 1215;
  static constexpr std::uint16_t kRecordVersion = 1;
  std::int16_t objectVersion() const override { return std::max(kFieldsVersion, evCurrentObjectVersion()); }
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;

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

// PnDbProfile.cpp — runtime class of PnDbProfile, stored in drawings as "PN_LAND_PROFILE".
#include "land/PnDbProfile.h"

#include <algorithm>

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbProfile, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbProfile::create,
                     L"PN_LAND_PROFILE", kPnLandAppName)

Oxad::ErrorStatus PnDbProfile::setAlignment(const OxDbObjectId& alignmentId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_alignmentId = alignmentId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfile::setVertices(std::vector<OxGePoint2d> stationElevations) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const auto notAscending = std::adjacent_find(stationElevations.begin(), stationElevations.end(),
                                               [](const OxGePoint2d& a, const OxGePoint2d& b) { return b.x <= a.x; });
  if (notAscending != stationElevations.end()) return Oxad::eInvalidInput;
  m_vertices = std::move(stationElevations);
  return Oxad::eOk;
}

bool PnDbProfile::elevationAt(double station, double& elevation) const {
  if (assertReadEnabled() != Oxad::eOk || m_vertices.empty()) return false;
  if (station < m_vertices.front().x || station > m_vertices.back().x) return false;
  const auto next = std::lower_bound(m_vertices.begin(), m_vertices.end(), station,
                                     [](const OxGePoint2d& v, double s) { return v.x < s; });
  if (next == m_vertices.begin()) {
    elevation = next->y;
    return true;
  }
  const OxGePoint2d& a = *(next - 1);
  const OxGePoint2d& b = *next;
  elevation = a.y + (b.y - a.y) * (station - a.x) / (b.x - a.x);
  return true;
}

// PnDbProfile.cpp — runtime class of PnDbProfile, stored in drawings as "PN_LAND_PROFILE".
#include "land/PnDbProfile.h"

#include <algorithm>

#include "land/PnLandModuleLoad.h"
#include "land/PnLandRecordFiling.h"
#include "ox/OxRxClass.h"

// Stores a polyline of station and elevation points and interpolates elevations from it. Both
// setVertices and dwgInFields refuse stations that do not strictly ascend, and elevationAt relies
// on that order for its binary search. The two filing methods must keep the same field order: base
// record, record version, alignment, count, vertices.
OX_DEFINE_MEMBERS_EX(PnDbProfile, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbProfile::create,
                     L"PN_LAND_PROFILE", kPnLandAppName)

Oxad::ErrorStatus PnDbProfile::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgOutFields(filer); es != Oxad::eOk) return es;
  // Below kFieldsVersion only the base record is written; dwgInFields stops at the same point,
  // which keeps the two in step.
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  filer->writeUInt16(kRecordVersion);
  filer->writeSoftPointerId(m_alignmentId);
  if (!PnLandRecordFiling::writeCount(filer, m_vertices.size(), L"a profile")) return filer->filerStatus();
  for (const OxGePoint2d& vertex : m_vertices) filer->writePoint2d(vertex);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbProfile::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbLandReference::dwgInFields(filer); es != Oxad::eOk) return es;
  // Cleared before the profile's own fields are read, so an older record or a failure from here on
  // leaves an empty profile and not the previous one.
  m_alignmentId = OxDbObjectId();
  m_vertices.clear();
  if (filer->objectVersion() < kFieldsVersion) return filer->filerStatus();
  if (!PnLandRecordFiling::readRecordVersion(filer, kRecordVersion, L"a profile")) return filer->filerStatus();
  OxDbSoftPointerId alignmentId;
  filer->readSoftPointerId(&alignmentId);
  std::uint32_t count = 0;
  filer->readUInt32(&count);
  // A count that fails this check is refused before any vertex is read.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kPoint2d))) return filer->filerStatus();
  std::vector<OxGePoint2d> vertices;
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    OxGePoint2d vertex;
    filer->readPoint2d(&vertex);
    vertices.push_back(vertex);
  }
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  if (!PnLandRecordFiling::finite(filer, vertices, L"a profile")) return filer->filerStatus();
  // The stations ascend, as setVertices keeps them.
  if (std::adjacent_find(vertices.begin(), vertices.end(),
                         [](const OxGePoint2d& a, const OxGePoint2d& b) { return b.x <= a.x; }) != vertices.end()) {
    filer->setError(Oxad::eFilerError, L"a profile whose stations do not ascend");
    return filer->filerStatus();
  }
  // The members take the new values only once the whole record has passed its checks.
  m_alignmentId = alignmentId;
  m_vertices = std::move(vertices);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfile::setAlignment(const OxDbObjectId& alignmentId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_alignmentId = alignmentId;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfile::setVertices(std::vector<OxGePoint2d> stationElevations) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Equal stations count as not ascending too: 0, 50, 50 is refused, since one station would have
  // two elevations.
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
  // Within the range checked above, this is reached only when the station equals the first
  // vertex's, which has no vertex before it to interpolate from.
  if (next == m_vertices.begin()) {
    elevation = next->y;
    return true;
  }
  const OxGePoint2d& a = *(next - 1);
  const OxGePoint2d& b = *next;
  // With vertices (0, 10) and (100, 20), station 25 gives 10 + 10 * 25 / 100 = 12.5, and station
  // 100 gives the last elevation, 20.
  elevation = a.y + (b.y - a.y) * (station - a.x) / (b.x - a.x);
  return true;
}

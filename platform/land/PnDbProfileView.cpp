// PnDbProfileView.cpp — runtime class of PnDbProfileView, stored in drawings as "PN_LAND_PROFILE_VIEW".
#include "land/PnDbProfileView.h"

#include <algorithm>

#include "land/PnDbLandReference.h"
#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

// Maps stations and elevations to drawing points and back through one graph, within ranges that
// setGraph derives from it. Both conversions share insideRanges, so they agree on what lies
// outside. The parts shown are registered as persistent reactors, and reportChange and subErase
// send them their notices. A second list, the view-part record, only remembers what the view was
// told: entries, attached lists and a change count.
OX_DEFINE_MEMBERS_EX(PnDbProfileView, PnDbGeo, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbProfileView::create,
                     L"PN_LAND_PROFILE_VIEW", kPnLandAppName)

Oxad::ErrorStatus PnDbProfileView::setAlignment(const OxDbObjectId& alignmentId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_alignmentId = alignmentId;
  return Oxad::eOk;
}

// A length or height of zero or less opens that range and puts its end at its start: start station
// 100 with length 50 ends at 150, while with length 0 the end is stored as 100 but sets no limit.
// Each call replaces both ranges, so earlier limits are lost unless passed again.
Oxad::ErrorStatus PnDbProfileView::setGraph(const PnLandStationElevationGraph& graph, double length, double height) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_graph = graph;
  m_openStations = length <= 0.0;
  m_openElevations = height <= 0.0;
  m_endStation = graph.startStation + std::max(length, 0.0);
  m_topElevation = graph.datumElevation + std::max(height, 0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::setElevation(double z) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_elevation = z;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::setGraphItems(std::vector<PnLandGraphItem> items) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_items = std::move(items);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::setRejectOutside(bool reject) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_rejectOutside = reject;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::setStyleOverride(const OxDbObjectId& networkPartId,
                                                    const PnLandPartStyleOverride& record) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_overrides[networkPartId] = record;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::addPartId(const OxDbObjectId& profilePartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_parts.add(profilePartId);
  // The check keeps a part that is added again from being registered twice.
  if (!hasPersistentReactor(profilePartId)) addPersistentReactor(profilePartId);
  return Oxad::eOk;
}

// Drops the part from the list and its registration together, so that it no longer gets the view's
// notices; the view-part record is left as it is.
Oxad::ErrorStatus PnDbProfileView::removePartId(const OxDbObjectId& profilePartId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_parts.remove(profilePartId);
  removePersistentReactor(profilePartId);
  return Oxad::eOk;
}

// Limits are inclusive at both ends, and an open range accepts any value.
bool PnDbProfileView::insideRanges(double station, double elevation) const {
  const bool stationInside = m_openStations || (station >= m_graph.startStation && station <= m_endStation);
  const bool elevationInside =
      m_openElevations || (elevation >= m_graph.datumElevation && elevation <= m_topElevation);
  return stationInside && elevationInside;
}

Oxad::ErrorStatus PnDbProfileView::stationElevationToPoint(double station, double elevation, OxGePoint2d& point,
                                                           bool* inside) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  const bool in = insideRanges(station, elevation);
  // Written before the refusal, so a caller learns that the position was outside even when the
  // conversion fails; the point is then left untouched.
  if (inside != nullptr) *inside = in;
  if (!in && m_rejectOutside) return Oxad::eInvalidInput;
  // With origin (10, 20), start station 100, datum 50, scale 2 and exaggeration 10, station 110 at
  // elevation 53 lands at (30, 80), or at (-10, 80) when mirrored.
  point = m_graph.toDrawingPoint(station, elevation);
  return Oxad::eOk;
}

// An open station range is returned with both ends equal to the start, not as an error.
Oxad::ErrorStatus PnDbProfileView::getStationRange(double& start, double& end) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  start = m_graph.startStation;
  end = m_endStation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::getElevationRange(double& low, double& high) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  low = m_graph.datumElevation;
  high = m_topElevation;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::getViewExtents(OxGeExtents3d& extents) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // The negated comparisons also refuse NaN ends, which a plain <= would let through.
  if (m_openStations || m_openElevations || !(m_endStation > m_graph.startStation) ||
      !(m_topElevation > m_graph.datumElevation))
    return Oxad::eInvalidExtents;
  const OxGePoint2d low = m_graph.toDrawingPoint(m_graph.startStation, m_graph.datumElevation);
  const OxGePoint2d high = m_graph.toDrawingPoint(m_endStation, m_topElevation);
  extents = OxGeExtents3d(OxGePoint3d(low.x, low.y, m_elevation), OxGePoint3d(high.x, high.y, m_elevation));
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::pointToStationElevation(const OxGePoint2d& point, double& station,
                                                           double& elevation, bool& inside) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // Held in locals so that a failed conversion leaves the caller's station and elevation as they
  // were; inside is still set when the ranges cause the refusal.
  double s = 0.0;
  double e = 0.0;
  if (!m_graph.toStationElevation(point, s, e)) return Oxad::eInvalidInput;
  inside = insideRanges(s, e);
  if (!inside && m_rejectOutside) return Oxad::eInvalidInput;
  station = s;
  elevation = e;
  return Oxad::eOk;
}

bool PnDbProfileView::getStyleOverride(const OxDbObjectId& networkPartId, PnLandPartStyleOverride& record) const {
  if (assertReadEnabled() != Oxad::eOk) return false;
  const auto found = m_overrides.find(networkPartId);
  if (found == m_overrides.end()) return false;
  record = found->second;
  return true;
}

Oxad::ErrorStatus PnDbProfileView::getPartIds(std::vector<OxDbObjectId>& ids) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  ids = m_parts.ids();
  return Oxad::eOk;
}

// --- The view's style and its band set. ------------------------------------------------------

OxDbObjectId PnDbProfileView::styleId() const {
  return assertReadEnabled() == Oxad::eOk ? m_styleId : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbProfileView::setStyleId(const OxDbObjectId& styleId) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_styleId = styleId;
  return Oxad::eOk;
}

std::vector<PnDbProfileBandStyleSetData> PnDbProfileView::bandEntries() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  return m_bandEntries;
}

Oxad::ErrorStatus PnDbProfileView::addBandEntry(const PnDbProfileBandStyleSetData& entry) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The order of adding is the order of the bands, and the same entry may be added twice.
  m_bandEntries.push_back(entry);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::reportChange() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Description 0 sets none of the PnLandChange bits, so a dependent has only the change kind to
  // go by.
  notifyDependents(PnLandChange::kChanged, 0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbProfileView::subErase(bool erasing) {
  if (const Oxad::ErrorStatus es = PnDbGeo::subErase(erasing); es != Oxad::eOk) return es;
  // Sent only after the base class has accepted the erase; undoing an erase sends nothing.
  if (erasing) notifyDependents(PnLandChange::kErased, 0);
  return Oxad::eOk;
}

// Needs write access because a missing entry is added; findPartEntry looks without adding.
PnLandViewPartEntry* PnDbProfileView::obtainPartEntry(const OxDbObjectId& profilePartId) {
  if (assertWriteEnabled() != Oxad::eOk) return nullptr;
  return &m_viewPartRecord.obtainEntry(profilePartId);
}

const PnLandViewPartEntry* PnDbProfileView::findPartEntry(const OxDbObjectId& profilePartId) const {
  if (assertReadEnabled() != Oxad::eOk) return nullptr;
  return m_viewPartRecord.findEntry(profilePartId);
}

Oxad::ErrorStatus PnDbProfileView::attachNetworkParts(const std::vector<OxDbObjectId>& profilePartIds) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Two lists are fed here: the record takes the ids as handed over, and addPartId makes each part
  // shown and registered for notices. An entry from obtainPartEntry alone does neither.
  m_viewPartRecord.attach(profilePartIds);
  for (const OxDbObjectId& id : profilePartIds) addPartId(id);
  return Oxad::eOk;
}

// Only records the change; it is reportChange that sends a notice to the dependents.
Oxad::ErrorStatus PnDbProfileView::notifyChanged() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_viewPartRecord.recordChange();
  return Oxad::eOk;
}

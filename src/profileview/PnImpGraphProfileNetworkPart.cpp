// PnImpGraphProfileNetworkPart.cpp — filing, placements, markers and view geometry of a profile-view part.
#include "profileview/PnImpGraphProfileNetworkPart.h"

#include <algorithm>
#include <cmath>

#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandOutlineRays.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbObject.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "profileview/PnProfilePartDrawing.h"
#include "structure/PnDbStructure.h"

// Keeps a profile-view part's link to its network part and answers where that part lies in a given
// view. Filing stores the link, reads the label tables of older records, and carries the
// placements only through in-memory copies. Drawing results are held per view: placements with
// their outlines, and markers that lead back to a view id. The geometry queries open the network
// part and the view for read on each call, turn stations and elevations into drawing points, and
// hold nothing open afterwards. The pipe queries all build on one routine for the two end points,
// whose order can differ from the pipe's own.
PN_DEFINE_IMP_CLASS(PnImpGraphProfileNetworkPart, PnImpGraphProfileNetworkPartBase)

namespace {

// The smallest entries of the legacy block: a view id and its entry count, and one entry
// of each table (direction and parameter, or position, then the record).
std::size_t minViewBytes() {
  return oxdbMinItemBytes(OxDbItem::kSoftPointerId) + oxdbMinItemBytes(OxDbItem::kUInt32);
}
// The sum mirrors what the structure reader takes for one entry: a vector, a double, then the
// record. It has to change together with that reader, since the count check relies on it.
std::size_t minStructureEntryBytes() {
  return oxdbMinItemBytes(OxDbItem::kVector3d) + oxdbMinItemBytes(OxDbItem::kDouble) +
         PnLandLegacyItem::minRecordBytes();
}
std::size_t minPipeEntryBytes() { return oxdbMinItemBytes(OxDbItem::kDouble) + PnLandLegacyItem::minRecordBytes(); }

// Reads `count` views of one legacy table; `readEntry` reads one entry into the view's
// sequence. A view without entries gets none; a repeated view keeps its first sequence.
// Stops at the first filer error.
template <class Entry, class ReadEntry>
Oxad::ErrorStatus readLegacyTable(OxDbDwgFiler* filer, std::map<OxDbObjectId, std::vector<Entry>>& table,
                                  std::size_t minEntryBytes, const ReadEntry& readEntry) {
  std::uint32_t views = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&views); es != Oxad::eOk) return es;
  // The count comes from the file, so it is checked against the smallest possible size of that
  // many views before the loop trusts it.
  if (!oxdbCheckCount(filer, views, minViewBytes())) return Oxad::eInvalidInput;
  for (std::uint32_t v = 0; v < views; ++v) {
    OxDbSoftPointerId viewId;
    std::uint32_t entries = 0;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&viewId); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&entries); es != Oxad::eOk) return es;
    // Checked before the reserve below, so that a damaged count is refused instead of turning into
    // a huge allocation.
    if (!oxdbCheckCount(filer, entries, minEntryBytes)) return Oxad::eInvalidInput;
    std::vector<Entry> sequence;
    sequence.reserve(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
      Entry entry;
      // An error here drops the whole sequence of the current view, while the views finished
      // before it stay in the table.
      if (const Oxad::ErrorStatus es = readEntry(entry); es != Oxad::eOk) return es;
      sequence.push_back(std::move(entry));
    }
    // The entries of an empty or repeated view still had to be read above, because the next view
    // id follows them in the stream.
    if (!sequence.empty()) table.emplace(viewId, std::move(sequence));
  }
  return Oxad::eOk;
}

// The object of an id opened for read with the module's typed open (eWrongObjectType for
// another class), closed at the end of the scope.
template <class T>
struct Opened : PnOpenedObject<T> {
  explicit Opened(const OxDbObjectId& id) : PnOpenedObject<T>(id, OxDb::kForRead, typename PnOpenedObject<T>::Typed{}) {}
};

// Drops z, so distances and rays for label positions are measured in the drawing plane only.
OxGePoint2d planOf(const OxGePoint3d& point) { return OxGePoint2d(point.x, point.y); }

}  // namespace

PnImpGraphProfileNetworkPart::~PnImpGraphProfileNetworkPart() {
  clearPlacements();
  m_markerViews.clear();
  clearLegacyLabels();
}

// The entries own their records through unique pointers, so clearing the two tables also frees the
// records.
void PnImpGraphProfileNetworkPart::clearLegacyLabels() {
  m_legacyPipeLabels.clear();
  m_legacyStructureLabels.clear();
}

// --- Filing ----------------------------------------------------------------------------

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  // The base fields come first and the link second; vexInFields reads in the same order, so a
  // change here needs the matching change there.
  if (const Oxad::ErrorStatus es = PnImpGraphProfileNetworkPartBase::vexOutFields(filer, version); es != Oxad::eOk)
    return es;
  filer->writeHardPointerId(OxDbHardPointerId(m_networkPartId));
  // Placements follow the drawing of the structure: only in-memory copies carry them.
  if (filer->filerType() == OxDb::kCopyFiler) return writeViewPartPlacements(filer, m_placements);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpGraphProfileNetworkPartBase::vexInFields(filer, version); es != Oxad::eOk)
    return es;
  OxDbHardPointerId networkPartId;
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&networkPartId); es != Oxad::eOk) return es;
  m_networkPartId = networkPartId;
  // The label block sits between the link and the placements, so it must be consumed here before
  // the placements of a copy can be read.
  if (version < kLegacyLabelsDroppedVersion) {
    // Emptied first because readLegacyTable keeps an existing sequence for a view: without this,
    // labels from an earlier read would win over the new ones.
    clearLegacyLabels();
    // A damaged block keeps what was read before the fault; the part itself stays usable.
    readLegacyLabelBlock(filer, version);
    // Runs whatever the block's status was, so a part with a damaged block is registered too.
    registerForMigration(version);
  }
  if (filer->filerType() == OxDb::kCopyFiler) return readViewPartPlacements(filer, m_placements);
  return filer->filerStatus();
}

// Reads the structure table, then the pipe table. They follow each other without a separator, so a
// failure in the first leaves the second unread.
Oxad::ErrorStatus PnImpGraphProfileNetworkPart::readLegacyLabelBlock(OxDbDwgFiler* filer, std::int16_t version) {
  const Oxad::ErrorStatus structures = readLegacyTable(
      filer, m_legacyStructureLabels, minStructureEntryBytes(), [&](LegacyStructureLabel& entry) {
        if (const Oxad::ErrorStatus es = filer->readVector3d(&entry.direction); es != Oxad::eOk) return es;
        if (const Oxad::ErrorStatus es = filer->readDouble(&entry.parameter); es != Oxad::eOk) return es;
        entry.record = std::make_unique<PnLandLegacyItem>();
        return entry.record->dwgInFields(filer, version);
      });
  if (structures != Oxad::eOk) return structures;
  return readLegacyTable(filer, m_legacyPipeLabels, minPipeEntryBytes(), [&](LegacyPipeLabel& entry) {
    // Old files mark a label without a position with NaN: read as it is, then the middle.
    if (const Oxad::ErrorStatus es = filer->readAnyDouble(&entry.position); es != Oxad::eOk) return es;
    if (std::isnan(entry.position)) entry.position = 0.5;
    // NaN has already become 0.5, so only plus or minus infinity can still fail here.
    if (!std::isfinite(entry.position)) {
      filer->setError(Oxad::eFilerError, L"a legacy label position that is infinite");
      return filer->filerStatus();
    }
    entry.record = std::make_unique<PnLandLegacyItem>();
    return entry.record->dwgInFields(filer, version);
  });
}

// Adds the owner's object id and the record's version to the drawing's record. An object that has
// no owner or database yet, or a session without the services, is passed over silently, and
// reading goes on.
void PnImpGraphProfileNetworkPart::registerForMigration(std::int16_t version) const {
  PnNetworkServices* services = getNetworkServices();
  const OxDbObject* owner = ownerObject();
  OxDbDatabase* db = owner ? owner->database() : nullptr;
  if (services == nullptr || db == nullptr) return;
  if (EvDrawingRecord* record = services->getDrawingRecord(db)) record->add(owner->objectId(), version);
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // Refused before the base class is called, so nothing of the part is written to an exchange
  // file.
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return zexOutMarker(PnImpGraphProfileNetworkPartBase::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"profile-view parts are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  return zexInMarker(PnImpGraphProfileNetworkPartBase::zexInFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::copyFrom(const PnImpObj* other) {
  const Oxad::ErrorStatus es = PnImpGraphProfileNetworkPartBase::copyFrom(other);
  const PnImpGraphProfileNetworkPart* part = cast(other);
  // The cast gives null for an object of another class; then only the base part has been copied.
  // The self check keeps the placements from being copied onto themselves. Markers and legacy
  // labels are not taken over.
  if (part == nullptr || part == this) return es;
  m_networkPartId = part->m_networkPartId;
  copyViewPartPlacements(part->m_placements, m_placements);
  return es;
}

// --- Placements and markers ------------------------------------------------------------

void PnImpGraphProfileNetworkPart::setPlacement(const OxDbObjectId& viewId, const OxGePoint3d& point,
                                                std::unique_ptr<EvPlanOutline> outline) {
  // Takes ownership of the outline and replaces the view's earlier placement, freeing its outline.
  // A null outline is allowed; getStructureLabelPosition then reports the point alone.
  m_placements[viewId] = Placement{point, std::move(outline)};
}

bool PnImpGraphProfileNetworkPart::getPlacement(const OxDbObjectId& viewId, OxGePoint3d& point,
                                                std::unique_ptr<EvPlanOutline>& outline) const {
  return findViewPartPlacement(m_placements, viewId, point, outline);
}

// Each call hands out a new number, even for a view registered before, and both numbers then lead
// to that view. After resetMarkers the first one is 4, the next 5.
std::uint32_t PnImpGraphProfileNetworkPart::registerMarkerView(const OxDbObjectId& viewId) {
  ++m_lastMarker;
  m_markerViews[m_lastMarker] = viewId;
  return m_lastMarker;
}

bool PnImpGraphProfileNetworkPart::getViewForMarker(std::uint64_t marker, OxDbObjectId& viewId) const {
  const auto found = m_markerViews.find(marker);
  if (found == m_markerViews.end()) return false;
  viewId = found->second;
  return true;
}

// Numbers start over, so a marker kept from before the reset may be unknown or may name a
// different view afterwards.
void PnImpGraphProfileNetworkPart::resetMarkers() {
  m_markerViews.clear();
  m_lastMarker = 3;
}

// --- View geometry ---------------------------------------------------------------------

bool PnImpGraphProfileNetworkPart::isPipe() const { return static_cast<bool>(Opened<PnDbPipe>(m_networkPartId)); }

// The link is opened on each call and the class decides. A part whose object cannot be opened is
// neither a structure nor a pipe, so false here does not imply isPipe.
bool PnImpGraphProfileNetworkPart::isStructure() const {
  return static_cast<bool>(Opened<PnDbStructure>(m_networkPartId));
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getPipeEndPointsInView(const OxDbObjectId& viewId, PipeEnds& ends,
                                                                       const double* splitParameter) const {
  // Set before the first early return, so a failed call does not leave an old flag behind.
  ends.swapped = false;
  const Opened<PnDbProfileView> view(viewId);
  if (!view) return Oxad::eInvalidInput;
  const Opened<PnDbPipe> pipe(m_networkPartId);
  if (!pipe) return pipe.status();
  OxGePoint3d start;
  OxGePoint3d end;
  pipe->getStartPoint(start);
  pipe->getEndPoint(end);
  OxGePoint3d startFoot;
  OxGePoint3d endFoot;
  double startStation = 0.0;
  double endStation = 0.0;
  double startOffset = 0.0;
  double endOffset = 0.0;
  // The stations are measured along the view's alignment. Only they and the end elevations are
  // used below; the feet and offsets are merely required by the call.
  if (const Oxad::ErrorStatus es = pipe->getStationOffsets(view->alignmentId(), startFoot, endFoot, startStation,
                                                           endStation, startOffset, endOffset);
      es != Oxad::eOk)
    return es;
  OxGePoint2d first;
  OxGePoint2d second;
  // Without a parameter, a split view takes the same path as an unsplit one and converts each end
  // on its own.
  if (splitParameter != nullptr && view->isSplit()) {
    // Both ends go through the one item holding the station asked for.
    const double station = startStation + (endStation - startStation) * *splitParameter;
    const auto& items = view->graphItems();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const PnLandGraphItem& candidate) { return candidate.holdsStation(station); });
    if (item == items.end()) return Oxad::eInvalidInput;
    // The same item maps both ends, even one whose station it does not hold, so that a single
    // linear mapping applies along the line.
    first = item->graph.toDrawingPoint(startStation, start.z);
    second = item->graph.toDrawingPoint(endStation, end.z);
  } else {
    if (const Oxad::ErrorStatus es = view->stationElevationToPoint(startStation, start.z, first); es != Oxad::eOk)
      return es;
    if (const Oxad::ErrorStatus es = view->stationElevationToPoint(endStation, end.z, second); es != Oxad::eOk)
      return es;
  }
  // Elevation is already expressed in the drawing's y, so both ends take the view's own z.
  const double z = view->location().z;
  ends.first = OxGePoint3d(first.x, first.y, z);
  ends.second = OxGePoint3d(second.x, second.y, z);
  // The end with the smaller station goes first. A pipe from station 250 to 120 returns its end
  // point as first, with swapped set; equal stations are not swapped.
  if (endStation < startStation) {
    std::swap(ends.first, ends.second);
    ends.swapped = true;
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getPointOnPipeInView(const OxDbObjectId& viewId, double parameter,
                                                                     std::uint32_t code, OxGePoint3d& point,
                                                                     OxGeVector3d& direction,
                                                                     OxGeVector3d& offset) const {
  int kind = 1;
  PnDbPipe::getAnchorKind(code, kind);
  PipeEnds ends;
  // Passing the parameter makes a split view use the item that holds this very point.
  if (const Oxad::ErrorStatus es = getPipeEndPointsInView(viewId, ends, &parameter); es != Oxad::eOk) return es;
  // Points toward growing stations, so for a swapped pipe it runs against the pipe's own
  // start-to-end sense.
  direction = (ends.second - ends.first).normal();
  // The parameter measures from the pipe's start, whichever end the view draws first.
  const OxGePoint3d& from = ends.swapped ? ends.second : ends.first;
  const OxGePoint3d& to = ends.swapped ? ends.first : ends.second;
  // With the pipe's start at (80, 10) and its end at (40, 20), parameter 0.25 gives (70, 12.5).
  // The parameter is not clamped.
  point = OxGePoint3d(from.x + (to.x - from.x) * parameter, from.y + (to.y - from.y) * parameter, ends.first.z);
  offset = OxGeVector3d(0.0, 0.0, 0.0);
  // Kind 1 is the point on the line itself, with a zero offset. From here on, a failed lookup also
  // answers eOk with that point, so a caller cannot tell the two apart by status.
  if (kind == 1) return Oxad::eOk;
  const Opened<PnDbPipe> pipe(m_networkPartId);
  const Opened<PnDbProfileView> view(viewId);
  if (!pipe || !view) return Oxad::eOk;
  double height = 0.0;
  if (pipe->getSectionElevationOffset(kind, OxGeVector3d(1.0, 0.0, 0.0), height) != Oxad::eOk) return Oxad::eOk;
  const double exaggeration = PnProfilePartDrawing::viewStyleExaggeration(*view.get());
  if (!direction.isZeroLength()) {
    // Heights are stretched like the view: 0.5 with an exaggeration of 10 moves the point up by 5.
    // The returned offset is already included in the point.
    offset = OxGeVector3d(0.0, height * exaggeration, 0.0);
    point += offset;
  }
  return Oxad::eOk;
}

bool PnImpGraphProfileNetworkPart::getClosestPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given,
                                                               OxGePoint3d& point) const {
  PipeEnds ends;
  if (getPipeEndPointsInView(viewId, ends) != Oxad::eOk) return false;
  const OxGeVector3d along = ends.second - ends.first;
  const double lengthSquared = along.lengthSqrd();
  // Projects the given point onto the line; a pipe whose ends coincide gives 0 and so its first
  // point. The swap needs no care, since only a point is returned.
  double t = lengthSquared > 0.0 ? (given - ends.first).dotProduct(along) / lengthSquared : 0.0;
  // For ends (0, 0) and (10, 0), the point (13, 4) projects to 1.3, which is held at 1 and gives
  // (10, 0).
  t = std::clamp(t, 0.0, 1.0);
  point = ends.first + along * t;
  return true;
}

bool PnImpGraphProfileNetworkPart::isPointOnPipeInView(const OxDbObjectId& viewId, const OxGePoint3d& given,
                                                       double& parameter) const {
  PipeEnds ends;
  if (getPipeEndPointsInView(viewId, ends) != Oxad::eOk) return false;
  // Undoes the swap, so the parameter counts from the pipe's start, as getPointOnPipeInView
  // expects it.
  const OxGePoint3d& from = ends.swapped ? ends.second : ends.first;
  const OxGePoint3d& to = ends.swapped ? ends.first : ends.second;
  const OxGeVector3d along = to - from;
  const double lengthSquared = along.lengthSqrd();
  if (lengthSquared == 0.0) return false;
  const double t = (given - from).dotProduct(along) / lengthSquared;
  const double tolerance = OxGeContext::gTol.equalPoint();
  // Here the tolerance applies to the fraction of the length; the next test applies it as a
  // distance in drawing units.
  if (t < -tolerance || t > 1.0 + tolerance) return false;
  // The distance includes z, so the given point must also lie at the view's z within the
  // tolerance.
  if (given.distanceTo(from + along * t) > tolerance) return false;
  // A hit slightly beyond an end, such as a tiny negative fraction, is reported as exactly 0 or 1.
  // The parameter is written only when the answer is true.
  parameter = std::clamp(t, 0.0, 1.0);
  return true;
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getStructureStationOffset(const OxDbObjectId& viewId, double& station,
                                                                          double& offset) const {
  const Opened<PnDbStructure> structure(m_networkPartId);
  const Opened<PnDbProfileView> view(viewId);
  if (!structure || !view) return Oxad::eInvalidInput;
  OxDbObjectId alignmentId = view->alignmentId();
  // Without an alignment there is nothing to measure a station along, so the view is refused.
  if (alignmentId.isNull()) return Oxad::eInvalidInput;
  return structure->getStationOffset(station, offset, alignmentId) ? Oxad::eOk : Oxad::eInvalidInput;
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::structurePointInView(const OxDbObjectId& viewId, bool sump,
                                                                     OxGePoint3d& point) const {
  double station = 0.0;
  double offset = 0.0;
  if (const Oxad::ErrorStatus es = getStructureStationOffset(viewId, station, offset); es != Oxad::eOk) return es;
  const Opened<PnDbStructure> structure(m_networkPartId);
  const Opened<PnDbProfileView> view(viewId);
  if (!structure || !view) return Oxad::eInvalidInput;
  const double elevation = sump ? structure->getSumpElevation() : structure->getLocation().z;
  OxGePoint2d inView;
  bool inside = false;
  const Oxad::ErrorStatus es = view->stationElevationToPoint(station, elevation, inView, &inside);
  // A successful conversion is not enough: a point outside the view is refused too, and the
  // caller's point stays untouched.
  if (es != Oxad::eOk || !inside) return Oxad::eInvalidInput;
  point.x = inView.x;
  point.y = inView.y;
  return es;
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getStructureInsertionPointInView(const OxDbObjectId& viewId,
                                                                                 OxGePoint3d& point) const {
  return structurePointInView(viewId, false, point);
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getStructureSumpPointInView(const OxDbObjectId& viewId,
                                                                            OxGePoint3d& point) const {
  return structurePointInView(viewId, true, point);
}

Oxad::ErrorStatus PnImpGraphProfileNetworkPart::getStructureLabelPosition(const OxDbObjectId& viewId,
                                                                          const OxGePoint2d& given,
                                                                          LabelPosition& position) const {
  position.distance = 0.0;
  position.reach = 0.0;
  // Only a view with a stored placement can answer; the network part itself is not opened here.
  const auto found = m_placements.find(viewId);
  if (found == m_placements.end()) return Oxad::eInvalidInput;
  const Placement& placement = found->second;
  position.placementPoint = placement.point;
  position.inside = false;
  if (placement.outline != nullptr) {
    const OxGePoint2d origin = planOf(placement.point);
    const double distance = origin.distanceTo(given);
    position.distance = distance;
    // On the placement point itself there is no direction for a ray, so it counts as inside with a
    // reach of 0.
    if (distance == 0.0) {
      position.inside = true;
      return Oxad::eOk;
    }
    const OxGeVector2d along = given - origin;
    position.direction = OxGeVector3d(along.x, along.y, 0.0);
    std::vector<OxGePoint2d> crossings;
    pnLandIntersectRayWithOutline(origin, along, *placement.outline, crossings);
    // The farthest crossing counts. With crossings at 2 and 5, a point at distance 3 is inside
    // with reach 5, while one at exactly 5 is not. No crossing leaves the reach at 0, so the point
    // is outside.
    for (const OxGePoint2d& crossing : crossings) position.reach = std::max(position.reach, origin.distanceTo(crossing));
    position.inside = position.reach > distance;
  }
  // Only the direction becomes a unit vector, (3, 4) turning into (0.6, 0.8); distance and reach
  // keep their drawing lengths.
  position.direction.normalize();
  return Oxad::eOk;
}

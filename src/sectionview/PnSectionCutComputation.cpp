// PnSectionCutComputation.cpp — which parts a sample line's section cuts and where: the cut records, point access, positions across the section.
#include "sectionview/PnSectionCutComputation.h"

#include <algorithm>
#include <vector>

#include "land/PnDbSampleLine.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbBody.h"
#include "ox/OxGeBoundedPlane.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"
#include "sectionview/PnSectionPartCandidates.h"
#include "structure/PnDbStructure.h"

namespace {

// The vertical extent of the plane tested over each segment.
constexpr double kPlaneLow = -100000.0;
// A box whose diagonal lies wholly outside this range of elevations gives no hit, since the plane
// tested is bounded by both limits.
constexpr double kPlaneHigh = 100000.0;

// Where the box's diagonal meets the vertical plane over a segment of the tagged
// polyline, with the segment found and the polyline (for positions along the sides).
struct PolylineHit {
  // The vertices and tags run in parallel, so tags[i] belongs to the vertex where segment i
  // starts.
  std::vector<OxGePoint3d> vertices;
  std::vector<int> tags;
  // Index of the segment's first vertex. It has meaning only after a hit, because a miss leaves it
  // at 0.
  std::size_t segment = 0;
};

// The box is represented by the one line from its minimum to its maximum corner, and the segments
// are tried in polyline order. The first one met wins, so a part met by two legs is reported on
// the earlier leg only.
bool intersectBoxWithSampleLine(const PnDbSampleLine& sampleLine, const OxGeExtents3d& box,
                                PnSectionSampleLineHit& hit, PolylineHit& found) {
  // Fewer than two vertices make no segment. This return comes before anything is written to the
  // hit.
  if (sampleLine.getPolyline(found.vertices, found.tags) != Oxad::eOk || found.vertices.size() < 2) return false;
  const OxGeLineSeg3d diagonal(box.minPoint(), box.maxPoint());
  for (std::size_t i = 0; i + 1 < found.vertices.size(); ++i) {
    const OxGePoint3d& start = found.vertices[i];
    const OxGePoint3d& end = found.vertices[i + 1];
    hit.segmentStart = start;
    hit.segmentEnd = end;
    // Q0 the higher end (the start for a level segment), Q1 the other.
    const bool startFirst = start.y >= end.y;
    // Ordering the ends by y gives the plane the same corners whichever way a sloping segment is
    // walked. From (0,0) to (10,5) the end is higher, so Q0 is (10,5) and Q1 is (0,0); the
    // reversed segment gives the same pair.
    const OxGePoint3d& q0 = startFirst ? start : end;
    const OxGePoint3d& q1 = startFirst ? end : start;
    // Three corners of an upright rectangle: from the origin one side runs along the segment to
    // Q0, the other straight up to the high limit. The bounds keep a hit within the segment's own
    // length.
    const OxGePoint3d u(q0.x, q0.y, kPlaneLow), origin(q1.x, q1.y, kPlaneLow), v(q1.x, q1.y, kPlaneHigh);
    hit.plane.set(u, origin, v);
    const OxGeBoundedPlane bounded(u, origin, v);
    // Two vertices with the same x and y put u on the origin, which spans no plane. Such a segment
    // is passed over and the next one is tried.
    if (!bounded.isValid()) continue;
    OxGePoint3d point;
    if (bounded.intersectWith(diagonal, point, OxGeContext::gTol)) {
      hit.hitPoint = point;
      // The tag at the segment's start decides the side, and every tag other than kLeftTag counts
      // as right. A segment that leaves the centre outwards is therefore a right one.
      hit.rightSide = found.tags[i] != PnDbSampleLine::kLeftTag ? 1U : 0U;
      found.segment = i;
      return true;
    }
  }
  return false;
}

// The block reference is a local object used only to get the extents of the turned and placed
// block. A structure without a body block has no box, and the callers then treat it as not met by
// the line.
bool structureBox(const PnDbStructure& structure, OxGeExtents3d& box) {
  const OxDbObjectId blockId = structure.getPartBodyBlockId();
  if (blockId.isNull()) return false;
  OxDbBlockReference reference(structure.getLocation(), blockId);
  reference.setRotation(structure.getRotation());
  return reference.getGeomExtents(box) == Oxad::eOk;
}

bool pipeBox(const PnDbPipe& pipe, OxGeExtents3d& box) { return pipe.getGeomExtents(box) == Oxad::eOk; }

// When the structure has no box, the second test is not run, and both hit and found stay as the
// caller passed them.
bool intersectStructure(const PnDbSampleLine& sampleLine, const PnDbStructure& structure, PnSectionSampleLineHit& hit,
                        PolylineHit& found) {
  OxGeExtents3d box;
  return structureBox(structure, box) && intersectBoxWithSampleLine(sampleLine, box, hit, found);
}

bool intersectPipe(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe, PnSectionSampleLineHit& hit,
                   PolylineHit& found) {
  OxGeExtents3d box;
  return pipeBox(pipe, box) && intersectBoxWithSampleLine(sampleLine, box, hit, found);
}

// Elevations are left out on purpose: the hit's z comes from the box diagonal and has no relation
// to the z of the polyline's vertices.
double planDistance(const OxGePoint3d& a, const OxGePoint3d& b) {
  return OxGePoint2d(a.x, a.y).distanceTo(OxGePoint2d(b.x, b.y));
}

// The signed offset of the hit from the side's width: on the left the plan distance from
// the outer end along the side, less the left width; on the right the right width less
// the distance to the outer end. Measured along the side's legs, so that a hit on an inner
// leg of a side with several vertices lies where it is.
double hitOffset(const PnDbSampleLine& sampleLine, const PnSectionSampleLineHit& hit, const PolylineHit& found) {
  // The hit and the segment index must come from the same successful intersection, because the
  // partial leg is taken from the one and the whole legs from the other.
  const std::vector<OxGePoint3d>& v = found.vertices;
  if (hit.rightSide == 0) {
    // With a left width of 20, a hit 3 along the second leg after a first leg of 8 gives 8 + 3 -
    // 20 = -9, so left offsets are negative up to the centre.
    double fromEnd = planDistance(hit.segmentStart, hit.hitPoint);
    for (std::size_t i = 0; i < found.segment; ++i) fromEnd += planDistance(v[i], v[i + 1]);
    return fromEnd - sampleLine.width(PnDbSampleLine::kLeft);
  }
  // With a right width of 20, a hit 6 before its segment's end and one further leg of 4 gives 20 -
  // 10 = 10. Offsets on this side grow outwards from the centre.
  double toEnd = planDistance(hit.segmentEnd, hit.hitPoint);
  for (std::size_t i = found.segment + 1; i + 1 < v.size(); ++i) toEnd += planDistance(v[i], v[i + 1]);
  return sampleLine.width(PnDbSampleLine::kRight) - toEnd;
}

// The position has to be a world point, since the sample line derives the station and direction
// from it. The crossing kind is only carried along for the drawing code.
std::unique_ptr<PnSectionCutPoint> makeCutPoint(const PnDbSampleLine& sampleLine, const OxGePoint3d& position,
                                                std::uint32_t crossingKind) {
  auto point = std::make_unique<PnSectionCutPoint>();
  point->position = position;
  point->crossingKind = crossingKind;
  sampleLine.getPointInfo(position, point->station, point->direction);
  return point;
}

}  // namespace

bool intersectStructureWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbStructure& structure,
                                      PnSectionSampleLineHit& hit) {
  // The polyline details are needed only to work out an offset, so this public form drops them;
  // the section position methods call the inner function instead.
  PolylineHit found;
  return intersectStructure(sampleLine, structure, hit, found);
}

bool intersectPipeWithSampleLine(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe, PnSectionSampleLineHit& hit) {
  PolylineHit found;
  return intersectPipe(sampleLine, pipe, hit, found);
}

Oxad::ErrorStatus pnSectionPipeCrossings(const PnDbSampleLine& sampleLine, const PnDbPipe& pipe,
                                         std::vector<OxGePoint3d>& points, std::uint32_t& crossingKind) {
  int kind = 0;
  const Oxad::ErrorStatus es = pipe.getCrossingPointsOfPath(&sampleLine, points, kind);
  // The kind is written whatever the status, so a caller must check the status before using it.
  crossingKind = static_cast<std::uint32_t>(kind);
  return es;
}

// --- The records. ---------------------------------------------------------------------------

Oxad::ErrorStatus PnImpSectionPipeNetwork::recomputeCuts(const PnDbSampleLine* sampleLine) {
  std::vector<OxDbObjectId> partIds;
  {
    // The inner scope closes the network again before the parts are opened one by one.
    const PnOpenedObject<PnDbNetwork> network(sourceId(), OxDb::kForRead, PnOpenedObject<PnDbNetwork>::Typed{});
    // A network that does not open leaves the records of the last pass in place.
    if (!network) return Oxad::eOk;
    network->getPartIds(partIds);
  }
  // Only the parts the line may meet are tested; the rest cannot be cut.
  if (sampleLine != nullptr) partIds = PnSectionPartCandidates::filter(database(), sourceId(), partIds, *sampleLine);
  // The old records go only after the network has opened. With a null sample line computePartCut
  // refuses each part, so the pass then ends with no records at all.
  m_partCuts.clear();
  m_cutIds.clear();
  // The unit pair is asked once for the pass; a pass inside another's leaves the outer's
  // cache to it.
  const bool ownsUnitsCache = !PnDbSectionPipeNetwork::isUnitsCacheActive();
  // No return lies between this call and the matching end below, so a cache begun here is also
  // ended here.
  if (ownsUnitsCache) PnDbSectionPipeNetwork::beginUnitsCache(database());
  for (const OxDbObjectId& partId : partIds) {
    std::unique_ptr<PnSectionPartCut> cut;
    // A part that fails and a part that is not cut are both skipped, so one bad part does not stop
    // the pass.
    if (computePartCut(sampleLine, partId, cut, -1) != Oxad::eOk || cut == nullptr) continue;
    // A part listed twice keeps its first record.
    if (m_partCuts.emplace(partId, std::move(cut)).second) m_cutIds.push_back(partId);
  }
  // This must follow the loop, when the records are complete, and it still runs inside the units
  // cache.
  refreshTrueSectionsOfCuts();
  markChanged();
  if (ownsUnitsCache) PnDbSectionPipeNetwork::endUnitsCache();
  return Oxad::eOk;
}

// An eOk status with a null cut means that the part exists but the line does not cut it. A
// negative pointIndex asks for all crossings of a pipe, any other value for that one only; a
// structure ignores the index because it has a single cut point.
Oxad::ErrorStatus PnImpSectionPipeNetwork::computePartCut(const PnDbSampleLine* sampleLine, const OxDbObjectId& partId,
                                                          std::unique_ptr<PnSectionPartCut>& cut,
                                                          int pointIndex) const {
  cut.reset();
  if (sampleLine == nullptr) return Oxad::eInvalidInput;
  if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe) {
    std::vector<OxGePoint3d> points;
    std::uint32_t kind = 0;
    // A failed crossing query is treated like a pipe with no crossing. The check for empty points
    // also protects the dereference of low and high below.
    if (pnSectionPipeCrossings(*sampleLine, *pipe, points, kind) != Oxad::eOk || points.empty()) return Oxad::eOk;
    auto made = std::make_unique<PnSectionPartCut>();
    made->partKind = PnSectionPartCut::kPipe;
    if (pointIndex < 0) {
      // Crossings at z 101.2 and 100.4 give a low of 100.4 and a high of 101.2; a single crossing
      // gives the same value for both.
      const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                   [](const OxGePoint3d& a, const OxGePoint3d& b) { return a.z < b.z; });
      made->lowElevation = low->z;
      made->highElevation = high->z;
      for (const OxGePoint3d& p : points) made->cutPoints.push_back(makeCutPoint(*sampleLine, p, kind));
    } else {
      // Here a crossing that does not exist is an error, not an uncut part, so the caller can tell
      // the two apart.
      if (static_cast<std::size_t>(pointIndex) >= points.size()) return Oxad::eInvalidInput;
      const OxGePoint3d& p = points[static_cast<std::size_t>(pointIndex)];
      made->lowElevation = made->highElevation = p.z;
      made->cutPoints.push_back(makeCutPoint(*sampleLine, p, kind));
    }
    cut = std::move(made);
    return Oxad::eOk;
  }
  const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{});
  if (!structure) return structure.status();
  PnSectionSampleLineHit hit;
  // The hit only decides whether the structure is cut. Its point is not kept: the record uses the
  // structure's own location, and its elevations run from the sump up to that location.
  if (!intersectStructureWithSampleLine(*sampleLine, *structure, hit)) return Oxad::eOk;
  auto made = std::make_unique<PnSectionPartCut>();
  made->partKind = PnSectionPartCut::kStructure;
  const OxGePoint3d location = structure->getLocation();
  made->lowElevation = structure->getSumpElevation();
  made->highElevation = location.z;
  made->cutPoints.push_back(makeCutPoint(*sampleLine, location, PnSectionCutPoint::kNone));
  cut = std::move(made);
  return Oxad::eOk;
}

// The record points either into m_partCuts or into temporary, so the caller must keep temporary
// alive, and must not recompute the cuts, while it uses the record.
Oxad::ErrorStatus PnImpSectionPipeNetwork::findCutRecord(const OxDbObjectId& partId, std::uint32_t pointIndex,
                                                         std::unique_ptr<PnSectionPartCut>& temporary,
                                                         const PnSectionPartCut*& record,
                                                         std::uint32_t& index) const {
  record = nullptr;
  index = pointIndex;
  if (const auto found = m_partCuts.find(partId); found != m_partCuts.end()) {
    record = found->second.get();
    return Oxad::eOk;
  }
  // Not among the records: that one point computed now, and not kept.
  const PnOpenedObject<PnDbSampleLine> sampleLine(sampleLineId(), OxDb::kForRead);
  if (!sampleLine) return sampleLine.status();
  // The index is capped before the cast because a negative value means all crossings. Without the
  // cap 4294967295 would turn into -1; with it the value is 2147483647, which the range check then
  // refuses for a pipe.
  if (const Oxad::ErrorStatus es =
          computePartCut(sampleLine.get(), partId, temporary, static_cast<int>(std::min<std::uint32_t>(pointIndex, INT32_MAX)));
      es != Oxad::eOk)
    return es;
  // This is null when the part is not cut although the status is eOk, so callers have to test the
  // record as well.
  record = temporary.get();
  // A temporary record holds just the one point asked for. A request for point 2 finds that
  // crossing at index 0.
  index = 0;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpSectionPipeNetwork::getCutPoint(std::uint32_t pointIndex, const OxDbObjectId& partId,
                                                       std::uint32_t& partKind, OxGePoint3d& position,
                                                       double& station, OxGeVector3d& direction) const {
  std::unique_ptr<PnSectionPartCut> temporary;
  const PnSectionPartCut* record = nullptr;
  std::uint32_t index = 0;
  if (const Oxad::ErrorStatus es = findCutRecord(partId, pointIndex, temporary, record, index); es != Oxad::eOk)
    return es;
  if (record == nullptr) return Oxad::eInvalidIndex;
  // The kind is written before the index is checked, so it is already set when the point turns out
  // not to exist.
  partKind = record->partKind;
  if (index >= record->cutPoints.size()) return Oxad::eInvalidIndex;
  const PnSectionCutPoint* point = record->cutPoints[index].get();
  if (point == nullptr) return Oxad::eKeyNotFound;
  position = point->position;
  station = point->station;
  direction = point->direction;
  return Oxad::eOk;
}

// --- Positions across the section. ----------------------------------------------------------

bool PnImpSectionPipeNetwork::getPartSectionPosition(const OxDbObjectId& partId, OxGePoint3d& position,
                                                     OxGeExtents3d& extents) const {
  // Pipes are tried first and whatever does not open as a pipe is tried as a structure. In both
  // cases the position holds the offset across the section in x and the elevation in y.
  if (const PnOpenedObject<PnDbPipe> pipe(partId, OxDb::kForRead, PnOpenedObject<PnDbPipe>::Typed{}); pipe)
    return getPipeSectionPosition(*pipe, position, extents);
  const PnOpenedObject<PnDbStructure> structure(partId, OxDb::kForRead, PnOpenedObject<PnDbStructure>::Typed{});
  return structure && getStructureSectionPosition(*structure, position, extents);
}

bool PnImpSectionPipeNetwork::getPipeSectionPosition(const PnDbPipe& pipe, OxGePoint3d& position,
                                                     OxGeExtents3d& extents) const {
  const PnOpenedObject<PnDbSampleLine> sampleLine(sampleLineId(), OxDb::kForRead);
  if (!sampleLine) return false;
  PnSectionSampleLineHit hit;
  PolylineHit found;
  if (!intersectPipe(*sampleLine, pipe, hit, found)) return false;
  std::unique_ptr<OxDbBody> region;
  // The plane of the segment that was hit cuts the pipe's body, so the region and the offset below
  // belong to the same leg of the sample line.
  if (pipe.getPartBodySection(hit.plane, region) != Oxad::eOk || region == nullptr) return false;
  OxGeExtents3d regionBox;
  if (region->getGeomExtents(regionBox) != Oxad::eOk) return false;
  // Both outputs are written only after every step has succeeded. The extents are passed on as the
  // region reports them, without conversion to offset and elevation.
  extents = regionBox;
  // A hit 15 left of the centre at elevation 101.5 gives (-15, 101.5, 0).
  position = OxGePoint3d(hitOffset(*sampleLine, hit, found), hit.hitPoint.z, 0.0);
  return true;
}

bool PnImpSectionPipeNetwork::getStructureSectionPosition(const PnDbStructure& structure, OxGePoint3d& position,
                                                          OxGeExtents3d& /*extents*/) const {
  // The extents parameter is not used for structures, so the caller's value stays as it was even
  // when this returns true.
  const PnOpenedObject<PnDbSampleLine> sampleLine(sampleLineId(), OxDb::kForRead);
  if (!sampleLine) return false;
  PnSectionSampleLineHit hit;
  PolylineHit found;
  if (!intersectStructure(*sampleLine, structure, hit, found)) return false;
  position = OxGePoint3d(hitOffset(*sampleLine, hit, found), hit.hitPoint.z, 0.0);
  return true;
}

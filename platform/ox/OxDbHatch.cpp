// OxDbHatch.cpp — hatch loops, pattern and evaluation.
#include "ox/OxDbHatch.h"

#include <cmath>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGeArbitraryAxis.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

// Keeps a hatch's loops as lists of segments and arcs, checks that they close, and files them.
// Loops come in through appendLoop or dwgInFields, and either way they count as evaluated only
// once evaluateHatch has found each edge meeting the next. The helpers below write and read one
// edge, kind byte first, and the reader turns bad values into a filer error. Loop points are plane
// coordinates, which planeToWorld carries to the world for the extents.
OX_DEFINE_MEMBERS_EX(OxDbHatch, OxDbEntity, 0, 0, 0, &OxDbHatch::create, L"OX_HATCH", L"OxHost")

namespace {
// The start is the point at the lower bound of the edge's parameter interval and the end the point
// at the upper bound, so segments and arcs are handled alike.
OxGePoint2d edgeStart(const OxGeCurve2d& edge) { return edge.evalPoint(edge.interval().lowerBound()); }
OxGePoint2d edgeEnd(const OxGeCurve2d& edge) { return edge.evalPoint(edge.interval().upperBound()); }

bool finite(const OxGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const OxGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The damage is the filer's error, so the caller answers it and its message.
Oxad::ErrorStatus damaged(OxDbDwgFiler* filer, const std::wstring& what) {
  filer->setError(Oxad::eFilerError, L"hatch record: " + what);
  return filer->filerStatus();
}

// The order of the values is the layout readEdge expects, so a change here needs the same change
// there.
void writeEdge(OxDbDwgFiler* filer, const OxGeCurve2d& edge) {
  if (const auto* arc = dynamic_cast<const OxGeCircArc2d*>(&edge)) {
    filer->writeUInt8(OxDbHatch::kCirArc);
    filer->writePoint2d(arc->center());
    filer->writeDouble(arc->radius());
    filer->writeDouble(arc->startAng());
    filer->writeDouble(arc->endAng());
    filer->writeVector2d(arc->refVec());
    filer->writeBool(arc->isClockWise());
    return;
  }
  // appendLoop takes segments and arcs only.
  const auto& line = static_cast<const OxGeLineSeg2d&>(edge);
  filer->writeUInt8(OxDbHatch::kLine);
  filer->writePoint2d(line.startPoint());
  filer->writePoint2d(line.endPoint());
}

// Only the last read of each group is checked, which relies on a failed filer going on to report
// its error. The edge is set only after its values pass, so a failed call leaves it as it was.
Oxad::ErrorStatus readEdge(OxDbDwgFiler* filer, std::unique_ptr<OxGeCurve2d>& edge) {
  std::uint8_t type = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt8(&type); es != Oxad::eOk) return es;
  if (type == OxDbHatch::kLine) {
    OxGePoint2d start;
    OxGePoint2d end;
    filer->readPoint2d(&start);
    if (const Oxad::ErrorStatus es = filer->readPoint2d(&end); es != Oxad::eOk) return es;
    if (!finite(start) || !finite(end)) return damaged(filer, L"a segment end is not a number");
    edge = std::make_unique<OxGeLineSeg2d>(start, end);
    return Oxad::eOk;
  }
  if (type != OxDbHatch::kCirArc) return damaged(filer, L"unknown edge kind " + std::to_wstring(type));
  OxGePoint2d center;
  double radius = 0.0;
  double startAng = 0.0;
  double endAng = 0.0;
  OxGeVector2d refVec;
  bool clockWise = false;
  filer->readPoint2d(&center);
  filer->readDouble(&radius);
  filer->readDouble(&startAng);
  filer->readDouble(&endAng);
  filer->readVector2d(&refVec);
  if (const Oxad::ErrorStatus es = filer->readBool(&clockWise); es != Oxad::eOk) return es;
  if (!finite(center) || !std::isfinite(radius) || !std::isfinite(startAng) || !std::isfinite(endAng) ||
      !finite(refVec))
    return damaged(filer, L"an arc value is not a number");
  // Refuses zero and negative radii; infinities and NaN were caught just before.
  if (!(radius > 0.0)) return damaged(filer, L"an arc without radius");
  if (refVec.length() == 0.0) return damaged(filer, L"an arc without reference direction");
  edge = std::make_unique<OxGeCircArc2d>(center, radius, startAng, endAng, refVec, clockWise);
  return Oxad::eOk;
}

// The fewest bytes a loop (its type and edge count) and an edge (its kind and a segment's
// two points) take: counts read from a record are checked against these.
const std::size_t kMinLoopBytes = oxdbMinItemBytes(OxDbItem::kInt32) + oxdbMinItemBytes(OxDbItem::kUInt32);
// The segment is the smaller kind: after its kind byte an arc files a point, three doubles, a
// vector and a flag.
const std::size_t kMinEdgeBytes = oxdbMinItemBytes(OxDbItem::kUInt8) + 2 * oxdbMinItemBytes(OxDbItem::kPoint2d);

}  // namespace

// Checks all edges before storing anything, so a refused loop leaves the hatch unchanged; the
// edges were taken by value and are then destroyed with the call. A null edge fails both casts and
// so fits neither type. Whether the loop closes is left to evaluateHatch.
Oxad::ErrorStatus OxDbHatch::appendLoop(int loopType, std::vector<std::unique_ptr<OxGeCurve2d>> edges,
                                        const std::vector<int>& edgeTypes) {
  if (edges.empty() || edges.size() != edgeTypes.size()) return Oxad::eInvalidInput;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const OxGeCurve2d* edge = edges[i].get();
    const bool line = dynamic_cast<const OxGeLineSeg2d*>(edge) != nullptr;
    const bool arc = dynamic_cast<const OxGeCircArc2d*>(edge) != nullptr;
    if ((edgeTypes[i] == kLine && !line) || (edgeTypes[i] == kCirArc && !arc) ||
        (edgeTypes[i] != kLine && edgeTypes[i] != kCirArc))
      return Oxad::eInvalidInput;
  }
  m_loops.push_back({loopType, std::move(edges)});
  // The new loop is unchecked, so an earlier evaluation no longer holds.
  m_evaluated = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::setPattern(PatternType type, const std::wstring& name) {
  if (type != kUserDefined && name.empty()) return Oxad::eInvalidInput;
  m_patternType = type;
  // A user-defined pattern keeps no name: one passed along with it is dropped.
  m_patternName = type == kUserDefined ? std::wstring() : name;
  m_evaluated = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::evaluateHatch() {
  // Cleared first, so that each early return below leaves the hatch unevaluated.
  m_evaluated = false;
  if (m_loops.empty()) return Oxad::eInvalidInput;
  const OxGeTol& tol = OxGeContext::gTol;
  for (const Loop& loop : m_loops) {
    const auto& edges = loop.edges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      // The remainder wraps the last edge round to the first: with four edges, i = 3 gives (3 + 1)
      // % 4 = 0. A loop of one edge is compared with itself, so a full circle closes while a lone
      // segment longer than the tolerance does not.
      const OxGeCurve2d& next = *edges[(i + 1) % edges.size()];
      if (!edgeEnd(*edges[i]).isEqualTo(edgeStart(next), tol)) return Oxad::eInvalidInput;
    }
  }
  m_evaluated = true;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::transformBy(const OxGeMatrix3d& xform) {
  // The matrix is reduced once, and the edges and the origin get the same plane transform, so they
  // stay in step.
  const OxGeMatrix2d plane = OxGeMatrix2d::fromMatrix3d(xform);
  for (Loop& loop : m_loops)
    for (auto& edge : loop.edges) edge->transformBy(plane);
  m_origin.transformBy(plane);
  return Oxad::eOk;
}

OxGeMatrix3d OxDbHatch::planeToWorld() const {
  const OxGeVector3d normal = m_normal.normal();
  const OxGeVector3d xAxis = OxGeArbitraryAxis::xAxisOf(normal);
  // Normal cross x axis gives the y axis of a right-handed system. For the Z normal x is (1, 0, 0)
  // and y is (0, 1, 0), so point (2, 3) at elevation 5 becomes (2, 3, 5).
  return OxGeMatrix3d().setCoordSystem(OxGePoint3d::kOrigin, xAxis, normal.crossProduct(xAxis), normal);
}

Oxad::ErrorStatus OxDbHatch::getGeomExtents(OxGeExtents3d& extents) const {
  bool any = false;
  const OxGeMatrix3d toWorld = planeToWorld();
  for (const Loop& loop : m_loops)
    for (const auto& edge : loop.edges) {
      std::vector<OxGePoint2d> points;
      edge->getSamplePoints(9, points);
      for (const OxGePoint2d& p : points) {
        OxGePoint3d point(p.x, p.y, m_elevation);
        // Each sample is carried to the world before it is added, since a box taken in a tilted
        // plane would not be aligned with the world axes.
        extents.addPoint(point.transformBy(toWorld));
        any = true;
      }
    }
  return any ? Oxad::eOk : Oxad::eInvalidExtents;
}

Oxad::ErrorStatus OxDbHatch::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  // A filer set to an older record version gets the entity's data alone, which is all dwgInFields
  // looks for at that version.
  if (filer->objectVersion() < kLoopsVersion) return filer->filerStatus();
  writeStyleFields(filer);
  filer->writePoint2d(m_origin);
  filer->writeVector3d(m_normal);
  filer->writeDouble(m_elevation);
  filer->writeInt16(static_cast<std::int16_t>(m_style));
  filer->writeInt16(static_cast<std::int16_t>(m_patternType));
  filer->writeString(m_patternName);
  filer->writeDouble(m_patternAngle);
  filer->writeDouble(m_patternScale);
  filer->writeDouble(m_patternSpacing);
  filer->writeBool(m_patternDouble);
  filer->writeBool(m_evaluated);
  // Counts go ahead of what they count, so the reader can test them before it loops.
  filer->writeUInt32(static_cast<std::uint32_t>(m_loops.size()));
  for (const Loop& loop : m_loops) {
    filer->writeInt32(loop.type);
    filer->writeUInt32(static_cast<std::uint32_t>(loop.edges.size()));
    for (const auto& edge : loop.edges) writeEdge(filer, *edge);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus OxDbHatch::dwgInFields(OxDbDwgFiler* filer) {
  const std::int16_t version = filer->objectVersion();
  // Refused before anything is read, since the layout of a later version is not known here.
  if (version > kLoopsVersion) {
    filer->setError(Oxad::eUnsupportedVersion, L"hatch record of version " + std::to_wstring(version));
    return filer->filerStatus();
  }
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  // Read into a fresh hatch first: the record replaces every field, or none.
  OxDbHatch read;
  // For a version 0 record these defaults and those of the fresh hatch are what is stored below,
  // so loops held before are replaced there too.
  StyleFields styleFields;
  bool wasEvaluated = false;
  if (version >= kLoopsVersion) {
    if (const Oxad::ErrorStatus es = readStyleFields(filer, styleFields); es != Oxad::eOk) return es;
    std::int16_t style = 0;
    std::int16_t patternType = 0;
    filer->readPoint2d(&read.m_origin);
    filer->readVector3d(&read.m_normal);
    filer->readDouble(&read.m_elevation);
    filer->readInt16(&style);
    filer->readInt16(&patternType);
    filer->readString(&read.m_patternName);
    filer->readDouble(&read.m_patternAngle);
    filer->readDouble(&read.m_patternScale);
    filer->readDouble(&read.m_patternSpacing);
    filer->readBool(&read.m_patternDouble);
    if (const Oxad::ErrorStatus es = filer->readBool(&wasEvaluated); es != Oxad::eOk) return es;
    // Tested as plain numbers before the casts below: a style of 3 is damage.
    if (style < kNormal || style > kIgnore) return damaged(filer, L"unknown hatch style " + std::to_wstring(style));
    if (patternType < kUserDefined || patternType > kCustomDefined)
      return damaged(filer, L"unknown pattern type " + std::to_wstring(patternType));
    read.m_style = static_cast<HatchStyle>(style);
    read.m_patternType = static_cast<PatternType>(patternType);
    std::uint32_t loopCount = 0;
    if (const Oxad::ErrorStatus es = filer->readUInt32(&loopCount); es != Oxad::eOk) return es;
    // A damaged count stops here, ahead of a loop it could drive billions of times.
    if (!oxdbCheckCount(filer, loopCount, kMinLoopBytes)) return filer->filerStatus();
    for (std::uint32_t i = 0; i < loopCount; ++i) {
      Loop loop;
      std::uint32_t edgeCount = 0;
      filer->readInt32(&loop.type);
      if (const Oxad::ErrorStatus es = filer->readUInt32(&edgeCount); es != Oxad::eOk) return es;
      // evaluateHatch would let a loop without edges pass, having no joint to test; appendLoop
      // refuses one as well.
      if (edgeCount == 0) return damaged(filer, L"a loop without edges");
      if (!oxdbCheckCount(filer, edgeCount, kMinEdgeBytes)) return filer->filerStatus();
      for (std::uint32_t j = 0; j < edgeCount; ++j) {
        std::unique_ptr<OxGeCurve2d> edge;
        if (const Oxad::ErrorStatus es = readEdge(filer, edge); es != Oxad::eOk) return es;
        loop.edges.push_back(std::move(edge));
      }
      read.m_loops.push_back(std::move(loop));
    }
  }
  // The hatch's values have all been read and checked by now, so from here on they are replaced
  // with no early return between them.
  setStyleFields(styleFields);
  m_loops = std::move(read.m_loops);
  m_origin = read.m_origin;
  m_normal = read.m_normal;
  m_elevation = read.m_elevation;
  m_style = read.m_style;
  m_patternType = read.m_patternType;
  m_patternName = std::move(read.m_patternName);
  m_patternAngle = read.m_patternAngle;
  m_patternScale = read.m_patternScale;
  m_patternSpacing = read.m_patternSpacing;
  m_patternDouble = read.m_patternDouble;
  // Stays false when the record was filed unevaluated. An open loop does not fail the read: the
  // status of evaluateHatch is not passed on, and the hatch is just left unevaluated.
  m_evaluated = false;
  // Evaluated again rather than trusted: only loops that close are drawn.
  if (wasEvaluated) evaluateHatch();
  return filer->filerStatus();
}

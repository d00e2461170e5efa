// OxDbPolyline.cpp — lightweight polylines: vertices, segments, transforms and filing.
#include "ox/OxDbPolyline.h"

#include <cmath>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbPlanIntersect.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

// Holds a flat outline as a vertex list in which each vertex carries the bulge of the segment that
// leaves it, and works out segments from that list on demand. numSegments bounds the valid segment
// indices, segType classifies within that bound, and the line, arc and extents queries rely on
// segType before they build geometry. Changes to the vertices, the elevation and the closed flag
// ask for write access first. Filing covers those same fields after the base entity's; the
// constant width and the linetype flag are not filed.
OX_DEFINE_MEMBERS_EX(OxDbPolyline, OxDbEntity, 0, 0, 0, &OxDbPolyline::create, L"OX_LWPOLYLINE", L"OxHost")

namespace {

// A vertex's smallest record: a 2D point and a bulge.
std::size_t vertexBytes() { return oxdbMinItemBytes(OxDbItem::kPoint2d) + oxdbMinItemBytes(OxDbItem::kDouble); }

// The sign is ignored, so a tiny bulge counts as straight whichever way it turns.
bool isStraightBulge(double bulge) { return std::fabs(bulge) <= OxGeContext::gTol.equalPoint(); }

}  // namespace

// Closing adds the segment from the last vertex back to the first: four vertices give three
// segments open and four closed. A single vertex gives none even when closed, since it could only
// run to itself.
int OxDbPolyline::numSegments() const {
  const int count = numVerts();
  if (count < 2) return 0;
  return m_closed ? count : count - 1;
}

Oxad::ErrorStatus OxDbPolyline::addVertexAt(int index, const OxGePoint2d& point, double bulge) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // An index equal to the vertex count passes because begin() plus the count is end(), where
  // insert appends. Anything beyond would make an invalid iterator.
  if (index < 0 || index > numVerts()) return Oxad::eInvalidIndex;
  m_vertices.insert(m_vertices.begin() + index, Vertex{point, bulge});
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::setClosed(bool closed) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_closed = closed;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::setElevation(double elevation) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_elevation = elevation;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::reset() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // Only the vertices and the closed flag go; elevation, width and linetype flag keep their
  // values.
  m_vertices.clear();
  m_closed = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::getPointAt(int index, OxGePoint2d& point) const {
  if (index < 0 || index >= numVerts()) return Oxad::eInvalidIndex;
  point = m_vertices[static_cast<std::size_t>(index)].point;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::getPointAt(int index, OxGePoint3d& point) const {
  OxGePoint2d flat;
  if (const Oxad::ErrorStatus es = getPointAt(index, flat); es != Oxad::eOk) return es;
  point = OxGePoint3d(flat, m_elevation);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::getBulgeAt(int index, double& bulge) const {
  if (index < 0 || index >= numVerts()) return Oxad::eInvalidIndex;
  bulge = m_vertices[static_cast<std::size_t>(index)].bulge;
  return Oxad::eOk;
}

OxDbPolyline::SegType OxDbPolyline::segType(int index) const {
  if (index < 0 || index >= numSegments()) return kEmpty;
  const Vertex& from = m_vertices[static_cast<std::size_t>(index)];
  // The modulo wraps the closing segment: with four vertices, index 3 ends at (3 + 1) % 4 = 0. In
  // an open polyline the range check has already turned index 3 away.
  const Vertex& to = m_vertices[static_cast<std::size_t>((index + 1) % numVerts())];
  // Tested before the bulge, so a segment with coincident ends is kPoint even when its bulge is
  // not 0; such ends leave no chord to build an arc on.
  if (from.point.distanceTo(to.point) <= OxGeContext::gTol.equalPoint()) return kPoint;
  return isStraightBulge(from.bulge) ? kLine : kArc;
}

Oxad::ErrorStatus OxDbPolyline::getLineSegAt(int index, OxGeLineSeg2d& segment) const {
  const SegType type = segType(index);
  if (type == kEmpty) return Oxad::eInvalidIndex;
  // Only arcs are refused, so a kPoint segment comes back as a line segment whose ends coincide.
  // getArcSegAt refuses kPoint.
  if (type == kArc) return Oxad::eWrongObjectType;
  segment.set(m_vertices[static_cast<std::size_t>(index)].point,
              m_vertices[static_cast<std::size_t>((index + 1) % numVerts())].point);
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::getArcSegAt(int index, OxGeCircArc2d& arc) const {
  const SegType type = segType(index);
  if (type == kEmpty) return Oxad::eInvalidIndex;
  if (type != kArc) return Oxad::eWrongObjectType;
  const Vertex& from = m_vertices[static_cast<std::size_t>(index)];
  return arc.set(from.point, m_vertices[static_cast<std::size_t>((index + 1) % numVerts())].point, from.bulge)
             ? Oxad::eOk
             : Oxad::eWrongObjectType;
}

Oxad::ErrorStatus OxDbPolyline::intersectWith(const OxDbEntity* other, OxDb::Intersect type,
                                              std::vector<OxGePoint3d>& points) const {
  return OxDbPlanIntersect::intersectWith(*this, other, type, points);
}

Oxad::ErrorStatus OxDbPolyline::transformBy(const OxGeMatrix3d& xform) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const OxGeMatrix2d flat = OxGeMatrix2d::fromMatrix3d(xform);
  // A mirroring turns every arc the other way.
  const double sense = flat.det() < 0.0 ? -1.0 : 1.0;
  // A bulge keeps its size and at most changes sign: a half circle of bulge 1 becomes -1 under a
  // mirroring, which keeps it on the matching side of its mirrored chord.
  for (Vertex& vertex : m_vertices) {
    vertex.point.transformBy(flat);
    vertex.bulge *= sense;
  }
  // The elevation goes through the full 3D matrix as a point above the plan origin, so a move up
  // by 5 turns elevation 2 into 7.
  m_elevation = OxGePoint3d(0.0, 0.0, m_elevation).transformBy(xform).z;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::getGeomExtents(OxGeExtents3d& extents) const {
  if (m_vertices.empty()) return Oxad::eInvalidExtents;
  OxGeExtents2d box;
  // Vertices alone can fall short: a bulge of 1 from (0, 0) to (2, 0) has a flat vertex box, yet
  // its arc reaches down to y = -1.
  for (const Vertex& vertex : m_vertices) box.addPoint(vertex.point);
  // An arc bulges past its ends.
  for (int i = 0; i < numSegments(); ++i)
    if (OxGeCircArc2d arc; segType(i) == kArc && getArcSegAt(i, arc) == Oxad::eOk) box.addExt(arc.boundingBox());
  extents = OxGeExtents3d(OxGePoint3d(box.minPoint().x, box.minPoint().y, m_elevation),
                          OxGePoint3d(box.maxPoint().x, box.maxPoint().y, m_elevation));
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeUInt32(static_cast<std::uint32_t>(m_vertices.size()));
  for (const Vertex& vertex : m_vertices) {
    filer->writePoint2d(vertex.point);
    filer->writeDouble(vertex.bulge);
  }
  filer->writeDouble(m_elevation);
  return filer->writeBool(m_closed);
}

Oxad::ErrorStatus OxDbPolyline::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count is checked before it sizes the vector, so a refused count allocates nothing.
  if (!oxdbCheckCount(filer, count, vertexBytes())) return Oxad::eFilerError;
  std::vector<Vertex> vertices(count);
  for (Vertex& vertex : vertices) {
    if (const Oxad::ErrorStatus es = filer->readPoint2d(&vertex.point); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = filer->readDouble(&vertex.bulge); es != Oxad::eOk) return es;
  }
  double elevation = 0.0;
  bool closed = false;
  if (const Oxad::ErrorStatus es = filer->readDouble(&elevation); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = filer->readBool(&closed); es != Oxad::eOk) return es;
  // The members are replaced only after every read has succeeded, so a failure above leaves the
  // old vertices, elevation and closed flag in place.
  m_vertices = std::move(vertices);
  m_elevation = elevation;
  m_closed = closed;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbPolyline::setConstantWidth(double width) {
  // Written as a negated comparison so that NaN is refused along with negative widths.
  if (!(width >= 0.0)) return Oxad::eInvalidInput;
  m_constantWidth = width;
  return Oxad::eOk;
}

// OxDbHatch.cpp — hatch loops, pattern and evaluation.
#include "ox/OxDbHatch.h"

#include "ox/OxGeArbitraryAxis.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeLineSeg2d.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(OxDbHatch, OxDbEntity, 0, 0, 0, &OxDbHatch::create, L"OX_HATCH", L"OxHost")

namespace {
OxGePoint2d edgeStart(const OxGeCurve2d& edge) { return edge.evalPoint(edge.interval().lowerBound()); }
OxGePoint2d edgeEnd(const OxGeCurve2d& edge) { return edge.evalPoint(edge.interval().upperBound()); }
}  // namespace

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
  m_evaluated = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::setPattern(PatternType type, const std::wstring& name) {
  if (type != kUserDefined && name.empty()) return Oxad::eInvalidInput;
  m_patternType = type;
  m_patternName = type == kUserDefined ? std::wstring() : name;
  m_evaluated = false;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::evaluateHatch() {
  m_evaluated = false;
  if (m_loops.empty()) return Oxad::eInvalidInput;
  const OxGeTol& tol = OxGeContext::gTol;
  for (const Loop& loop : m_loops) {
    const auto& edges = loop.edges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const OxGeCurve2d& next = *edges[(i + 1) % edges.size()];
      if (!edgeEnd(*edges[i]).isEqualTo(edgeStart(next), tol)) return Oxad::eInvalidInput;
    }
  }
  m_evaluated = true;
  return Oxad::eOk;
}

Oxad::ErrorStatus OxDbHatch::transformBy(const OxGeMatrix3d& xform) {
  const OxGeMatrix2d plane = OxGeMatrix2d::fromMatrix3d(xform);
  for (Loop& loop : m_loops)
    for (auto& edge : loop.edges) edge->transformBy(plane);
  m_origin.transformBy(plane);
  return Oxad::eOk;
}

OxGeMatrix3d OxDbHatch::planeToWorld() const {
  const OxGeVector3d normal = m_normal.normal();
  const OxGeVector3d xAxis = OxGeArbitraryAxis::xAxisOf(normal);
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
        extents.addPoint(point.transformBy(toWorld));
        any = true;
      }
    }
  return any ? Oxad::eOk : Oxad::eInvalidExtents;
}

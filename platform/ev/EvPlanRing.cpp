// EvPlanRing.cpp — rings of plan outlines.
#include "ev/EvPlanRing.h"

#include "ox/OxGeMatrix2d.h"

EvPlanRing EvPlanRing::rectangle(const OxGePoint2d& lower, const OxGePoint2d& upper) {
  return EvPlanRing({{lower, 0.0}, {{upper.x, lower.y}, 0.0}, {upper, 0.0}, {{lower.x, upper.y}, 0.0}});
}

bool EvPlanRing::isUsable() const {
  if (m_vertices.size() >= 3) return true;
  return m_vertices.size() == 2 && (m_vertices[0].bulge != 0.0 || m_vertices[1].bulge != 0.0);
}

void EvPlanRing::transformBy(const OxGeMatrix2d& xform) {
  const bool mirrors = xform.det() < 0.0;
  for (Vertex& vertex : m_vertices) {
    vertex.point.transformBy(xform);
    if (mirrors) vertex.bulge = -vertex.bulge;
  }
}

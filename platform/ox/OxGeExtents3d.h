// OxGeExtents3d.h — an axis-aligned box in space, as used for culling.
#pragma once
#include <limits>

#include "ox/OxGePoint3d.h"

class OxGeMatrix3d;

// The box from minPoint to maxPoint. A default box is empty (isValid false): it contains and
// meets nothing, and the first point added makes it that point.
class OxGeExtents3d {
 public:
  OxGeExtents3d() = default;
  // The box with these two corners, in any order.
  OxGeExtents3d(const OxGePoint3d& a, const OxGePoint3d& b);

  const OxGePoint3d& minPoint() const { return m_min; }
  const OxGePoint3d& maxPoint() const { return m_max; }
  bool isValid() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
  OxGePoint3d center() const;

  OxGeExtents3d& addPoint(const OxGePoint3d& point);
  OxGeExtents3d& addExt(const OxGeExtents3d& other);
  // Moves every side outwards by margin, or inwards for a negative one, where a side shrunk
  // past its middle stops there; an empty box stays empty.
  OxGeExtents3d& expandBy(double margin);
  // The box around the eight transformed corners.
  OxGeExtents3d& transformBy(const OxGeMatrix3d& m);

  // Containment and overlap allow the point tolerance; touching boxes intersect.
  bool contains(const OxGePoint3d& point, const OxGeTol& tol = OxGeContext::gTol) const;
  bool contains(const OxGeExtents3d& other, const OxGeTol& tol = OxGeContext::gTol) const;
  bool intersects(const OxGeExtents3d& other, const OxGeTol& tol = OxGeContext::gTol) const;

 private:
  static constexpr double kBig = std::numeric_limits<double>::max();
  OxGePoint3d m_min{kBig, kBig, kBig};
  OxGePoint3d m_max{-kBig, -kBig, -kBig};
};

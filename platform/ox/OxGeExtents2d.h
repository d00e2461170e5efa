// OxGeExtents2d.h — an axis-aligned box in the plane, as used for culling.
#pragma once
#include "ox/OxGeExtents3d.h"
#include "ox/OxGePoint2d.h"

class OxGeMatrix2d;

// The box from minPoint to maxPoint, with the rules of OxGeExtents3d (empty by default,
// tolerant tests); it is kept as a box of space flat at z = 0.
class OxGeExtents2d {
 public:
  OxGeExtents2d() = default;
  OxGeExtents2d(const OxGePoint2d& a, const OxGePoint2d& b) : m_box(lift(a), lift(b)) {}

  OxGePoint2d minPoint() const { return m_box.minPoint().convert2d(); }
  OxGePoint2d maxPoint() const { return m_box.maxPoint().convert2d(); }
  bool isValid() const { return m_box.isValid(); }
  OxGePoint2d center() const { return m_box.center().convert2d(); }

  OxGeExtents2d& addPoint(const OxGePoint2d& point) {
    m_box.addPoint(lift(point));
    return *this;
  }
  OxGeExtents2d& addExt(const OxGeExtents2d& other) {
    m_box.addExt(other.m_box);
    return *this;
  }
  OxGeExtents2d& expandBy(double margin);
  // The box around the four transformed corners.
  OxGeExtents2d& transformBy(const OxGeMatrix2d& m);

  bool contains(const OxGePoint2d& point, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_box.contains(lift(point), tol);
  }
  bool contains(const OxGeExtents2d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_box.contains(other.m_box, tol);
  }
  bool intersects(const OxGeExtents2d& other, const OxGeTol& tol = OxGeContext::gTol) const {
    return m_box.intersects(other.m_box, tol);
  }

 private:
  static OxGePoint3d lift(const OxGePoint2d& p) { return {p, 0.0}; }

  OxGeExtents3d m_box;
};

// OxGeExtents3d.cpp — growing, transforming and testing boxes in space.
#include "ox/OxGeExtents3d.h"

#include <algorithm>

#include "ox/OxGeMatrix3d.h"

// Grows a box from the empty state by taking minima and maxima per axis, so corners may be given
// in any order. Adding points is the base step: the constructor, addExt and transformBy all go
// through it. Expanding or transforming an empty box leaves it empty, and the tests answer false
// when either box is empty.
OxGeExtents3d::OxGeExtents3d(const OxGePoint3d& a, const OxGePoint3d& b) {
  addPoint(a);
  addPoint(b);
}

OxGePoint3d OxGeExtents3d::center() const {
  return {0.5 * (m_min.x + m_max.x), 0.5 * (m_min.y + m_max.y), 0.5 * (m_min.z + m_max.z)};
}

OxGeExtents3d& OxGeExtents3d::addPoint(const OxGePoint3d& point) {
  m_min = {std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z)};
  m_max = {std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z)};
  return *this;
}

OxGeExtents3d& OxGeExtents3d::addExt(const OxGeExtents3d& other) {
  // The corners of an empty box are not real points and must not be merged in.
  if (!other.isValid()) return *this;
  addPoint(other.m_min);
  return addPoint(other.m_max);
}

OxGeExtents3d& OxGeExtents3d::expandBy(double margin) {
  if (!isValid()) return *this;
  const OxGeVector3d grow(margin, margin, margin);
  m_min -= grow;
  m_max += grow;
  // A shrink past the middle of a side leaves its middle rather than an inside-out box.
  const OxGePoint3d middle = center();
  // A side from 0 to 4 with margin -3 becomes 3 to 1, and both ends then settle at 2.
  if (m_min.x > m_max.x) m_min.x = m_max.x = middle.x;
  if (m_min.y > m_max.y) m_min.y = m_max.y = middle.y;
  if (m_min.z > m_max.z) m_min.z = m_max.z = middle.z;
  return *this;
}

OxGeExtents3d& OxGeExtents3d::transformBy(const OxGeMatrix3d& m) {
  if (!isValid()) return *this;
  OxGeExtents3d moved;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks the low or high end of one axis: 5 gives max x, min y, max z.
    const OxGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y,
                        (corner & 4) ? m_max.z : m_min.z);
    moved.addPoint(m * p);
  }
  // Assigned only at the end, because the loop still reads the old corners. A rotation can enlarge
  // the box, so repeated turns may keep growing it.
  return *this = moved;
}

bool OxGeExtents3d::contains(const OxGePoint3d& point, const OxGeTol& tol) const {
  const double e = tol.equalPoint();
  return isValid() && point.x >= m_min.x - e && point.x <= m_max.x + e && point.y >= m_min.y - e &&
         point.y <= m_max.y + e && point.z >= m_min.z - e && point.z <= m_max.z + e;
}

bool OxGeExtents3d::contains(const OxGeExtents3d& other, const OxGeTol& tol) const {
  // Two opposite corners are enough, since both boxes are aligned to the axes.
  return other.isValid() && contains(other.m_min, tol) && contains(other.m_max, tol);
}

bool OxGeExtents3d::intersects(const OxGeExtents3d& other, const OxGeTol& tol) const {
  const double e = tol.equalPoint();
  // The boxes meet when their ranges overlap on all three axes; touching faces, or a gap up to e,
  // count as meeting.
  return isValid() && other.isValid() && m_min.x <= other.m_max.x + e && other.m_min.x <= m_max.x + e &&
         m_min.y <= other.m_max.y + e && other.m_min.y <= m_max.y + e && m_min.z <= other.m_max.z + e &&
         other.m_min.z <= m_max.z + e;
}

// OxGeExtents2d.cpp — the plane box operations that differ from those of space.
#include "ox/OxGeExtents2d.h"

#include <initializer_list>

#include "ox/OxGeMatrix2d.h"

OxGeExtents2d& OxGeExtents2d::expandBy(double margin) {
  if (!isValid()) return *this;
  m_box.expandBy(margin);
  // The box of space grew in z too; flatten it again.
  m_box = OxGeExtents3d(lift(minPoint()), lift(maxPoint()));
  return *this;
}

OxGeExtents2d& OxGeExtents2d::transformBy(const OxGeMatrix2d& m) {
  if (!isValid()) return *this;
  const OxGePoint2d lo = minPoint(), hi = maxPoint();
  OxGeExtents2d moved;
  for (const OxGePoint2d& corner : {lo, OxGePoint2d(hi.x, lo.y), hi, OxGePoint2d(lo.x, hi.y)}) {
    moved.addPoint(m * corner);
  }
  return *this = moved;
}

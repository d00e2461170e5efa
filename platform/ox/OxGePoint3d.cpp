// OxGePoint3d.cpp — the 3D point operations that need a matrix.
#include "ox/OxGePoint3d.h"

#include "ox/OxGeMatrix3d.h"

OxGePoint3d& OxGePoint3d::transformBy(const OxGeMatrix3d& m) { return *this = m * *this; }

OxGePoint3d& OxGePoint3d::rotateBy(double angle, const OxGeVector3d& axis, const OxGePoint3d& base) {
  return transformBy(OxGeMatrix3d::rotation(angle, axis, base));
}

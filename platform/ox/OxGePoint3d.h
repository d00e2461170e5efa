// OxGePoint3d.h — a 3D point value.
#pragma once
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector3d.h"

// Holds a location in space with the same split between points and vectors as the 2D point: a
// difference is a vector, and a vector moves a point. Comparison measures the straight distance
// against the point tolerance, while transformBy and rotateBy overwrite the point and return it
// for chaining.
class OxGeMatrix3d;

class OxGePoint3d {
public:
  double x = 0.0, y = 0.0, z = 0.0;

  constexpr OxGePoint3d() = default;
  constexpr OxGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // A plan point raised to elevation zz.
  constexpr OxGePoint3d(const OxGePoint2d& p, double zz) : x(p.x), y(p.y), z(zz) {}

  static const OxGePoint3d kOrigin;

  double distanceTo(const OxGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OxGePoint3d& p, const OxGeTol& tol = OxGeContext::gTol) const {
    // One limit on the whole distance, not on each coordinate: offsets just within tolerance in x,
    // y and z together exceed it.
    return distanceTo(p) <= tol.equalPoint();
  }
  OxGeVector3d asVector() const { return {x, y, z}; }
  // Drops z; to return to space the caller must keep the elevation and pass it to the constructor
  // taking a 2D point.
  OxGePoint2d convert2d() const { return {x, y}; }

  OxGePoint3d& transformBy(const OxGeMatrix3d& m);
  // Turns the point by angle (radians) counter-clockwise about the axis through base.
  OxGePoint3d& rotateBy(double angle, const OxGeVector3d& axis, const OxGePoint3d& base = kOrigin);

  OxGeVector3d operator-(const OxGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  OxGePoint3d operator+(const OxGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OxGePoint3d operator-(const OxGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OxGePoint3d& operator+=(const OxGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OxGePoint3d& operator-=(const OxGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  // Uses the default tolerance, so it does not suit exact lookup or hashing.
  bool operator==(const OxGePoint3d& p) const { return isEqualTo(p); }
};

inline constexpr OxGePoint3d OxGePoint3d::kOrigin{0.0, 0.0, 0.0};

// OxGeVector3d.h — a 3D vector value.
#pragma once
#include <cmath>

#include "ox/OxGeVector2d.h"

class OxGeMatrix3d;

class OxGeVector3d {
public:
  double x = 0.0, y = 0.0, z = 0.0;

  constexpr OxGeVector3d() = default;
  constexpr OxGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const OxGeVector3d kIdentity;
  static const OxGeVector3d kXAxis;
  static const OxGeVector3d kYAxis;
  static const OxGeVector3d kZAxis;

  double length() const { return std::sqrt(lengthSqrd()); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const OxGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  OxGeVector3d crossProduct(const OxGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // The angle to v in [0, pi].
  double angleTo(const OxGeVector3d& v) const {
    return std::atan2(crossProduct(v).length(), dotProduct(v));
  }
  // The angle to v in [0, 2 pi), counter-clockwise seen from the tip of reference (right hand
  // about reference); reference need not be perpendicular to either vector.
  double angleTo(const OxGeVector3d& v, const OxGeVector3d& reference) const;
  // The unit vector of this direction; a vector within the tolerance of zero is given back
  // as it is. A finite vector whose length overflows (8.4e298 in one component) is scaled
  // down by its largest component first, so it keeps its direction; a vector with a
  // component that is not finite has none and normalises to the zero vector.
  OxGeVector3d normal(const OxGeTol& tol = OxGeContext::gTol) const {
    const double len = length();
    if (std::isfinite(len)) return len <= tol.equalVector() ? *this : OxGeVector3d(x / len, y / len, z / len);
    const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    if (!std::isfinite(largest) || std::isnan(x) || std::isnan(y) || std::isnan(z)) return {};
    const OxGeVector3d scaled(x / largest, y / largest, z / largest);
    const double scaledLength = scaled.length();
    return {scaled.x / scaledLength, scaled.y / scaledLength, scaled.z / scaledLength};
  }
  OxGeVector3d& normalize(const OxGeTol& tol = OxGeContext::gTol) { return *this = normal(tol); }
  // The one fixed unit perpendicular every caller relies on: for a vector with a horizontal
  // part, the horizontal unit vector a quarter turn counter-clockwise from it seen from above,
  // (-y, x, 0) normalised; for a vertical vector the X axis; for a zero vector the zero vector.
  OxGeVector3d perpVector(const OxGeTol& tol = OxGeContext::gTol) const;
  // Turns the vector by angle (radians) counter-clockwise about axis (right hand).
  OxGeVector3d& rotateBy(double angle, const OxGeVector3d& axis);
  // Applies the linear part of m (a vector has no position, so no translation).
  OxGeVector3d& transformBy(const OxGeMatrix3d& m);
  OxGeVector2d convert2d() const { return {x, y}; }

  bool isZeroLength(const OxGeTol& tol = OxGeContext::gTol) const { return length() <= tol.equalPoint(); }
  bool isUnitLength(const OxGeTol& tol = OxGeContext::gTol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }
  bool isParallelTo(const OxGeVector3d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
  }
  // Parallel and pointing the same way.
  bool isCodirectionalTo(const OxGeVector3d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return normal(tol).isEqualTo(v.normal(tol), tol);
  }
  bool isPerpendicularTo(const OxGeVector3d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
  }
  bool isEqualTo(const OxGeVector3d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }

  OxGeVector3d operator+(const OxGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OxGeVector3d operator-(const OxGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OxGeVector3d operator-() const { return {-x, -y, -z}; }
  OxGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  OxGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  OxGeVector3d& operator+=(const OxGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  OxGeVector3d& operator-=(const OxGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  OxGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  bool operator==(const OxGeVector3d& v) const { return isEqualTo(v); }
};

inline OxGeVector3d operator*(double s, const OxGeVector3d& v) { return v * s; }
inline constexpr OxGeVector3d OxGeVector3d::kIdentity{1.0, 1.0, 1.0};
inline constexpr OxGeVector3d OxGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline constexpr OxGeVector3d OxGeVector3d::kYAxis{0.0, 1.0, 0.0};
inline constexpr OxGeVector3d OxGeVector3d::kZAxis{0.0, 0.0, 1.0};

// OxGeVector2d.h — a 2D vector value.
#pragma once
#include <cmath>

#include "ox/OxGeTol.h"

class OxGeVector2d {
public:
  double x = 0.0, y = 0.0;

  constexpr OxGeVector2d() = default;
  constexpr OxGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const OxGeVector2d kIdentity;
  static const OxGeVector2d kXAxis;
  static const OxGeVector2d kYAxis;

  double length() const { return std::hypot(x, y); }
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const OxGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product: positive when v lies counter-clockwise.
  double crossProduct(const OxGeVector2d& v) const { return x * v.y - y * v.x; }
  double angle() const { return std::atan2(y, x); }
  OxGeVector2d normal(const OxGeTol& tol = OxGeContext::gTol) const {
    const double len = length();
    return len <= tol.equalVector() ? *this : OxGeVector2d(x / len, y / len);
  }
  OxGeVector2d& normalize(const OxGeTol& tol = OxGeContext::gTol) { return *this = normal(tol); }
  OxGeVector2d perpVector() const { return {-y, x}; }
  bool isZeroLength(const OxGeTol& tol = OxGeContext::gTol) const { return length() <= tol.equalPoint(); }
  bool isEqualTo(const OxGeVector2d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }

  OxGeVector2d operator+(const OxGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OxGeVector2d operator-(const OxGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OxGeVector2d operator-() const { return {-x, -y}; }
  OxGeVector2d operator*(double s) const { return {x * s, y * s}; }
  OxGeVector2d operator/(double s) const { return {x / s, y / s}; }
  OxGeVector2d& operator+=(const OxGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OxGeVector2d& operator-=(const OxGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  OxGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  bool operator==(const OxGeVector2d& v) const { return isEqualTo(v); }
};

inline OxGeVector2d operator*(double s, const OxGeVector2d& v) { return v * s; }
inline constexpr OxGeVector2d OxGeVector2d::kIdentity{1.0, 1.0};
inline constexpr OxGeVector2d OxGeVector2d::kXAxis{1.0, 0.0};
inline constexpr OxGeVector2d OxGeVector2d::kYAxis{0.0, 1.0};

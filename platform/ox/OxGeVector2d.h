// OxGeVector2d.h — a 2D vector value.
#pragma once
#include <cmath>

#include "ox/OxGeTol.h"

class OxGeMatrix2d;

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
  // The polar angle in (-pi, pi], counter-clockwise from the X axis.
  double angle() const { return std::atan2(y, x); }
  // The unsigned angle to v in [0, pi].
  double angleTo(const OxGeVector2d& v) const {
    return std::fabs(std::atan2(crossProduct(v), dotProduct(v)));
  }
  // As the 3D vector's: zero stays, an overflowing length is scaled first, a vector with a
  // component that is not finite normalises to the zero vector.
  OxGeVector2d normal(const OxGeTol& tol = OxGeContext::gTol) const {
    const double len = length();
    if (std::isfinite(len)) return len <= tol.equalVector() ? *this : OxGeVector2d(x / len, y / len);
    const double largest = std::fmax(std::fabs(x), std::fabs(y));
    if (!std::isfinite(largest) || std::isnan(x) || std::isnan(y)) return {};
    const OxGeVector2d scaled(x / largest, y / largest);
    const double scaledLength = scaled.length();
    return {scaled.x / scaledLength, scaled.y / scaledLength};
  }
  OxGeVector2d& normalize(const OxGeTol& tol = OxGeContext::gTol) { return *this = normal(tol); }
  // This vector turned a quarter counter-clockwise (same length).
  OxGeVector2d perpVector() const { return {-y, x}; }
  // Turns the vector counter-clockwise by angle (radians).
  OxGeVector2d& rotateBy(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return *this = OxGeVector2d(c * x - s * y, s * x + c * y);
  }
  // Applies the linear part of m (a vector has no position, so no translation).
  OxGeVector2d& transformBy(const OxGeMatrix2d& m);

  bool isZeroLength(const OxGeTol& tol = OxGeContext::gTol) const { return length() <= tol.equalPoint(); }
  bool isUnitLength(const OxGeTol& tol = OxGeContext::gTol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
  }
  bool isParallelTo(const OxGeVector2d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
  }
  // Parallel and pointing the same way.
  bool isCodirectionalTo(const OxGeVector2d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return normal(tol).isEqualTo(v.normal(tol), tol);
  }
  bool isPerpendicularTo(const OxGeVector2d& v, const OxGeTol& tol = OxGeContext::gTol) const {
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
  }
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

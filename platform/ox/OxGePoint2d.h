// OxGePoint2d.h — a 2D point value.
#pragma once
#include "ox/OxGeVector2d.h"

// Holds a 2D location and keeps it distinct from a displacement: subtracting two points gives a
// vector, and only a vector can be added to a point. Equality goes through the distance and the
// point tolerance. The transforming methods change the point in place and return it, so calls can
// be chained.
class OxGeMatrix2d;

class OxGePoint2d {
public:
  double x = 0.0, y = 0.0;

  constexpr OxGePoint2d() = default;
  constexpr OxGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const OxGePoint2d kOrigin;

  double distanceTo(const OxGePoint2d& p) const { return (*this - p).length(); }
  bool isEqualTo(const OxGePoint2d& p, const OxGeTol& tol = OxGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  OxGeVector2d asVector() const { return {x, y}; }

  OxGePoint2d& transformBy(const OxGeMatrix2d& m);
  // Turns the point counter-clockwise by angle (radians) about base.
  OxGePoint2d& rotateBy(double angle, const OxGePoint2d& base = kOrigin) {
    // Turns the offset from base, then adds base back: (2, 0) by a quarter turn about (1, 0) has
    // offset (1, 0), which becomes (0, 1), giving (1, 1).
    return *this = base + (*this - base).rotateBy(angle);
  }

  OxGeVector2d operator-(const OxGePoint2d& p) const { return {x - p.x, y - p.y}; }
  OxGePoint2d operator+(const OxGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OxGePoint2d operator-(const OxGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OxGePoint2d& operator+=(const OxGeVector2d& v) { x += v.x; y += v.y; return *this; }
  OxGePoint2d& operator-=(const OxGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  // Tolerant, hence not transitive: two points can each equal a third and not each other.
  bool operator==(const OxGePoint2d& p) const { return isEqualTo(p); }
};

inline constexpr OxGePoint2d OxGePoint2d::kOrigin{0.0, 0.0};

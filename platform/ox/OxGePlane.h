// OxGePlane.h — an unbounded plane in space.
#pragma once
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class OxGeLinearEnt3d;
class OxGeMatrix3d;

// A point of the plane (its origin) and a unit normal. Construction from input that fixes no
// plane (a zero normal, collinear or coincident points, zero coefficients) gives an invalid
// plane: isValid() is false and its normal is zero. The set forms instead answer false and
// leave the plane as it was.
class OxGePlane {
 public:
  constexpr OxGePlane() = default;  // the XY plane, normal +Z
  OxGePlane(const OxGePoint3d& origin, const OxGeVector3d& normal);
  // Through three points, origin being the plane's origin and the normal
  // (pntU - origin) x (pntV - origin).
  OxGePlane(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV);
  // The points with a·x + b·y + c·z + d = 0; the origin is the plane's point nearest (0, 0, 0).
  OxGePlane(double a, double b, double c, double d);

  static const OxGePlane kXYPlane;
  static const OxGePlane kYZPlane;
  static const OxGePlane kZXPlane;

  bool set(const OxGePoint3d& origin, const OxGeVector3d& normal, const OxGeTol& tol = OxGeContext::gTol);
  bool set(const OxGePoint3d& pntU, const OxGePoint3d& origin, const OxGePoint3d& pntV,
           const OxGeTol& tol = OxGeContext::gTol);
  bool set(double a, double b, double c, double d, const OxGeTol& tol = OxGeContext::gTol);
  bool isValid() const { return m_normal.lengthSqrd() > 0.0; }

  const OxGePoint3d& pointOnPlane() const { return m_origin; }
  const OxGeVector3d& normal() const { return m_normal; }
  // a, b, c the unit normal and d = -normal·origin.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // The plane's origin and in-plane unit axes: u is the normal's perpVector, v = normal x u.
  // So a horizontal plane with normal +Z has the X and Y axes, and a vertical plane has v = +Z.
  void getCoordSystem(OxGePoint3d& origin, OxGeVector3d& uAxis, OxGeVector3d& vAxis) const;

  // Positive on the side the normal points to.
  double signedDistanceTo(const OxGePoint3d& point) const;
  double distanceTo(const OxGePoint3d& point) const;
  bool isOn(const OxGePoint3d& point, const OxGeTol& tol = OxGeContext::gTol) const;
  // The foot of the perpendicular from point.
  OxGePoint3d closestPointTo(const OxGePoint3d& point) const;
  // Moves point along direction into the plane; false (result untouched) when the direction is
  // zero or parallel to the plane.
  bool projectPoint(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& result,
                    const OxGeTol& tol = OxGeContext::gTol) const;
  // Where the line or segment pierces the plane; false when it is parallel to the plane (also
  // when lying in it) or, for a segment, ends before reaching it.
  bool intersectWith(const OxGeLinearEnt3d& line, OxGePoint3d& point,
                     const OxGeTol& tol = OxGeContext::gTol) const;
  OxGePlane& transformBy(const OxGeMatrix3d& m);

 private:
  // For the constants: the normal is already of unit length.
  struct UnitNormal {};
  constexpr OxGePlane(const OxGePoint3d& origin, const OxGeVector3d& unitNormal, UnitNormal)
      : m_origin(origin), m_normal(unitNormal) {}

  OxGePoint3d m_origin;
  OxGeVector3d m_normal = OxGeVector3d::kZAxis;
};

inline constexpr OxGePlane OxGePlane::kXYPlane{OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, UnitNormal{}};
inline constexpr OxGePlane OxGePlane::kYZPlane{OxGePoint3d::kOrigin, OxGeVector3d::kXAxis, UnitNormal{}};
inline constexpr OxGePlane OxGePlane::kZXPlane{OxGePoint3d::kOrigin, OxGeVector3d::kYAxis, UnitNormal{}};

// OxGeCircArc2d.h — a circular arc, or a full circle, in the plane.
#pragma once
#include <numbers>

#include "ox/OxGeCurve2d.h"
#include "ox/OxGeExtents2d.h"

class OxGeExtents2d;
class OxGeLinearEnt2d;

// The point at angle a is center + radius·(cos a·ref + sin a·side), where side is the unit
// reference vector turned a quarter turn counter-clockwise, or clockwise for a clockwise arc.
// So angles (the parameter, in radians) are measured from the reference vector in the arc's own
// sense, and the arc runs from startAng to endAng with 0 < endAng - startAng <= 2 pi.
// The bulge of an arc is tan(included angle / 4), positive for a counter-clockwise arc: going
// from start to end, a positive bulge bends the arc out to the right of the chord.
class OxGeCircArc2d : public OxGeCurve2d {
 public:
  OxGeCircArc2d() = default;  // the unit circle about the origin, counter-clockwise
  // An end angle at or below the start angle is taken one turn on (so equal angles give a full
  // circle); a sweep beyond one turn is cut to one turn. A radius not above 0 gives an invalid arc.
  OxGeCircArc2d(const OxGePoint2d& center, double radius, double startAng = 0.0,
                double endAng = 2.0 * std::numbers::pi, const OxGeVector2d& refVec = OxGeVector2d::kXAxis,
                bool isClockWise = false);
  // From start to end with the given bulge; invalid for coincident points or a bulge within the
  // tolerance of 0 (that is a straight segment).
  OxGeCircArc2d(const OxGePoint2d& start, const OxGePoint2d& end, double bulge,
                const OxGeTol& tol = OxGeContext::gTol);
  // From start through point to end; invalid when the three are collinear or two coincide.
  OxGeCircArc2d(const OxGePoint2d& start, const OxGePoint2d& point, const OxGePoint2d& end,
                const OxGeTol& tol = OxGeContext::gTol);

  // The set forms answer false and leave the arc unchanged on the input the constructors
  // would turn into an invalid arc.
  bool set(const OxGePoint2d& start, const OxGePoint2d& end, double bulge,
           const OxGeTol& tol = OxGeContext::gTol);
  bool set(const OxGePoint2d& start, const OxGePoint2d& point, const OxGePoint2d& end,
           const OxGeTol& tol = OxGeContext::gTol);
  bool isValid() const { return m_radius > 0.0; }

  const OxGePoint2d& center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  const OxGeVector2d& refVec() const { return m_refVec; }
  bool isClockWise() const { return m_clockWise; }
  bool isClosed(const OxGeTol& tol = OxGeContext::gTol) const;
  void setCenter(const OxGePoint2d& center) { m_center = center; }
  void setRadius(double radius) { m_radius = radius; }
  void setAngles(double startAng, double endAng);
  // Restricts the arc to a part of its parameter range (from lower to upper bound, in the
  // arc's own angles). False, the arc unchanged, for an empty range or one that reaches
  // beyond the arc's ends by more than the point tolerance along the arc.
  bool setInterval(const OxGeInterval& range, const OxGeTol& tol = OxGeContext::gTol);
  // Normalised; a zero vector is ignored.
  void setRefVec(const OxGeVector2d& refVec);

  OxGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OxGePoint2d endPoint() const { return evalPoint(m_endAng); }
  OxGePoint2d midPoint() const { return evalPoint(0.5 * (m_startAng + m_endAng)); }
  // The unit tangent at param, pointing the way the arc runs.
  OxGeVector2d tangent(double param) const;
  // tan(sweep / 4), negative for a clockwise arc.
  double getBulge() const;
  // The smallest axis-aligned box holding the arc: its ends and every point of the circle
  // farthest along +X, +Y, -X or -Y that the arc passes.
  OxGeExtents2d boundingBox() const;

  std::unique_ptr<OxGeCurve2d> clone() const override { return std::make_unique<OxGeCircArc2d>(*this); }
  OxGeInterval interval() const override { return {m_startAng, m_endAng}; }
  OxGePoint2d evalPoint(double param) const override;
  // The angle of point seen from the center, taken within the arc when it lies there and
  // otherwise on the side of the nearer end: below startAng or above endAng, by less than a turn.
  double paramOf(const OxGePoint2d& point) const override;
  OxGePoint2d closestPointTo(const OxGePoint2d& point) const override;
  double length() const override { return m_radius * (m_endAng - m_startAng); }
  // For translations, rotations, mirrorings and uniform scalings; a mirroring reverses the sense.
  OxGeCircArc2d& transformBy(const OxGeMatrix2d& m) override;

  // The points the two have in common: count is 0, 1 (a tangent contact within the tolerance)
  // or 2, and the answer is count > 0. Points are in order along this arc. A line counts within
  // its bounds (a segment between its ends). Arcs on one circle that overlap along a length
  // have no single points and answer false; ones that only touch at their ends give those ends.
  bool intersectWith(const OxGeLinearEnt2d& line, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                     const OxGeTol& tol = OxGeContext::gTol) const;
  bool intersectWith(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                     const OxGeTol& tol = OxGeContext::gTol) const;

 private:
  // The unit vector at angle 90 degrees in the arc's sense.
  OxGeVector2d side() const { return m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector(); }
  // The angle of point in (-pi, pi], in the arc's sense from the reference vector.
  double angleOf(const OxGePoint2d& point) const;
  // Whether point lies within the arc's angles, up to the point tolerance along the arc.
  bool isWithinAngles(const OxGePoint2d& point, const OxGeTol& tol) const;
  // The angles the arc covers counter-clockwise from the X axis: [start, start + sweep].
  OxGeInterval ccwAngles() const;
  bool intersectSameCircle(const OxGeCircArc2d& arc, int& count, OxGePoint2d& p1, OxGePoint2d& p2,
                           const OxGeTol& tol) const;

  OxGePoint2d m_center;
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
  OxGeVector2d m_refVec = OxGeVector2d::kXAxis;
  bool m_clockWise = false;
};

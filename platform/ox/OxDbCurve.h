// OxDbCurve.h — the common base of curve entities: lines, arcs, circles, ellipses and splines.
#pragma once
#include <memory>

#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbEntity.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeCurve3d.h"

class OxGePlane;

// A curve entity holds one geometric curve (geCurve) and answers for it: end points,
// length, and its orthogonal projection onto a plane as a new entity.
class OxDbCurve : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbCurve)
public:
  virtual const OxGeCurve3d& geCurve() const = 0;
  OxGePoint3d startPoint() const;
  OxGePoint3d endPoint() const;
  double length() const { return geCurve().length(); }
  // The box around the curve, from points along it at short, equal parameter steps (exact
  // for lines and for arcs through their quadrant points).
  Oxad::ErrorStatus getGeomExtents(OxGeExtents3d& extents) const override;
  // The points where this curve and the other entity meet seen from above, appended at
  // elevation 0 (see OxDbPlanIntersect): eInvalidInput for a null entity, eNotImplemented
  // for kinds it does not know.
  Oxad::ErrorStatus intersectWith(const OxDbEntity* other, OxDb::Intersect type, std::vector<OxGePoint3d>& points) const;

  // The curve seen along the plane's normal and laid into the plane, as a new entity
  // outside any database with this entity's layer and colour. Lines stay lines and
  // splines splines; arcs, circles and ellipses become ellipses, or stay what they are
  // on a parallel plane; seen edge-on they become a line over their projected extent.
  // eDegenerateGeometry when nothing of length remains; eInvalidInput for an invalid plane.
  virtual Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane,
                                                   std::unique_ptr<OxDbCurve>& projected) const = 0;

protected:
  // Arcs and circles keep their angles from the arbitrary axis of their normal: the arc
  // of those angles, and the same arc re-expressed after its plane axes moved.
  static OxGeCircArc3d arcFromArbitraryAxis(const OxGePoint3d& center, const OxGeVector3d& normal, double radius,
                                            double startAngle, double endAngle);
  static void keepArbitraryAxis(OxGeCircArc3d& arc);
  // An angle in [0, 2 pi).
  static double normalizedAngle(double angle);
  // The entity's layer and colour onto a new curve.
  void copyPropertiesTo(OxDbCurve& other) const;
  // The projection of the conic centre + cos t·a + sin t·b (t from start to end; a
  // whole turn when `closed`) with plane normal `normal`, for arcs, circles and ellipses.
  Oxad::ErrorStatus projectConic(const OxGePoint3d& centre, const OxGeVector3d& a, const OxGeVector3d& b,
                                 const OxGeVector3d& normal, double start, double end, bool closed,
                                 const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const;
};

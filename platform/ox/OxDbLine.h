// OxDbLine.h — a line entity: a straight piece between two points.
#pragma once
#include "ox/OxDbCurve.h"
#include "ox/OxGeLineSeg3d.h"

// The host's line. Its entity parameter is the distance from the start point along the
// line, so the line runs from 0 to its length; the closest-point queries may extend it into
// the unbounded line through its ends.
class OxDbLine : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbLine)
public:
  static OxRxObject* create() { return new OxDbLine; }
  OxDbLine() = default;
  OxDbLine(const OxGePoint3d& start, const OxGePoint3d& end) : m_line(start, end) {}

  // Need write access (a line that is not in a database always has it).
  Oxad::ErrorStatus setStartPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setEndPoint(const OxGePoint3d& point);

  const OxGeCurve3d& geCurve() const override { return m_line; }
  const OxGeLineSeg3d& line() const { return m_line; }

  // The point at a distance from the start: eOutOfRange outside [0, length] beyond the
  // point tolerance.
  Oxad::ErrorStatus getPointAtParam(double param, OxGePoint3d& point) const;
  // The distance from the start of a point of the line's carrier: eInvalidInput for a point
  // off it.
  Oxad::ErrorStatus getParamAtPoint(const OxGePoint3d& point, double& param) const;
  // The line's point nearest to `point`; with `extend` the unbounded line's.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend = false) const;
  // The same with both seen along `direction` (nearest after projecting onto a plane normal
  // to it); a zero direction gives the 3D closest point.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& closest,
                                      bool extend = false) const;

  // The feet of both ends on the plane; eDegenerateGeometry for a line along its normal.
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGeLineSeg3d m_line;
};

// OxDbLine.h — a line entity: a straight segment between a start and an end point.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// The host's line. Its parameter is the distance from the start point along the line, so
// the segment runs from 0 to its length; the closest-point queries may extend it into the
// unbounded line through its ends.
class OxDbLine : public OxDbEntity {
  OX_DECLARE_MEMBERS(OxDbLine)
public:
  static OxRxObject* create() { return new OxDbLine; }

  OxDbLine() = default;
  OxDbLine(const OxGePoint3d& start, const OxGePoint3d& end) : m_start(start), m_end(end) {}

  const OxGePoint3d& startPoint() const { return m_start; }
  const OxGePoint3d& endPoint() const { return m_end; }
  // Writable objects only (a line that is not in a database always is).
  Oxad::ErrorStatus setStartPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setEndPoint(const OxGePoint3d& point);
  OxGeLineSeg3d segment() const { return OxGeLineSeg3d(m_start, m_end); }

  // The point at a distance from the start (beyond the ends along the line): eOutOfRange
  // outside [0, length] beyond the point tolerance.
  Oxad::ErrorStatus getPointAtParam(double param, OxGePoint3d& point) const;
  // The distance from the start of the foot of the point on the line: eInvalidInput for a
  // point off the line.
  Oxad::ErrorStatus getParamAtPoint(const OxGePoint3d& point, double& param) const;
  // The segment's point nearest to `point`; with `extend` the unbounded line's.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend = false) const;
  // The same with both seen along `direction` (nearest after projecting onto a plane
  // normal to it); a zero direction gives the 3D closest point.
  Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction, OxGePoint3d& closest,
                                      bool extend = false) const;

  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGePoint3d m_start;
  OxGePoint3d m_end;
};

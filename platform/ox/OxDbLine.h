// OxDbLine.h — a line entity: a straight piece between two points.
#pragma once
#include "ox/OxDbCurve.h"
#include "ox/OxGeLineSeg3d.h"

class OxDbLine : public OxDbCurve {
  OX_DECLARE_MEMBERS(OxDbLine)
public:
  static OxRxObject* create() { return new OxDbLine; }
  OxDbLine() = default;
  OxDbLine(const OxGePoint3d& start, const OxGePoint3d& end) : m_line(start, end) {}

  // Need write access.
  Oxad::ErrorStatus setStartPoint(const OxGePoint3d& point);
  Oxad::ErrorStatus setEndPoint(const OxGePoint3d& point);

  const OxGeCurve3d& geCurve() const override { return m_line; }
  const OxGeLineSeg3d& line() const { return m_line; }
  // The feet of both ends on the plane; eDegenerateGeometry for a line along its normal.
  Oxad::ErrorStatus getOrthoProjectedCurve(const OxGePlane& plane, std::unique_ptr<OxDbCurve>& projected) const override;
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxGeLineSeg3d m_line;
};

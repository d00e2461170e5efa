// PnParamCurvePart.h — a parametric part of the parametric-part module whose geometry is a curve.
#pragma once
#include <memory>

#include "ox/OxDbEntity.h"
#include "ox/OxGeCurve3d.h"
#include "ox/OxGePoint3d.h"

// A straight curve between two points (the module's curve parts of other shapes answer
// the same way); a part without points set has no curve.
class PnParamCurvePart : public OxDbEntity {
  OX_DECLARE_MEMBERS(PnParamCurvePart)
public:
  static OxRxObject* create() { return new PnParamCurvePart; }
  Oxad::ErrorStatus setEndPoints(const OxGePoint3d& start, const OxGePoint3d& end);
  // A new curve of the part, owned by the caller; null for a part without one.
  virtual std::unique_ptr<OxGeCurve3d> getCurve() const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  bool m_hasCurve = false;
  OxGePoint3d m_start;
  OxGePoint3d m_end;
};

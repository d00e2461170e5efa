// PnParamRunStart.h — the parametric-part module's marker of the curve part a run of curve parts starts with.
#pragma once
#include "ox/OxDbEntity.h"
#include "ox/OxDbObjectId.h"

class PnParamRunStart : public OxDbEntity {
  OX_DECLARE_MEMBERS(PnParamRunStart)
public:
  static OxRxObject* create() { return new PnParamRunStart; }
  Oxad::ErrorStatus setCurvePartId(const OxDbObjectId& id);
  // The curve part the run starts with.
  virtual OxDbObjectId getCurvePartId() const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;

private:
  OxDbObjectId m_curvePartId;
};

// PnNetworkPartDataField.h — one persistent part data field: a catalog value carried into the drawing.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpObj.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnNetworkPartDataField : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartDataField)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnNetworkPartDataField() override = default;
};

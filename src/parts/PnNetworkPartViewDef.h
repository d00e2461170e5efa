// PnNetworkPartViewDef.h — the view definition of a part definition.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpObj.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnNetworkPartViewDef : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartViewDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnNetworkPartViewDef() override = default;
};

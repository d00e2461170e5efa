// PnNetworkPartRecord.h — the persistent part data record: fields keyed by context id and index.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpObj.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnNetworkPartRecord : public PnImpObj {
  PN_DECLARE_MEMBERS(PnNetworkPartRecord)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnNetworkPartRecord() override = default;
};

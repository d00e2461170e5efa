// PnImpNetworkPartDef.h — the data and filing of a part definition.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnImpDictRecord.h"

// The implementation half of the split: made by class, it holds the data and files it
// through vexOutFields and vexInFields.
class PnImpNetworkPartDef : public PnImpDictRecord {
  PN_DECLARE_MEMBERS(PnImpNetworkPartDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnImpNetworkPartDef() override = default;
};

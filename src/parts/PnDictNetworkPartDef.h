// PnDictNetworkPartDef.h — the drawing dictionary of part definitions.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDict.h"

// Reaches the drawing's "PN_NETWORK_PART_DEFS" dictionary, whose records are
// PnDbNetworkPartDef objects.
class PnDictNetworkPartDef : public EvDict {
  PN_DECLARE_MEMBERS(PnDictNetworkPartDef)
public:
  ~PnDictNetworkPartDef() override = default;
};

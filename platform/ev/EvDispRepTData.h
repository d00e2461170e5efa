// EvDispRepTData.h — the per-object cache of data a display representation draws from.
#pragma once
#include "ox/OxRxObject.h"

// A display representation keeps one of these per object it draws, so drawing again
// does not recompute what did not change. Not filed.
class EvDispRepTData : public OxRxObject {
  OX_DECLARE_MEMBERS(EvDispRepTData)
public:
  ~EvDispRepTData() override = default;
};

// PnDispRepTDataSectionProjectionNetworkPart.h — the per-object display data of section projection parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of section projection parts for each object it
// draws.
class PnDispRepTDataSectionProjectionNetworkPart : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataSectionProjectionNetworkPart)
public:
  ~PnDispRepTDataSectionProjectionNetworkPart() override = default;
};

// PnDispRepTDataGraphProfileNetworkPart.h — the per-object display data of profile-view parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of profile-view parts for each object it draws.
class PnDispRepTDataGraphProfileNetworkPart : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataGraphProfileNetworkPart)
public:
  ~PnDispRepTDataGraphProfileNetworkPart() override = default;
};

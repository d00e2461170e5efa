// PnDispRepTDataNetwork.h — the per-object display data of networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

// Cached by the display representation of networks for each object it draws.
class PnDispRepTDataNetwork : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataNetwork)
public:
  ~PnDispRepTDataNetwork() override = default;
};

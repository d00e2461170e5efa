// PnDbNetworkChangeInformation.h — what changed in a network.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbChangeInformation.h"

// Handed to the base module's change notifications when a network changes.
class PnDbNetworkChangeInformation : public PnDbChangeInformation {
  PN_DECLARE_MEMBERS(PnDbNetworkChangeInformation)
public:
  ~PnDbNetworkChangeInformation() override = default;
};

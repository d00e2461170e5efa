// PnDispRepTDataGraphProfileNetworkPart.h — the per-object display data of profile-view parts.
#pragma once
#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class EvStreamOxad;
class PnDbGraphProfileNetworkPart;

// Cached by the display representation of profile-view parts for each object it draws:
// the stream of the current draw and the part being drawn (open for read by the host),
// both set by prepare; finish clears the stream.
class PnDispRepTDataGraphProfileNetworkPart : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataGraphProfileNetworkPart)
public:
  ~PnDispRepTDataGraphProfileNetworkPart() override = default;

  EvStreamOxad* drawContext = nullptr;
  const PnDbGraphProfileNetworkPart* entity = nullptr;
};

// PnDispRepTDataSectionProjectionNetworkPart.h — the per-object display data of section projection parts.
#pragma once
#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class EvStreamOxad;
class PnDbSectionProjectionNetworkPart;

// Cached by the display representation of section projection parts for each object it
// draws: the part bound for the draw (null when binding failed) and the stream it is
// drawn into; both are cleared when the draw ends.
class PnDispRepTDataSectionProjectionNetworkPart : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataSectionProjectionNetworkPart)
public:
  ~PnDispRepTDataSectionProjectionNetworkPart() override = default;

  const PnDbSectionProjectionNetworkPart* drawnObject = nullptr;
  EvStreamOxad* drawable = nullptr;
};

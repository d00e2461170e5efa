// PnDispRepTDataSectionPipeNetwork.h — the per-object display data of section pipe networks.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/EvDispRepTData.h"

class OxDbEntity;
class PnDbSectionPipeNetwork;

// Cached by the display representation of section pipe networks for each object it
// draws.
class PnDispRepTDataSectionPipeNetwork : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataSectionPipeNetwork)
public:
  ~PnDispRepTDataSectionPipeNetwork() override = default;

  // The drawn network, set by the binding (null when it failed), and what was drawn.
  const PnDbSectionPipeNetwork* drawnObject = nullptr;
  const OxDbEntity* drawable = nullptr;
};

// PnDispRepTDataStructure.h — the per-object display data of structures in plan and model.
#pragma once
#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class PnDbStructure;
class PnDbStructureStyle;

// Cached by the display representation of structures in plan and model for each object
// it draws: the structure (open for read by the caller) and its style, opened by prepare
// and closed by finish.
class PnDispRepTDataStructure : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataStructure)
public:
  ~PnDispRepTDataStructure() override;

  const PnDbStructure* entity = nullptr;
  PnDbStructureStyle* style = nullptr;

  void releaseStyle();
};

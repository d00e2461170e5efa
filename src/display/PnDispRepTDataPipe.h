// PnDispRepTDataPipe.h — the per-object display data of pipes in plan and model.
#pragma once
#include <cstdint>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class EvDisplayComponent;
class EvHatchComponent;
class PnDbPipe;
class PnDbPipeStyle;

// Filled by the pipe representation's prepare for each pipe it draws, read by its draw:
// the pipe (open for read by the caller), its style (opened by prepare, closed by finish),
// the signed plan offsets of the walls and end lines (positive left of the pipe's
// direction) and the hatch settings. The defaults stand while prepare cannot replace
// them (a pipe without part definition whose style asks for the pipe's own sizes).
class PnDispRepTDataPipe : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataPipe)
public:
  ~PnDispRepTDataPipe() override;

  const PnDbPipe* entity = nullptr;
  PnDbPipeStyle* style = nullptr;
  double innerPositive = 1.0;
  double innerNegative = 1.0;
  double outerPositive = 1.2;
  double outerNegative = 1.2;
  double endPositive = 0.6;
  double endNegative = 0.6;
  std::int32_t hatchOption = 0;
  const EvDisplayComponent* hatchComponent = nullptr;
  const EvHatchComponent* hatchProperties = nullptr;
  bool alignHatch = false;

  // Closes the style when one is held.
  void releaseStyle();
};

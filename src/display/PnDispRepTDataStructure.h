// PnDispRepTDataStructure.h — the per-object display data of structures in plan and model.
#pragma once
#include <cstdint>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObjectId.h"

class PnDbStructure;
class PnDbStructureStyle;

// Cached by the display representation of structures in plan and model for each object
// it draws: the structure (open for read by the caller) and its style, opened by prepare
// and closed by finish; whether the view is a plan view; the style's view options; the
// plan symbol block and its scales; the outline pass the structure is in.
class PnDispRepTDataStructure : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataStructure)
public:
  ~PnDispRepTDataStructure() override;

  const PnDbStructure* entity = nullptr;
  PnDbStructureStyle* style = nullptr;
  bool planView = false;
  std::int32_t planViewOption = 0;
  std::int32_t modelViewOption = 0;
  std::int32_t modelSimpleSolidType = 0;
  OxDbObjectId planSymbolBlock;
  double scaleX = 1.0;
  double scaleY = 1.0;
  double scaleZ = 1.0;
  bool maskConnectedObjects = true;
  // 0 the body outline, 1 the symbol outline, 2 drawing.
  std::int32_t curvePass = 2;

  void releaseStyle();
};

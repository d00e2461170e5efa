// PnDispRepTDataPipeCSV.cpp — registration of PnDispRepTDataPipeCSV and the release of what it holds.
#include "display/PnDispRepTDataPipeCSV.h"

#include "style/PnDbPipeStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataPipeCSV, EvDispRepTData)

PnDispRepTDataPipeCSV::~PnDispRepTDataPipeCSV() {
  releaseStyle();
  drawContext = nullptr;
  entity = nullptr;
  crossings.clear();
}

void PnDispRepTDataPipeCSV::releaseStyle() {
  if (style != nullptr) style->close();
  style = nullptr;
  bodyHatchComponent = nullptr;
  bodyHatchProperties = nullptr;
}

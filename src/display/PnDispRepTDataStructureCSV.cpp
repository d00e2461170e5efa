// PnDispRepTDataStructureCSV.cpp — registration of PnDispRepTDataStructureCSV and the release of what it holds.
#include "display/PnDispRepTDataStructureCSV.h"

#include "style/PnDbStructureStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataStructureCSV, EvDispRepTData)

PnDispRepTDataStructureCSV::~PnDispRepTDataStructureCSV() {
  sectionOutline.reset();
  releaseStyle();
  drawContext = nullptr;
  entity = nullptr;
}

void PnDispRepTDataStructureCSV::releaseStyle() {
  if (style != nullptr && ownsStyle) style->close();
  style = nullptr;
  ownsStyle = false;
}

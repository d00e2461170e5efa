// PnDispRepTDataStructure.cpp — registration of PnDispRepTDataStructure and the release of its style.
#include "display/PnDispRepTDataStructure.h"

#include "style/PnDbStructureStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataStructure, EvDispRepTData)

PnDispRepTDataStructure::~PnDispRepTDataStructure() { releaseStyle(); }

void PnDispRepTDataStructure::releaseStyle() {
  if (style != nullptr) style->close();
  style = nullptr;
}

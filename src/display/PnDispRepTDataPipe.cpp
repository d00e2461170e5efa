// PnDispRepTDataPipe.cpp — registration of PnDispRepTDataPipe and the release of its style.
#include "display/PnDispRepTDataPipe.h"

#include "style/PnDbPipeStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataPipe, EvDispRepTData)

PnDispRepTDataPipe::~PnDispRepTDataPipe() { releaseStyle(); }

void PnDispRepTDataPipe::releaseStyle() {
  if (style != nullptr) style->close();
  style = nullptr;
}

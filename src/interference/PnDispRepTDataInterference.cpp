// PnDispRepTDataInterference.cpp — registration of PnDispRepTDataInterference and the release of its style.
#include "interference/PnDispRepTDataInterference.h"

#include "interference/PnDbInterferenceStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataInterference, EvDispRepTData)

PnDispRepTDataInterference::~PnDispRepTDataInterference() { releaseStyle(); }

void PnDispRepTDataInterference::releaseStyle() {
  if (style != nullptr) style->close();
  style = nullptr;
}

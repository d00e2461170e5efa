// PnDispRepTDataInterferenceCSV.cpp — registration of PnDispRepTDataInterferenceCSV and the release of its style.
#include "interference/PnDispRepTDataInterferenceCSV.h"

#include "interference/PnDbInterferenceStyle.h"

PN_DEFINE_IMP_CLASS(PnDispRepTDataInterferenceCSV, EvDispRepTData)

PnDispRepTDataInterferenceCSV::~PnDispRepTDataInterferenceCSV() { releaseStyle(); }

void PnDispRepTDataInterferenceCSV::releaseStyle() {
  if (style != nullptr) style->close();
  style = nullptr;
}

// PnDbGraphProfileStylePipeNetworkBand.cpp — registration of PnDbGraphProfileStylePipeNetworkBand and what its managers need.
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbGraphProfileStylePipeNetworkBand, PnDbGraphStyleProfileBands, L"PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE", PnProxy::kObject, 25, 2040, 1211)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().pipeNetworkBandStyleSchema = &PnDbGraphProfileStylePipeNetworkBand::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbGraphProfileStylePipeNetworkBand::registerAttributeSchema() {}

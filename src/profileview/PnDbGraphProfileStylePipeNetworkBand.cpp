// PnDbGraphProfileStylePipeNetworkBand.cpp — registration of PnDbGraphProfileStylePipeNetworkBand and its managers.
#include "profileview/PnDbGraphProfileStylePipeNetworkBand.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbGraphProfileStylePipeNetworkBand, PnDbGraphStyleProfileBands, L"PN_PROFILE_VIEW_PIPE_NETWORK_BAND_STYLE", PnProxy::kObject, 25, 2040, 1211)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbGraphProfileStylePipeNetworkBand> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbGraphProfileStylePipeNetworkBand::registerAttributeSchema() {}

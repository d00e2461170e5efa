// PnCsiPipeNetwork.cpp — the settings category's attribute initializer.
#include "frame/PnCsiPipeNetwork.h"

#include "frame/PnNetworkAppNames.h"
#include "pnv/PnAttributeInitializer.h"

namespace {

const PnAttributeInitializerT<PnCsiPipeNetwork> g_attributeInitializer(kPnCsiPipeNetworkGroup);

}  // namespace

// The settings' schema belongs to the command settings of this category and is added with
// them; until then the category registers no attributes.
void PnCsiPipeNetwork::registerAttributeSchema() {}

// PnDbPipeStyle.cpp — registration of PnDbPipeStyle and its managers.
#include "style/PnDbPipeStyle.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbPipeStyle, PnDbPipeStyleBase, L"PN_PIPE_STYLE", PnProxy::kObject, 25, 2063, 1206)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbPipeStyle> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipeStyle::registerAttributeSchema() {}

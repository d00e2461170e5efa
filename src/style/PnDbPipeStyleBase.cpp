// PnDbPipeStyleBase.cpp — registration of PnDbPipeStyleBase and its managers.
#include "style/PnDbPipeStyleBase.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbPipeStyleBase, PnDbStyle, L"PN_PIPE_STYLE_BASE", PnProxy::kObject, 25, 2283, 1206)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbPipeStyleBase> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipeStyleBase::registerAttributeSchema() {}

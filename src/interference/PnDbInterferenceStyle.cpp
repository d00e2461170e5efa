// PnDbInterferenceStyle.cpp — registration of PnDbInterferenceStyle and its managers.
#include "interference/PnDbInterferenceStyle.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbInterferenceStyle, PnDbStyle, L"PN_INTERFERENCE_STYLE", PnProxy::kObject, 25, 2057, 1202)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbInterferenceStyle> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterferenceStyle::registerAttributeSchema() {}

// PnDbInterferenceCheck.cpp — registration of PnDbInterferenceCheck and its managers.
#include "interference/PnDbInterferenceCheck.h"

#include "interference/PnImpInterferenceCheck.h"
#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbInterferenceCheck, PnDbGeo, L"PN_INTERFERENCE_CHECK", PnProxy::kEntity, 25, 2050, 1201)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbInterferenceCheck> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

PnImpObj* PnDbInterferenceCheck::newImplementation() const { return new PnImpInterferenceCheck; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterferenceCheck::registerAttributeSchema() {}

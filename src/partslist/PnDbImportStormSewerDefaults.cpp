// PnDbImportStormSewerDefaults.cpp — registration of PnDbImportStormSewerDefaults and its managers.
#include "partslist/PnDbImportStormSewerDefaults.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbImportStormSewerDefaults, PnDbTreeNode, L"PN_IMPORT_STORM_SEWER_DEFAULTS", PnProxy::kObject, 25, 2128, 1204)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbImportStormSewerDefaults> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbImportStormSewerDefaults::registerAttributeSchema() {}

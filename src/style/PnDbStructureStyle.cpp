// PnDbStructureStyle.cpp — registration of PnDbStructureStyle and its managers.
#include "style/PnDbStructureStyle.h"

#include "pnv/PnAttributeInitializer.h"

PN_DEFINE_DB_CLASS(PnDbStructureStyle, PnDbStyle, L"PN_STUCTURE_STYLE", PnProxy::kObject, 25, 2068, 1206)

namespace {

// Kept by the base module under the module's group; run once the group is registered.
PnAttributeInitializerT<PnDbStructureStyle> g_attributeInitializer(kPnNetworkGroup);

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbStructureStyle::registerAttributeSchema() {}

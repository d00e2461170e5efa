// PnDbImportStormSewerDefaults.cpp — registration of PnDbImportStormSewerDefaults and what its managers need.
#include "partslist/PnDbImportStormSewerDefaults.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbImportStormSewerDefaults, PnDbTreeNode, L"PN_IMPORT_STORM_SEWER_DEFAULTS", PnProxy::kObject, 25, 2128, 1204)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().importStormSewerDefaultsSchema = &PnDbImportStormSewerDefaults::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbImportStormSewerDefaults::registerAttributeSchema() {}

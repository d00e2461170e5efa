// PnDbStructureStyle.cpp — registration of PnDbStructureStyle and what its managers need.
#include "style/PnDbStructureStyle.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbStructureStyle, PnDbStyle, L"PN_STUCTURE_STYLE", PnProxy::kObject, 25, 2068, 1206)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().structureStyleSchema = &PnDbStructureStyle::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbStructureStyle::registerAttributeSchema() {}

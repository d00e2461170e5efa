// PnDbPipeStyle.cpp — registration of PnDbPipeStyle and what its managers need.
#include "style/PnDbPipeStyle.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbPipeStyle, PnDbPipeStyleBase, L"PN_PIPE_STYLE", PnProxy::kObject, 25, 2063, 1206)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().pipeStyleSchema = &PnDbPipeStyle::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipeStyle::registerAttributeSchema() {}

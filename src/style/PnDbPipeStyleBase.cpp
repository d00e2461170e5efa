// PnDbPipeStyleBase.cpp — registration of PnDbPipeStyleBase and what its managers need.
#include "style/PnDbPipeStyleBase.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbPipeStyleBase, PnDbStyle, L"PN_PIPE_STYLE_BASE", PnProxy::kObject, 25, 2283, 1206)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().pipeStyleBaseSchema = &PnDbPipeStyleBase::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipeStyleBase::registerAttributeSchema() {}

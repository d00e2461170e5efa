// PnDbInterferenceStyle.cpp — registration of PnDbInterferenceStyle and what its managers need.
#include "interference/PnDbInterferenceStyle.h"

#include "frame/PnFrameCallbacks.h"

PN_DEFINE_DB_CLASS(PnDbInterferenceStyle, PnDbStyle, L"PN_INTERFERENCE_STYLE", PnProxy::kObject, 25, 2057, 1202)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().interferenceStyleSchema = &PnDbInterferenceStyle::registerAttributeSchema;
  return true;
}();

}  // namespace

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterferenceStyle::registerAttributeSchema() {}

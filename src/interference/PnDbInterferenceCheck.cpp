// PnDbInterferenceCheck.cpp — registration of PnDbInterferenceCheck and what its managers need.
#include "interference/PnDbInterferenceCheck.h"

#include "frame/PnFrameCallbacks.h"
#include "interference/PnImpInterferenceCheck.h"

PN_DEFINE_DB_CLASS(PnDbInterferenceCheck, PnDbGeo, L"PN_INTERFERENCE_CHECK", PnProxy::kEntity, 25, 2050, 1201)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().interferenceCheckSchema = &PnDbInterferenceCheck::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbInterferenceCheck::newImplementation() const { return new PnImpInterferenceCheck; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterferenceCheck::registerAttributeSchema() {}

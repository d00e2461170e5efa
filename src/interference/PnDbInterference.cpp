// PnDbInterference.cpp — registration of PnDbInterference and what its managers need.
#include "interference/PnDbInterference.h"

#include "frame/PnFrameCallbacks.h"
#include "interference/PnImpInterference.h"

PN_DEFINE_DB_CLASS(PnDbInterference, PnDbGeo, L"PN_INTERFERENCE", PnProxy::kEntity, 25, 2047, 1202)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().interferenceSchema = &PnDbInterference::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbInterference::newImplementation() const { return new PnImpInterference; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbInterference::registerAttributeSchema() {}

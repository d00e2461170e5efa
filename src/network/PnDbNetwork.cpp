// PnDbNetwork.cpp — registration of PnDbNetwork and what its managers need.
#include "network/PnDbNetwork.h"

#include "frame/PnFrameCallbacks.h"
#include "network/PnImpNetwork.h"

PN_DEFINE_DB_CLASS(PnDbNetwork, PnDbNetworkBase, L"PN_NETWORK", PnProxy::kEntity, 25, 2051, 1203)

namespace {

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().networkSchema = &PnDbNetwork::registerAttributeSchema;
  return true;
}();

}  // namespace

PnImpObj* PnDbNetwork::newImplementation() const { return new PnImpNetwork; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbNetwork::registerAttributeSchema() {}

Oxad::ErrorStatus PnDbNetwork::setFlag(bool flag) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_updateFlag = flag;
  return Oxad::eOk;
}

// PnDbPipe.cpp — registration of PnDbPipe and what its managers need.
#include "pipe/PnDbPipe.h"

#include "frame/PnFrameCallbacks.h"
#include "pipe/PnBaseProtocolsPnDbPipe.h"
#include "pipe/PnImpPipe.h"

PN_DEFINE_DB_CLASS(PnDbPipe, PnDbNetworkPart, L"PN_PIPE", PnProxy::kEntity, 25, 2053, 1205)

namespace {

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots.
const bool g_managerSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.pipeSchema = &PnDbPipe::registerAttributeSchema;
  slots.newPipeBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbPipe>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipe::newImplementation() const { return new PnImpPipe; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbPipe::registerAttributeSchema() {}

// PnDbStructure.cpp — registration of PnDbStructure and what its managers need.
#include "structure/PnDbStructure.h"

#include "frame/PnFrameCallbacks.h"
#include "structure/PnBaseProtocolsPnDbStructure.h"
#include "structure/PnImpStructure.h"

PN_DEFINE_DB_CLASS(PnDbStructure, PnDbNetworkPart, L"PN_STRUCTURE", PnProxy::kEntity, 25, 2054, 1207)

namespace {

// The frame's managers register the class's schema and make its protocol-extension
// object through these slots.
const bool g_managerSlotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.structureSchema = &PnDbStructure::registerAttributeSchema;
  slots.newStructureBaseProtocols = &pnNewObject<PnBaseProtocolsPnDbStructure>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructure::newImplementation() const { return new PnImpStructure; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbStructure::registerAttributeSchema() {}

// PnDbStructureLabel.cpp — registration of PnDbStructureLabel and what its managers need.
#include "labels/PnDbStructureLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureLabeling.h"
#include "labels/PnImpStructureLabel.h"

PN_DEFINE_DB_CLASS(PnDbStructureLabel, PnDbFeatureLabel, L"PN_STRUCTURE_LABEL", PnProxy::kEntity, 25, 2167, 1209)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureLabel::newImplementation() const { return new PnImpStructureLabel; }

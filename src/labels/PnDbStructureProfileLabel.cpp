// PnDbStructureProfileLabel.cpp — registration of PnDbStructureProfileLabel and what its managers need.
#include "labels/PnDbStructureProfileLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureProfileLabeling.h"
#include "labels/PnImpStructureProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbStructureProfileLabel, PnDbPartProfileLabel, L"PN_STRUCTURE_PROFILE_LABEL", PnProxy::kEntity, 25, 2169, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureProfileLabel, PnDbPartProfileLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureProfileLabel::newImplementation() const { return new PnImpStructureProfileLabel; }

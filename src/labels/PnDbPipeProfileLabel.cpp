// PnDbPipeProfileLabel.cpp — registration of PnDbPipeProfileLabel and what its managers need.
#include "labels/PnDbPipeProfileLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeProfileLabeling.h"
#include "labels/PnImpPipeProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2159, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabel, PnDbPipeProfileLabelBase)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeProfileLabel::newImplementation() const { return new PnImpPipeProfileLabel; }

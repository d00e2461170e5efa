// PnDbPipeLabel.cpp — registration of PnDbPipeLabel and what its managers need.
#include "labels/PnDbPipeLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"
#include "labels/PnImpPipeLabel.h"

PN_DEFINE_DB_CLASS(PnDbPipeLabel, PnDbFeatureLabel, L"PN_PIPE_LABEL", PnProxy::kEntity, 25, 2157, 1209)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeLabel::newImplementation() const { return new PnImpPipeLabel; }

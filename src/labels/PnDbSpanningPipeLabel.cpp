// PnDbSpanningPipeLabel.cpp — registration of PnDbSpanningPipeLabel and what its managers need.
#include "labels/PnDbSpanningPipeLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbSpanningPipeLabeling.h"
#include "labels/PnImpSpanningPipeLabel.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_LABEL", PnProxy::kEntity, 25, 2163, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeLabel, PnDbFeatureLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newSpanningPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbSpanningPipeLabel::newImplementation() const { return new PnImpSpanningPipeLabel; }

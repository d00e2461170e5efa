// PnDbSpanningPipeProfileLabel.cpp — registration of PnDbSpanningPipeProfileLabel and what its managers need.
#include "labels/PnDbSpanningPipeProfileLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbSpanningPipeProfileLabeling.h"
#include "labels/PnImpSpanningPipeProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel, L"PN_SPANNING_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2165, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbSpanningPipeProfileLabel, PnDbFeatureLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newSpanningPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbSpanningPipeProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbSpanningPipeProfileLabel::newImplementation() const { return new PnImpSpanningPipeProfileLabel; }

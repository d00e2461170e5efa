// PnDbCrossingPipeProfileLabel.cpp — registration of PnDbCrossingPipeProfileLabel and what its managers need.
#include "labels/PnDbCrossingPipeProfileLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbCrossingPipeProfileLabeling.h"
#include "labels/PnImpCrossingPipeProfileLabel.h"

PN_DEFINE_DB_CLASS(PnDbCrossingPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_CROSSING_PROFILE_LABEL", PnProxy::kEntity, 25, 2459, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbCrossingPipeProfileLabel, PnDbPipeProfileLabelBase)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newCrossingPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbCrossingPipeProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbCrossingPipeProfileLabel::newImplementation() const { return new PnImpCrossingPipeProfileLabel; }

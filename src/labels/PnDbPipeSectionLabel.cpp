// PnDbPipeSectionLabel.cpp — registration of PnDbPipeSectionLabel and what its managers need.
#include "labels/PnDbPipeSectionLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeSectionLabeling.h"
#include "labels/PnImpPipeSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSectionLabelCollector.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"

PN_DEFINE_DB_CLASS(PnDbPipeSectionLabel, PnDbPartSectionLabel, L"PN_PIPE_SECTION_LABEL", PnProxy::kEntity, 25, 2161, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeSectionLabel, PnDbPartSectionLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newPipeSectionLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeSectionLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeSectionLabel::newImplementation() const { return new PnImpPipeSectionLabel; }

PN_DEFINE_SECTION_LABEL_CREATORS(PnDbPipeSectionLabel, PnDbPipe)

// PnDbStructureSectionLabel.cpp — registration of PnDbStructureSectionLabel and what its managers need.
#include "labels/PnDbStructureSectionLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureSectionLabeling.h"
#include "labels/PnImpStructureSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSectionLabelCollector.h"
#include "ox/OxHostHeap.h"
#include "structure/PnDbStructure.h"

PN_DEFINE_DB_CLASS(PnDbStructureSectionLabel, PnDbPartSectionLabel, L"PN_STRUCTURE_SECTION_LABEL", PnProxy::kEntity, 25, 2171, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureSectionLabel, PnDbPartSectionLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureSectionLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureSectionLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureSectionLabel::newImplementation() const { return new PnImpStructureSectionLabel; }

PN_DEFINE_SECTION_LABEL_CREATORS(PnDbStructureSectionLabel, PnDbStructure)

// PnDbStructureLabel.cpp — registration of PnDbStructureLabel and what its managers need.
#include "labels/PnDbStructureLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureLabeling.h"
#include "labels/PnImpStructureLabel.h"
#include "structure/PnStructureSlots.h"

PN_DEFINE_DB_CLASS(PnDbStructureLabel, PnDbFeatureLabel, L"PN_STRUCTURE_LABEL", PnProxy::kEntity, 25, 2167, 1209)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newStructureLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureLabeling>;
  pnStructureSlots().createStructureLabel = [](const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                               const OxGePoint3d& location, double value,
                                               OxDbDatabase* db) -> PnDbFeatureLabel* {
    return PnDbStructureLabel::create(false, styleId, structureId, location, value, nullptr, db, false);
  };
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureLabel::newImplementation() const { return new PnImpStructureLabel; }

PnDbStructureLabel* PnDbStructureLabel::create(bool, const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                               const OxGePoint3d& location, double value, OxGePoint3d* anchor,
                                               OxDbDatabase* db, bool) {
  if (styleId.isNull() || structureId.isNull()) return nullptr;
  auto* label = new PnDbStructureLabel;
  label->setAnchor(structureId, styleId, location, value);
  if (anchor != nullptr) *anchor = location;
  return static_cast<PnDbStructureLabel*>(appendOpen(db, label));
}

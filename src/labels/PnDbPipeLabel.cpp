// PnDbPipeLabel.cpp — registration of PnDbPipeLabel and what its managers need.
#include "labels/PnDbPipeLabel.h"

#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"
#include "labels/PnImpPipeLabel.h"
#include "pipe/PnPipeSlots.h"

PN_DEFINE_DB_CLASS(PnDbPipeLabel, PnDbFeatureLabel, L"PN_PIPE_LABEL", PnProxy::kEntity, 25, 2157, 1209)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().newPipeLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeLabeling>;
  pnPipeSlots().createPipeLabel = [](const OxDbObjectId& styleId, const OxDbObjectId& pipeId, double parameter,
                                     OxDbDatabase* db) -> PnDbFeatureLabel* {
    return PnDbPipeLabel::create(false, styleId, pipeId, nullptr, parameter, db, false);
  };
  pnPipeSlots().setLabelReferenceAlignment = &PnDbPipeLabel::setReferenceAlignment;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeLabel::newImplementation() const { return new PnImpPipeLabel; }

PnDbPipeLabel* PnDbPipeLabel::create(bool, const OxDbObjectId& styleId, const OxDbObjectId& pipeId, const void*,
                                     double parameter, OxDbDatabase* db, bool) {
  if (styleId.isNull() || pipeId.isNull()) return nullptr;
  auto* label = new PnDbPipeLabel;
  label->setAnchor(pipeId, styleId, OxGePoint3d::kOrigin, parameter);
  return static_cast<PnDbPipeLabel*>(appendOpen(db, label));
}

Oxad::ErrorStatus PnDbPipeLabel::setReferenceAlignment(PnDbFeatureLabel* label, const OxDbObjectId& alignmentId) {
  return label ? label->setReferenceAlignment(alignmentId) : Oxad::eNullObjectId;
}

// PnSpanLabelReactions.cpp — the spanning labels' change handling.
#include "labels/PnSpanLabelReactions.h"

#include "frame/PnServiceLookup.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelWriteStep.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnImpFeatureLabel.h"
#include "pnv/PnBaseServices.h"

bool PnSpanLabelReactions::handle(PnDbFeatureLabel& label, PnImpFeatureLabel& imp, const OxDbObject& object,
                                  int reason, bool listed, std::uint32_t anchorKind, const std::function<void()>& walk) {
  if (label.isErased()) return false;
  if (object.objectId() == imp.styleId()) {
    if (reason == PnDbFeatureLabel::kReasonModified && !object.isUndoing() && !label.isUndoing())
      PnLabelAnchoring::reattachLabelFeature(&label, {anchorKind});
    return false;
  }
  if (!listed) return false;
  if (reason == PnDbFeatureLabel::kReasonErased) {
    // Only a label this step made writable walks (one already open for write does not).
    const PnLabelWriteStep step(&label);
    if (step.status() == Oxad::eOk) walk();
    return false;
  }
  if (reason != PnDbFeatureLabel::kReasonModified || object.isUndoing() || label.isUndoing()) return false;
  {
    const PnLabelWriteStep step(&label);
    if (step.status() == Oxad::eOk) walk();
  }
  // The label's own update: now when it can be made writable, else once the command ends.
  const auto updateNow = [&] {
    const PnLabelWriteStep step(&label);
    if (step.status() != Oxad::eOk) return false;
    label.prepare();
    return true;
  };
  PnBaseServices* services = getBaseServices();
  if (services != nullptr && services->isCollectingUpdates(label.database())) {
    if (!(imp.canUpdateNow() && updateNow())) {
      imp.setDeferralFlag(1, true);
      services->addPendingUpdate(label.objectId(), 0);
    }
  } else if (services != nullptr) {
    if (!updateNow()) {
      imp.setDeferralFlag(2, true);
      services->addDeferredUpdate(label.objectId(), 0);
    }
  } else {
    updateNow();
  }
  return true;
}

// PnSpanLabelReactions.cpp — the spanning labels' change handling.
#include "labels/PnSpanLabelReactions.h"

#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelWriteStep.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnImpFeatureLabel.h"
#include "land/PnLandServices.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnBaseServices.h"

// The result tells the caller whether to go on to the label base: false lets the base have the
// notification, true ends it here. Only a modified listed part outside an undo gives true; the
// style and erase cases do their own work and still return false.
bool PnSpanLabelReactions::handle(PnDbFeatureLabel& label, PnImpFeatureLabel& imp, const OxDbObject& object,
                                  int reason, bool listed, std::uint32_t anchorKind, Refresh refresh,
                                  const std::function<void()>& walk) {
  if (label.isErased()) return false;
  // The style is tested before the listed flag, since a change of style concerns the label whether
  // or not the object is among its parts.
  if (object.objectId() == imp.styleId()) {
    // Other reasons, such as an erased style, and changes made while either object is undoing
    // leave the attachment alone.
    if (reason == PnDbFeatureLabel::kReasonModified && !object.isUndoing() && !label.isUndoing())
      PnLabelAnchoring::reattachLabelFeature(&label, {anchorKind});
    return false;
  }
  // From here on the object is one of the label's parts; what happens to other objects is left to
  // the label base.
  if (!listed) return false;
  if (reason == PnDbFeatureLabel::kReasonErased) {
    // Only a label this step made writable walks (one already open for write does not).
    const PnLabelWriteStep step(&label);
    // After an erase the run is walked but no update is requested here, and the base is still
    // told.
    if (step.status() == Oxad::eOk) walk();
    return false;
  }
  // Both objects are asked, because either the part or the label may be the one that is undoing.
  if (reason != PnDbFeatureLabel::kReasonModified || object.isUndoing() || label.isUndoing()) return false;
  {
    // The braces end this step before updateNow makes its own. With the label still open for write
    // from here, the second step would not get eOk, and the update would be put off although it
    // could be made now.
    const PnLabelWriteStep step(&label);
    if (step.status() == Oxad::eOk) walk();
  }
  // The label's own update: now when it can be made writable, else once the command ends.
  const auto updateNow = [&] {
    // This step stays alive to the end of the lambda, so the label is writable during the whole
    // update.
    const PnLabelWriteStep step(&label);
    if (step.status() != Oxad::eOk) return false;
    // The result of either call is not looked at: true from the lambda means the label could be
    // made writable, not that the update succeeded.
    refresh == Refresh::kPrepare ? label.prepare() : label.update();
    return true;
  };
  PnBaseServices* services = getBaseServices();
  if (services != nullptr && services->isCollectingUpdates(label.database())) {
    // canUpdateNow is asked first, and when it says no the label is not opened at all. Either
    // refusal leads to the same flag and queue, so the label is updated now or queued, not both.
    if (!(imp.canUpdateNow() && updateNow())) {
      // The flag number goes with the queue: 1 for the pending updates here, 2 for the deferred
      // updates below. It is set on the implementation before the label's id is queued.
      imp.setDeferralFlag(1, true);
      services->addPendingUpdate(label.objectId(), 0);
    }
  } else if (services != nullptr) {
    // Outside collecting, canUpdateNow is not consulted; failing to make the label writable is the
    // one ground for deferring.
    if (!updateNow()) {
      imp.setDeferralFlag(2, true);
      services->addDeferredUpdate(label.objectId(), 0);
    }
  } else {
    // Without base services there is no queue to fall back on, so the result is dropped and a
    // label that cannot be made writable is not updated by this call.
    updateNow();
  }
  // Also returned when the update was merely queued, or when the walk was skipped because the
  // label could not be made writable.
  return true;
}

// `checked` is written in two cases only: when not fixing, and when a reference was emptied. A
// null or resolved reference met while fixing leaves the caller's value as it was, so the caller
// must give it a value first.
bool PnSpanLabelReactions::auditOwnAlignment(PnImpFeatureLabel& label, OxDbAuditInfo& info, int& checked) {
  const PnvObjectReference alignment = PnPlanLabelValues::ownAlignment(label);
  // Being broken is not enough to stop here: the id must also be set. A broken reference with a
  // null id goes on, so that the fixing branch can empty it.
  if (alignment.isBroken() && !alignment.id().isNull()) return false;
  if (!info.fixErrors()) {
    // Reports without changing the label; no error is counted or printed by this function in this
    // mode.
    checked = PnLandServices::checkReference(alignment);
  } else if (!alignment.isNull() && alignment.id().isNull()) {
    // A path that leads to no object: the reference is emptied.
    OxDbObject* owner = label.ownerObject();
    // Done before the reference is replaced; an owner that is not an entity has no graphics to
    // mark, and the repair goes on without this step.
    if (auto* entity = OxDbEntity::cast(owner)) entity->recordGraphicsModified(true);
    // Index 0 is the label's own entry, and a default-built reference takes the place of the
    // unresolved one.
    PnLabelReferenceAlignment::setReferenceAlignmentAttribute(label, 0, PnvObjectReference());
    info.errorsFound(1);
    // The label is named by its owner's handle; without an owner an empty text is passed, so the
    // message is still printed.
    info.printError(owner, owner != nullptr ? owner->objectId().handle().toString() : std::wstring(), L"2",
                    EvResMgr::loadString(getResourceModuleName(), PnLabelId::kUnresolvedAlignmentMessage));
    // Matches the one error counted above, so found and fixed stay equal for this repair.
    info.errorsFixed(1);
    checked = 1;
  }
  // True means the caller may go on with its own checks, not that the reference was in order.
  return true;
}

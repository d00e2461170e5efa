// PnPlanLabelUpkeep.cpp — plan labels' reference alignment conversion, references, refresh and audit.
#include "labels/PnPlanLabelUpkeep.h"

#include "ev/EvReferenceCollector.h"
#include "ev/EvResMgr.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnImpFeatureLabel.h"
#include "land/PnLandServices.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbEntity.h"
#include "pnv/PnAttribute.h"

// Looks after the alignment reference in a plan label's entry 0: an old id attribute is converted
// to it, its id is reported to collectors, a change on its path stores it again, and an audit can
// clear it. Steps that answer a notice or erase or mark the label go through asWritable, which
// borrows write access for one step. Conversion and audit write directly, without upgrading the
// label themselves. Conversion returns early when the old attribute is absent, so running it twice
// is harmless.
void PnPlanLabelUpkeep::convertOldReferenceAlignment(PnImpFeatureLabel& label) {
  PnAttribute old(PnLabelId::kReferenceAlignment);
  if (!label.getEntryValue(0, PnLabelId::kReferenceAlignment, old)) return;
  label.removeEntryValue(0, PnLabelId::kReferenceAlignment);
  PnLabelReferenceAlignment::setReferenceAlignmentAttribute(label, 0, PnvObjectReference::fromId(old.objectIdValue()));
}

void PnPlanLabelUpkeep::collectReferenceAlignment(const PnImpFeatureLabel& label, EvReferenceCollector& collector) {
  collector.addReference(PnPlanLabelValues::ownAlignment(label).id());
}

namespace {

// Runs the step on the label's database object made writable for it: an object already
// open for write (eWasOpenForWrite) stays so, one upgraded goes back. False when the object
// cannot be reached or made writable.
template <class Step>
bool asWritable(PnImpFeatureLabel& label, Step step) {
  OxDbObject* owner = label.ownerObject();
  if (owner == nullptr) return false;
  const Oxad::ErrorStatus upgraded = owner->upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return false;
  // The step runs to its end before the downgrade and before this function returns, so the
  // callers' lambdas may capture their locals by reference.
  step(*owner);
  if (upgraded == Oxad::eOk) owner->downgradeOpen();
  return true;
}

}  // namespace

void PnPlanLabelUpkeep::referenceChanged(PnImpFeatureLabel& label, int reason, const OxDbObjectId& id) {
  constexpr int kPathChanged = 6;
  if (reason != kPathChanged) return;
  const PnvObjectReference reference = PnPlanLabelValues::ownAlignment(label);
  bool onPath = false;
  // With a path {X, Y, A}, a change of Y or A goes on to the update. An id outside the path, or an
  // empty path, ends here without the label being upgraded.
  for (const OxDbObjectId& entry : reference.path()) onPath = onPath || entry == id;
  if (!onPath) return;
  asWritable(label, [&](OxDbObject& owner) {
    // The reference was read before the upgrade and is stored back unchanged.
    PnLabelReferenceAlignment::setReferenceAlignmentAttribute(label, 0, reference);
    if (auto* entity = OxDbEntity::cast(&owner)) entity->recordGraphicsModified(true);
  });
}

bool PnPlanLabelUpkeep::eraseLabel(PnImpFeatureLabel& label) {
  return asWritable(label, [](OxDbObject& owner) { owner.erase(); });
}

bool PnPlanLabelUpkeep::markLabelChanged(PnImpFeatureLabel& label) {
  return asWritable(label, [](OxDbObject& owner) {
    if (auto* entity = OxDbEntity::cast(&owner)) entity->recordGraphicsModified(true);
  });
}

void PnPlanLabelUpkeep::registerForFixUp(const PnImpFeatureLabel& label, std::int16_t version) {
  PnNetworkServices* services = getNetworkServices();
  const PnLandServices* land = getLandServices();
  const OxDbObject* owner = label.ownerObject();
  OxDbDatabase* db = label.database();
  // Without the services, an owner object or a drawing there is nothing to register with, and the
  // label is passed over silently.
  if (services == nullptr || land == nullptr || owner == nullptr || db == nullptr) return;
  land->registerForUpgrade(services->getDrawingRecord(db), owner->objectId(), version);
}

Oxad::ErrorStatus PnPlanLabelUpkeep::auditReferenceAlignment(PnImpFeatureLabel& label, OxDbAuditInfo* info,
                                                            Oxad::ErrorStatus baseStatus) {
  // These two base results, or a missing audit info, end the check before the reference is looked
  // at.
  if (baseStatus == Oxad::eNoResult || baseStatus == Oxad::eInvalidInput || info == nullptr) return baseStatus;
  Oxad::ErrorStatus checked = Oxad::eOk;
  const PnvObjectReference reference = PnPlanLabelValues::ownAlignment(label);
  if (reference.isBroken()) {
    OxDbObject* owner = label.ownerObject();
    info->errorsFound(1);
    if (info->fixErrors()) {
      if (auto* entity = OxDbEntity::cast(owner)) entity->recordGraphicsModified(true);
      // The null reference replaces the broken one, so the label no longer has an alignment of its
      // own.
      PnLabelReferenceAlignment::setReferenceAlignmentAttribute(label, 0, PnvObjectReference());
      info->printError(owner, owner != nullptr ? owner->objectId().handle().toString() : std::wstring(), L"2",
                       EvResMgr::loadString(getResourceModuleName(), PnLabelId::kUnresolvedAlignmentMessage));
      info->errorsFixed(1);
      checked = Oxad::eFixedAllErrors;
    } else {
      info->printError(owner, L"ReferenceAlignment_Xref", L"unresolved", L"");
      checked = Oxad::eLeftErrorsUnfixed;
    }
  }
  // With eOk from the base, this check's result comes through: a broken reference gives
  // eFixedAllErrors when fixing is on and eLeftErrorsUnfixed when it is off.
  return baseStatus != Oxad::eOk ? baseStatus : checked;
}

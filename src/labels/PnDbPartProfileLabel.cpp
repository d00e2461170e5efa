// PnDbPartProfileLabel.cpp — registration of PnDbPartProfileLabel, its view reference and reference alignment.
#include "labels/PnDbPartProfileLabel.h"

#include "labels/PnImpPartProfileLabel.h"
#include "labels/PnPlanLabelAlignment.h"

// Registers the class and puts access checks in front of PnImpPartProfileLabel, which keeps the
// view reference. Writes go through writableImp to an implementation setter; reads return an empty
// value when read access is refused. The reference alignment takes a separate route through
// PnPlanLabelAlignment. At creation finishProfileLabel builds the view reference and leaves a
// callback in the request to fill the label. Later, an erase notice from that same view makes the
// label erase itself.
PN_DEFINE_DB_CLASS(PnDbPartProfileLabel, PnDbFeatureLabel, L"PN_PART_PROFILE_LABEL", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPartProfileLabel, PnDbFeatureLabel)

PnImpObj* PnDbPartProfileLabel::newImplementation() const { return new PnImpPartProfileLabel; }

namespace {

// Null stands for refused write access as well as for a cast that yields nothing, so callers need
// one test. The access check runs before the implementation is handed out for change.
PnImpPartProfileLabel* writableImp(PnDbPartProfileLabel& label) {
  if (label.assertWriteEnabled() != Oxad::eOk) return nullptr;
  return PnImpPartProfileLabel::cast(label.implementation());
}

}  // namespace

bool PnDbPartProfileLabel::setViewReference(const OxDbObjectId& viewId) {
  PnImpPartProfileLabel* imp = writableImp(*this);
  return imp != nullptr && imp->setViewReference(viewId, true);
}

bool PnDbPartProfileLabel::setViewReferenceWithPath(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& path,
                                                    OxDbDatabase* db) {
  PnImpPartProfileLabel* imp = writableImp(*this);
  return imp != nullptr && imp->setViewReferenceWithPath(viewId, path, db, true);
}

bool PnDbPartProfileLabel::setReferenceObject(const PnvObjectReference& view) {
  return setViewReferenceWithPath(view.id(), view.path(), view.database());
}

OxDbObjectId PnDbPartProfileLabel::getViewReferenceId() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  const auto* imp = PnImpPartProfileLabel::cast(implementation());
  return imp != nullptr ? imp->getViewReferenceId() : OxDbObjectId();
}

PnvObjectReference PnDbPartProfileLabel::getViewReference() const {
  if (assertReadEnabled() != Oxad::eOk) return {};
  const auto* imp = PnImpPartProfileLabel::cast(implementation());
  return imp != nullptr ? imp->viewReference() : PnvObjectReference();
}

Oxad::ErrorStatus PnDbPartProfileLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  return PnPlanLabelAlignment::set(*this, alignment);
}

bool PnDbPartProfileLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  return PnPlanLabelAlignment::get(*this, alignment);
}

PnDbFeatureLabel* PnDbPartProfileLabel::finishProfileLabel(PnDbPartProfileLabel* label, PnLabelCreationRequest& request,
                                                           const OxDbObjectId& viewId,
                                                           const std::vector<OxDbObjectId>& viewPath,
                                                           std::int32_t dimensionOption, double dimensionValue) {
  const PnvObjectReference view(viewId, viewPath, request.database);
  // The callback refers to the local view and copies the two numbers, so it may run only during
  // the finish call below, not from a request kept after this method returns.
  request.setOwnFields = [&view, dimensionOption, dimensionValue](PnDbFeatureLabel& made) {
    static_cast<PnDbPartProfileLabel&>(made).setReferenceObject(view);
    made.setEnumerationSetting(dimensionOption);
    made.setRealSetting(dimensionValue);
  };
  return PnLabelCreation::finish(label, request);
}

Oxad::ErrorStatus PnDbPartProfileLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  const auto* imp = PnImpPartProfileLabel::cast(implementation());
  // The test of object must stay first, since objectId() is called on it. A null view id is
  // excluded so that a label without a view cannot match an object whose own id is null.
  if (object == nullptr || imp == nullptr || isErased() || reason != kReasonErased ||
      imp->getViewReferenceId().isNull() || object->objectId() != imp->getViewReferenceId())
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  const Oxad::ErrorStatus upgraded = upgradeOpen();
  // eWasOpenForWrite counts as success because the label was already writable; another status
  // returns before anything is erased.
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return upgraded;
  const Oxad::ErrorStatus erased = erase();
  if (upgraded == Oxad::eOk) return downgradeOpen();
  return erased;
}

// PnDbPartSectionLabel.cpp — registration of PnDbPartSectionLabel and its access-checked forwarders.
#include "labels/PnDbPartSectionLabel.h"

#include "labels/PnImpPartSectionLabel.h"

PN_DEFINE_DB_CLASS(PnDbPartSectionLabel, PnDbFeatureLabel, L"PN_PART_SECTION_LABEL", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel, PnDbFeatureLabel)

PnImpObj* PnDbPartSectionLabel::newImplementation() const { return new PnImpPartSectionLabel; }

std::uint32_t PnDbPartSectionLabel::getCutIndex() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->cutIndex() : 0;
}

OxDbObjectId PnDbPartSectionLabel::getPartReferenceId() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->partReference().id() : OxDbObjectId();
}

OxDbObjectId PnDbPartSectionLabel::getPartReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path,
                                                    Oxad::ErrorStatus& status) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>(&status);
  if (imp == nullptr) return OxDbObjectId();
  id = imp->partReference().id();
  path = imp->partReference().path();
  status = Oxad::eOk;
  return id;
}

OxDbObjectId PnDbPartSectionLabel::getViewReferenceId() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->viewReference().id() : OxDbObjectId();
}

bool PnDbPartSectionLabel::setCutIndex(std::uint32_t index) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setCutIndex(index);
}

bool PnDbPartSectionLabel::setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                    OxDbDatabase* db, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setPartReferenceWithPath(id, path, db, markModified);
}

bool PnDbPartSectionLabel::setPartReference(const OxDbObjectId& id, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setPartReference(id, markModified);
}

bool PnDbPartSectionLabel::setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                    OxDbDatabase* db, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setViewReferenceWithPath(id, path, db, markModified);
}

bool PnDbPartSectionLabel::setViewReference(const OxDbObjectId& id, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setViewReference(id, markModified);
}

Oxad::ErrorStatus PnDbPartSectionLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  if (object == nullptr) return Oxad::eNullArgument;
  const auto* imp = dynamic_cast<const PnImpPartSectionLabel*>(implementation());
  const OxDbObjectId id = object->objectId();
  const bool named = imp != nullptr && !id.isNull() && (imp->viewReference().id() == id || imp->partReference().id() == id);
  if (isErased() || !named || reason != kReasonErased) return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  // The label lives only while its view and its part do.
  const Oxad::ErrorStatus upgraded = upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return upgraded;
  const Oxad::ErrorStatus es = erase(true);
  if (upgraded == Oxad::eOk) downgradeOpen();
  return es;
}

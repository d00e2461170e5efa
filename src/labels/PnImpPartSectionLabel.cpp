// PnImpPartSectionLabel.cpp — registration of PnImpPartSectionLabel: its references, cut index and filing.
#include "labels/PnImpPartSectionLabel.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "labels/PnViewLabelEvents.h"
#include "land/PnDbStyledGeo.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnOpenedObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

// Holds a section label's view, part and cut index, and keeps anchor 0 carrying the same three
// values. The reference setters store first and then have the section pipe network re-target the
// anchor, so the refresh works from the new values. Filing writes view, part and cut index after
// the base fields, and reading follows the same order. Records older than kReferenceRecordVersion
// hold plain ids, which are turned into references before the anchors are rebuilt from them.
PN_DEFINE_IMP_CLASS(PnImpPartSectionLabel, PnImpFeatureLabel)

namespace {

// The section pipe network's form of a reference: the block references, then the object.
PnvObjectPath pathOf(const PnvObjectReference& reference) {
  // The object goes last: a reference with path b1, b2 and id p gives b1, b2, p, and one without a
  // path gives p alone.
  PnvObjectPath path{reference.path()};
  path.ids.push_back(reference.id());
  return path;
}

// The label's reference value as an anchor entry: the object with its path as members.
PnAttribute referenceValue(std::uint32_t id, const PnvObjectReference& reference) {
  // A temporary definition builds the attribute, so the value has the same form as one set
  // directly on an anchor. The entry was stored just before, which is why findValue is
  // dereferenced without a test.
  PnFeatureAnchorDefinition holder;
  holder.setReference(id, reference);
  return *holder.findValue(id);
}

}  // namespace

void PnImpPartSectionLabel::markLabelModified() {
  // An owner that is not an entity leaves nothing to mark, and the call ends quietly.
  if (auto* entity = OxDbEntity::cast(ownerObject())) entity->recordGraphicsModified(true);
}

bool PnImpPartSectionLabel::refreshAnchorTarget(bool fromIds, bool onlyWhenTaken) {
  PnFeatureLabelComponent* entry = componentCount() > 0 ? componentForWrite(0) : nullptr;
  if (entry == nullptr || !entry->hasAnchor) return false;
  // The network must open, or the anchor stays as it was. The setters have stored their reference
  // by then and do not look at this result.
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (!network) return false;
  const PnvObjectPath part = fromIds ? PnvObjectPath::of(m_part.id()) : pathOf(m_part);
  const PnvObjectPath view = fromIds ? PnvObjectPath::of(m_view.id()) : pathOf(m_view);
  // The network works on a copy. With onlyWhenTaken set, a refusal leaves the stored anchor
  // untouched; without it, the copy is stored whatever the status.
  PnFeatureAnchorDefinition definition = entry->anchor;
  const Oxad::ErrorStatus es = network->retargetPartAnchorDefinition(part, m_cutIndex, view, definition);
  if (onlyWhenTaken && es != Oxad::eOk) return false;
  entry->anchor = definition;
  return true;
}

bool PnImpPartSectionLabel::setReference(PnvObjectReference& reference, const OxDbObjectId& id, bool markModified) {
  // Null never counts as the same, so null over null rebuilds the reference. An equal id keeps the
  // stored one with its path, and the anchor is refreshed in both cases.
  const bool same = !reference.id().isNull() && !id.isNull() && reference.id() == id;
  if (!same) reference = PnvObjectReference::fromId(id);
  refreshAnchorTarget(false, false);
  if (markModified) markLabelModified();
  return true;
}

bool PnImpPartSectionLabel::setReferenceWithPath(PnvObjectReference& reference, const OxDbObjectId& id,
                                                 const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                                 bool markModified) {
  if (path.empty()) return setReference(reference, id, markModified);
  bool changed = true;
  // A path is taken over only if the stored or the given id is null. When both are set, either the
  // new id is stored alone or nothing changes.
  if (reference.id().isNull() || id.isNull()) {
    if (db == nullptr) db = database();
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    reference = PnvObjectReference(id, path, db);
  } else if (id != reference.id()) {
    reference = PnvObjectReference::fromId(id);
  } else {
    // Only the return value tells the caller that the id was equal; the refresh and the marking
    // below still run.
    changed = false;
  }
  refreshAnchorTarget(false, false);
  if (markModified) markLabelModified();
  return changed;
}

bool PnImpPartSectionLabel::setViewReference(const OxDbObjectId& id, bool markModified) {
  return setReference(m_view, id, markModified);
}

bool PnImpPartSectionLabel::setPartReference(const OxDbObjectId& id, bool markModified) {
  return setReference(m_part, id, markModified);
}

bool PnImpPartSectionLabel::setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                     OxDbDatabase* db, bool markModified) {
  return setReferenceWithPath(m_view, id, path, db, markModified);
}

bool PnImpPartSectionLabel::setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                     OxDbDatabase* db, bool markModified) {
  return setReferenceWithPath(m_part, id, path, db, markModified);
}

bool PnImpPartSectionLabel::setCutIndex(std::uint32_t index) {
  if (index == m_cutIndex) return false;
  // Stored before the refresh, because refreshAnchorTarget reads m_cutIndex. If the network
  // refuses, the result is false but the new index stays.
  m_cutIndex = index;
  return refreshAnchorTarget(true, true);
}

void PnImpPartSectionLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const OxDbObjectId& id : m_view.referencedIds()) collector.addReference(id);
  for (const OxDbObjectId& id : m_part.referencedIds()) collector.addReference(id);
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
  // The style is reported only while the view can be opened; otherwise the references above are
  // still collected.
  if (const EvReadScope<PnDbStyledGeo> view(m_view.id()); view.isOpen()) collector.addId(view->styleId());
}

bool PnImpPartSectionLabel::hasExternalReferenceState() const {
  if (PnImpFeatureLabel::hasExternalReferenceState()) return true;
  for (const PnvObjectReference* reference : {&m_view, &m_part})
    if (reference->hasExternalState() || reference->mustResolveAfterLoad()) return true;
  return false;
}

void PnImpPartSectionLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kIgnored = 4;
  if (reason == kIgnored) return;
  // A section label redraws by marking its graphics changed, not through the label base's update.
  const auto markChanged = [](PnImpFeatureLabel& label) { PnPlanLabelUpkeep::markLabelChanged(label); };
  // A true answer ends the event here, so the base does not hear of it.
  if (PnViewLabelEvents::handle(*this, m_view, reason, id, markChanged)) return;
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpPartSectionLabel::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus base = PnImpFeatureLabel::audit(info);
  // These two base statuses end the audit before the view reference and the alignment are looked
  // at.
  if (base == Oxad::eNoResult || base == Oxad::eInvalidInput) return base;
  const Oxad::ErrorStatus view = m_view.audit(info, ownerObject());
  if (view == Oxad::eFixedAllErrors) markLabelModified();
  // The base's status takes precedence: the view's is passed on only when the base answered eOk.
  return PnPlanLabelUpkeep::auditReferenceAlignment(*this, info, base != Oxad::eOk ? base : view);
}

Oxad::ErrorStatus PnImpPartSectionLabel::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source); es != Oxad::eOk) return es;
  // A source of another class still gives eOk: the base fields are copied and the five fields here
  // keep their values.
  if (const auto* other = dynamic_cast<const PnImpPartSectionLabel*>(source)) {
    m_view = other->m_view;
    m_part = other->m_part;
    m_cutIndex = other->m_cutIndex;
    m_defaultDimensionOption = other->m_defaultDimensionOption;
    m_defaultDimensionValue = other->m_defaultDimensionValue;
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPartSectionLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (version < kReferenceRecordVersion) {
    // Before version 646 only the two ids are written, view first, without their paths. Their
    // results are not tested one by one; filerStatus at the end answers for them.
    filer->writeSoftPointerId(OxDbSoftPointerId(m_view.id()));
    filer->writeSoftPointerId(OxDbSoftPointerId(m_part.id()));
  } else {
    if (const Oxad::ErrorStatus es = m_view.dwgOutFields(filer); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = m_part.dwgOutFields(filer); es != Oxad::eOk) return es;
  }
  filer->writeUInt32(m_cutIndex);
  return filer->filerStatus();
}

void PnImpPartSectionLabel::convertSectionLabelAnchors() {
  for (int index = 0; index < componentCount(); ++index) {
    PnFeatureLabelComponent* entry = componentForWrite(index);
    if (entry == nullptr || !entry->hasAnchor) continue;
    // The definition rebuilt without the two old entries (the record keeps no removal).
    PnFeatureAnchorDefinition definition;
    // The kind is set only if the old anchor has one, so an anchor without a kind does not gain
    // one here.
    if (std::uint32_t kind = 0; entry->anchor.getKind(kind)) definition.setKind(kind);
    definition.setOwner(entry->anchor.owner());
    definition.setReference(entry->anchor.reference());
    definition.setContext(entry->anchor.context());
    definition.setKeyAttributeIds(entry->anchor.keyAttributeIds());
    if (entry->anchor.hasLocation()) definition.setLocation(entry->anchor.location());
    for (const PnAttribute& value : entry->anchor.values())
      if (value.id() != kOldViewId && value.id() != kOldPartId) definition.setValue(value);
    // Added to every converted anchor, whether or not it held the old ids. An anchor with
    // 0x0F001056 and 0x0F001049 ends up with 0x1A001063 and 0x1A001064 in their place, its other
    // values kept.
    definition.setValue(referenceValue(kViewReferenceId, m_view));
    definition.setValue(referenceValue(kPartReferenceId, m_part));
    entry->anchor = definition;
  }
}

Oxad::ErrorStatus PnImpPartSectionLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version < kReferenceRecordVersion) {
    OxDbSoftPointerId view;
    OxDbSoftPointerId part;
    filer->readSoftPointerId(&view);
    filer->readSoftPointerId(&part);
    // One test covers both reads and comes before either id is used, so a failed read leaves
    // m_view and m_part alone.
    if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
    m_view = PnvObjectReference::fromId(view);
    m_part = PnvObjectReference::fromId(part);
    // Must follow the two assignments above, since the anchors are given copies of m_view and
    // m_part.
    convertSectionLabelAnchors();
    PnPlanLabelUpkeep::convertOldReferenceAlignment(*this);
  } else {
    if (const Oxad::ErrorStatus es = m_view.dwgInFields(filer); es != Oxad::eOk) return es;
    if (const Oxad::ErrorStatus es = m_part.dwgInFields(filer); es != Oxad::eOk) return es;
    if (filer->filerType() == OxDb::kFileFiler && m_view.mustResolveAfterLoad())
      PnPlanLabelUpkeep::registerForFixUp(*this, version);
  }
  // The cut index closes the record in both layouts. It is read into a local so that a failed read
  // keeps the old index. It is stored directly, not through setCutIndex, so reading does not open
  // the network to re-target the anchor.
  std::uint32_t cutIndex = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&cutIndex); es != Oxad::eOk) return es;
  m_cutIndex = cutIndex;
  return filer->filerStatus();
}

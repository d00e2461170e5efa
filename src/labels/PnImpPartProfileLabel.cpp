// PnImpPartProfileLabel.cpp — registration of PnImpPartProfileLabel: the view reference and its filing.
#include "labels/PnImpPartProfileLabel.h"

#include <algorithm>

#include "ev/EvClassReadScope.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "labels/PnViewLabelEvents.h"
#include "ev/EvReferenceCollector.h"
#include "land/PnLandExternalDrawings.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"

// Keeps a part profile label's reference to its profile view in step with edits,
// external-reference events, copying and filing. The setters replace the reference and, when
// asked, mark the label changed; referenceChanged tests the same reference to choose between
// erasing, redrawing and passing the event on. Filing branches on kViewReferenceVersion. Reading
// an older record must store the view reference before the anchors are converted, because the
// conversion copies it into each of them.
PN_DEFINE_IMP_CLASS(PnImpPartProfileLabel, PnImpFeatureLabel)

void PnImpPartProfileLabel::getViewReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path,
                                             Oxad::ErrorStatus& status) const {
  id = m_viewReference.id();
  path = m_viewReference.path();
  status = m_viewReference.resolutionStatus();
}

void PnImpPartProfileLabel::markModified() {
  if (assertWriteEnabled() == Oxad::eOk) markChanged();
}

bool PnImpPartProfileLabel::setViewReference(const OxDbObjectId& id, bool mark) {
  // Two null ids do not count as equal, so setting null over null still stores a fresh reference,
  // which drops a leftover path, and returns true.
  if (!id.isNull() && m_viewReference.id() == id) return false;
  m_viewReference = PnvObjectReference::fromId(id);
  if (mark) markModified();
  return true;
}

bool PnImpPartProfileLabel::setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                     OxDbDatabase* db, bool mark) {
  if (path.empty()) return setViewReference(id, mark);
  if (!id.isNull() && !m_viewReference.id().isNull()) {
    // Both name a view: only the id is taken over, the stored path stays.
    if (m_viewReference.id() == id) return false;
    m_viewReference = PnvObjectReference::fromId(id);
  } else {
    // The path needs a drawing to belong to. The label's own comes second because database() can
    // be null, and the working drawing is the last resort.
    if (db == nullptr) db = database();
    if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
    m_viewReference = PnvObjectReference(id, path, db);
  }
  if (mark) markModified();
  return true;
}

void PnImpPartProfileLabel::collectReferences(EvReferenceCollector& collector) const {
  PnImpFeatureLabel::collectReferences(collector);
  for (const OxDbObjectId& id : m_viewReference.referencedIds()) collector.addReference(id);
  PnPlanLabelUpkeep::collectReferenceAlignment(*this, collector);
}

void PnImpPartProfileLabel::eraseLabel() { PnPlanLabelUpkeep::eraseLabel(*this); }

void PnImpPartProfileLabel::referenceChanged(int reason, const OxDbObjectId& id) {
  constexpr int kBlockLoaded = 1;
  constexpr int kBlockErased = 2;
  constexpr int kBlockReloaded = 3;
  constexpr int kIgnored = 4;
  constexpr int kBlockChanged = 5;
  constexpr int kPathChanged = 6;
  if (reason == kIgnored) return;
  const std::vector<OxDbObjectId>& path = m_viewReference.path();
  const bool viewThroughBlock = std::find(path.begin(), path.end(), id) != path.end();
  // The view is gone when its id is null while the stored path still runs through this block. The
  // owner test keeps eraseLabel from being called for a label without an owning object.
  const bool viewGone = m_viewReference.id().isNull() && viewThroughBlock && ownerObject() != nullptr;
  if (reason == kPathChanged && viewGone) return eraseLabel();
  // An erased block costs the label only when the view's database differs from its own; otherwise
  // the event goes on to the steps below.
  if (reason == kBlockErased && viewGone && m_viewReference.database() != database()) return eraseLabel();
  // A block the view is reached through changed, or the block of the view's drawing was
  // loaded again: the label is drawn again.
  const bool viewsDrawing = m_viewReference.database() != nullptr &&
                            PnLandExternalDrawings::drawingOf(id) == m_viewReference.database();
  // A changed block is matched through the view's path, a loaded one through the view's database.
  // The null test in viewsDrawing matters: without it, a null result of drawingOf would match a
  // reference that has no database.
  if ((reason == kBlockChanged && viewThroughBlock) ||
      ((reason == kBlockLoaded || reason == kBlockReloaded) && viewsDrawing))
    PnViewLabelEvents::updateLabel(*this);
  // Kind 6 for a block on the own alignment's path stores that reference again.
  PnPlanLabelUpkeep::referenceChanged(*this, reason, id);
  PnImpFeatureLabel::referenceChanged(reason, id);
}

Oxad::ErrorStatus PnImpPartProfileLabel::audit(OxDbAuditInfo* info) {
  // The base audit is an argument, so it has finished before the alignment audit starts, and its
  // status is handed on.
  return PnPlanLabelUpkeep::auditReferenceAlignment(*this, info, PnImpFeatureLabel::audit(info));
}

Oxad::ErrorStatus PnImpPartProfileLabel::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::copyFrom(source); es != Oxad::eOk) return es;
  const auto* other = PnImpPartProfileLabel::cast(source);
  // A source of another class is refused only here, after the base fields have been copied.
  if (other == nullptr) return Oxad::eInvalidInput;
  m_viewReference = other->m_viewReference;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPartProfileLabel::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (version < kViewReferenceVersion) {
    // Version 643 and below hold the bare id, so the path of block references does not go into
    // such a record.
    if (const Oxad::ErrorStatus es = filer->writeSoftPointerId(OxDbSoftPointerId(m_viewReference.id()));
        es != Oxad::eOk)
      return es;
  } else if (const Oxad::ErrorStatus es = m_viewReference.dwgOutFields(filer); es != Oxad::eOk) {
    return es;
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpPartProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  return readPartProfileLabelFields(filer, version);
}

Oxad::ErrorStatus PnImpPartProfileLabel::readPartProfileLabelFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpFeatureLabel::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version < kViewReferenceVersion) {
    OxDbSoftPointerId view;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&view); es != Oxad::eOk) return es;
    m_viewReference = PnvObjectReference::fromId(view);
    convertOldRecord();
  } else {
    if (const Oxad::ErrorStatus es = m_viewReference.dwgInFields(filer); es != Oxad::eOk) return es;
    // Only a read from a file registers the label; other filer types pass through this branch
    // without it.
    if (filer->filerType() == OxDb::kFileFiler && m_viewReference.mustResolveAfterLoad())
      PnPlanLabelUpkeep::registerForFixUp(*this, version);
  }
  return filer->filerStatus();
}

void PnImpPartProfileLabel::convertOldRecord() {
  for (int index = 0; index < componentCount(); ++index) {
    PnFeatureAnchorDefinition& anchor = componentForWrite(index)->anchor;
    // The definition has no single-value removal: its list is made again without the old entry.
    const std::vector<PnAttribute> values = anchor.values();
    anchor.newAttributeList();
    for (const PnAttribute& value : values)
      if (value.id() != kOldAnchorViewId) anchor.setValue(value);
    // Set on every anchor, including one that held no old view id.
    anchor.setReference(kAnchorViewReference, m_viewReference);
  }
  PnAttribute old(PnLabelId::kReferenceAlignment);
  if (!getEntryValue(0, PnLabelId::kReferenceAlignment, old)) return;
  // The value is already held in old, so the plain entry can go before its reference form is
  // stored.
  removeEntryValue(0, PnLabelId::kReferenceAlignment);
  PnLabelReferenceAlignment::setReferenceAlignmentAttribute(*this, 0,
                                                            PnvObjectReference::fromId(old.objectIdValue()));
}

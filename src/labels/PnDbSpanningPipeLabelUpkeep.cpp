// PnDbSpanningPipeLabelUpkeep.cpp — how spanning pipe plan labels follow their parts and style, and highlight their pipes.
#include <algorithm>

#include "frame/PnServiceLookup.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelWriteStep.h"
#include "ox/OxDbBlockReference.h"
#include "ox/OxDbFullSubentPath.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnBaseServices.h"

namespace {

using Imp = PnImpSpanningPipeLabel;

bool contains(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Oxad::ErrorStatus PnDbSpanningPipeLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  auto* imp = Imp::cast(implementation());
  if (object == nullptr || imp == nullptr || isErased()) return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  const OxDbObjectId changed = object->objectId();
  if (changed == imp->styleId()) {
    if (reason == kReasonModified && !object->isUndoing() && !isUndoing())
      PnLabelAnchoring::reattachLabelFeature(this, {PnLabelId::kPipeAnchorKind});
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  }
  if (!contains(imp->getPipes(), changed) && !contains(imp->getStructures(), changed))
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  if (reason == kReasonErased) {
    // Only a label this step made writable walks (one already open for write does not).
    const PnLabelWriteStep step(this);
    if (step.status() == Oxad::eOk) imp->updateSpannedParts();
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  }
  if (reason != kReasonModified || object->isUndoing() || isUndoing())
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  {
    const PnLabelWriteStep step(this);
    if (step.status() == Oxad::eOk) imp->updateSpannedParts();
  }
  // The label's own update: now when it can be made writable, else once the command ends.
  const auto prepareNow = [&] {
    const PnLabelWriteStep step(this);
    if (step.status() != Oxad::eOk) return false;
    prepare();
    return true;
  };
  PnBaseServices* services = getBaseServices();
  if (services != nullptr && services->isCollectingUpdates(database())) {
    if (!(imp->canUpdateNow() && prepareNow())) {
      imp->setDeferralFlag(1, true);
      services->addPendingUpdate(objectId(), 0);
    }
  } else if (services != nullptr) {
    if (!prepareNow()) {
      imp->setDeferralFlag(2, true);
      services->addDeferredUpdate(objectId(), 0);
    }
  } else {
    prepareNow();
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::highlight(const OxDbFullSubentPath& path) {
  std::vector<OxDbObjectId> pipes;
  getPipes(pipes);
  highlightPipes(pipes, true);
  m_pipesHighlighted = true;
  return PnDbFeatureLabel::highlight(path);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::unhighlight(const OxDbFullSubentPath& path) {
  std::vector<OxDbObjectId> pipes;
  getPipes(pipes);
  highlightPipes(pipes, false);
  m_pipesHighlighted = false;
  return PnDbFeatureLabel::unhighlight(path);
}

Oxad::ErrorStatus PnDbSpanningPipeLabel::subErase(bool erasing) {
  if (erasing && m_pipesHighlighted) {
    std::vector<OxDbObjectId> pipes;
    getPipes(pipes);
    highlightPipes(pipes, false);
    m_pipesHighlighted = false;
  }
  return PnDbFeatureLabel::subErase(erasing);
}

void PnDbSpanningPipeLabel::highlightPipes(const std::vector<OxDbObjectId>& ids, bool on) const {
  const std::vector<OxDbObjectId> path = getFeatureReference().path();
  for (const OxDbObjectId& id : ids) {
    if (!path.empty()) {
      std::vector<OxDbObjectId> full = path;
      full.push_back(id);
      OxDbObject* object = nullptr;
      if (oxdbOpenObject(object, path.front(), OxDb::kForRead) != Oxad::eOk) continue;
      if (auto* reference = OxDbBlockReference::cast(object)) {
        const OxDbFullSubentPath subentity(full, OxDbSubentId());
        on ? reference->highlight(subentity) : reference->unhighlight(subentity);
      }
      object->close();
      continue;
    }
    PnDbNetworkPart* part = nullptr;
    if (PnTypedOpen<PnDbNetworkPart>::open(part, id, OxDb::kForRead) != Oxad::eOk) continue;
    const OxDbFullSubentPath whole;
    on ? part->highlight(whole) : part->unhighlight(whole);
    part->close();
  }
}

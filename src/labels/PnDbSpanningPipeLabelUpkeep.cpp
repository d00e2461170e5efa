// PnDbSpanningPipeLabelUpkeep.cpp — how spanning pipe plan labels follow their parts and style, and highlight their pipes.
#include <algorithm>

#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSpanLabelReactions.h"
#include "parts/PnDbNetworkPart.h"

namespace {

using Imp = PnImpSpanningPipeLabel;

bool contains(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Oxad::ErrorStatus PnDbSpanningPipeLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  auto* imp = Imp::cast(implementation());
  if (object != nullptr && imp != nullptr) {
    const OxDbObjectId changed = object->objectId();
    const bool listed = contains(imp->getPipes(), changed) || contains(imp->getStructures(), changed);
    if (PnSpanLabelReactions::handle(*this, *imp, *object, reason, listed, PnLabelId::kPipeAnchorKind,
                                     [imp] { imp->updateSpannedParts(); }))
      return Oxad::eOk;
  }
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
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
  PnSpanLabelReactions::highlight<PnDbNetworkPart>(getFeatureReference().path(), ids, on);
}

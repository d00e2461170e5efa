// PnDbSpanningPipeLabelUpkeep.cpp — how spanning pipe plan labels follow their parts and style.
#include <algorithm>

#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnImpSpanningPipeLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnSpanLabelReactions.h"
#include "parts/PnDbNetworkPart.h"

namespace {

using Imp = PnImpSpanningPipeLabel;

// Decides whether a changed object belongs to the label's run and lets the shared span label
// reactions act on it. Membership is a linear search of the implementation's pipe and structure
// ids. A notice those reactions decline, or one without an object or implementation, goes to the
// label base.
bool contains(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Oxad::ErrorStatus PnDbSpanningPipeLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  auto* imp = Imp::cast(implementation());
  if (object != nullptr && imp != nullptr) {
    const OxDbObjectId changed = object->objectId();
    const bool listed = contains(imp->getPipes(), changed) || contains(imp->getStructures(), changed);
    // A true result ends the notice here, so the label base never sees it.
    if (PnSpanLabelReactions::handle(*this, *imp, *object, reason, listed, PnLabelId::kPipeAnchorKind,
                                     PnSpanLabelReactions::Refresh::kPrepare,
                                     [imp] { imp->updateSpannedParts(); }))
      return Oxad::eOk;
  }
  return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
}

// PnViewLabelEvents.cpp — erasing or updating view labels on external-reference events.
#include "labels/PnViewLabelEvents.h"

#include <algorithm>

#include "ev/EvOpenScope.h"
#include "labels/PnPlanLabelUpkeep.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnImpFeatureLabel.h"
#include "ox/OxDbBlockTableRecord.h"
#include "pnv/PnvObjectReference.h"

namespace {

// Decides what a label does when an external-reference event concerns its view. handle compares
// the event's block with the view reference's path and database, then erases the label, passes the
// change on or calls the given refresh; updateLabel is a refresh that works through the label's
// owner object.
enum : int { kLoaded = 1, kUnloaded = 2, kReloaded = 3, kResolved = 5, kPathChanged = 6 };

// Whether the block stands for the drawing (an external reference loaded as it).
bool blockShowsDrawing(const OxDbObjectId& blockId, const OxDbDatabase* drawing) {
  const EvReadScope<OxDbBlockTableRecord> block(blockId);
  // A null drawing is refused first, so it cannot match a block whose own database pointer is
  // null.
  return drawing != nullptr && block.isOpen() && block->xrefDatabase() == drawing;
}

}  // namespace

bool PnViewLabelEvents::handle(PnImpFeatureLabel& label, const PnvObjectReference& view, int kind,
                               const OxDbObjectId& blockId, Refresh refresh) {
  const std::vector<OxDbObjectId>& path = view.path();
  const bool onViewPath = std::find(path.begin(), path.end(), blockId) != path.end();
  const bool viewGone = view.id().isNull();
  switch (kind) {
    case kUnloaded:
      // The erase stands last in the chain, so it runs only once every condition holds.
      return view.database() != label.database() && viewGone && blockShowsDrawing(blockId, view.database()) &&
             PnPlanLabelUpkeep::eraseLabel(label);
    case kPathChanged:
      // If the erase fails, the path change is still passed on below.
      if (onViewPath && viewGone && PnPlanLabelUpkeep::eraseLabel(label)) return true;
      PnPlanLabelUpkeep::referenceChanged(label, kind, blockId);
      return false;
    case kLoaded:
    case kReloaded:
      if (blockShowsDrawing(blockId, view.database())) refresh(label);
      return false;
    case kResolved:
      if (onViewPath) refresh(label);
      return false;
    default:
      return false;
  }
}

void PnViewLabelEvents::updateLabel(PnImpFeatureLabel& label) {
  auto* owner = PnDbFeatureLabel::cast(label.ownerObject());
  if (owner == nullptr) return;
  const Oxad::ErrorStatus upgraded = owner->upgradeOpen();
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return;
  owner->update();
  // Lowered only if raised here; an owner already open for write stays so.
  if (upgraded == Oxad::eOk) owner->downgradeOpen();
}

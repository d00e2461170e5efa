// PnImpStructureLabels.cpp — turning the plan labels of old structure records into labels of their own.
#include "land/PnDbFeatureLabel.h"
#include "pipe/PnLegacyLabelPlacement.h"
#include "pnv/PnvEntityServices.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureSlots.h"

int PnImpStructure::createQueuedLabels() {
  OxDbObject* owner = ownerObject();
  // These early exits leave the queue as it is, so the labels can still be made by a later call.
  if (owner == nullptr || !PnvEntityServices::isFeature(owner)) return 0;
  const auto create = pnStructureSlots().createStructureLabel;
  const std::wstring layer = PnvEntityServices::layerName(owner);
  int count = 0;
  for (const QueuedLabel& queued : m_labelQueue) {
    if (!queued.properties) continue;
    const OxDbObjectId styleId = PnLegacyLabelPlacement::styleOf(*queued.properties);
    // Without a style or a registered create function the label is passed over, yet it is dropped
    // with the rest of the queue below.
    if (styleId.isNull() || create == nullptr) continue;
    PnDbFeatureLabel* label =
        create(false, styleId, owner->objectId(), {}, queued.position, queued.direction, owner->database(), false);
    if (label == nullptr) continue;
    ++count;
    label->setLayer(layer);
    PnLegacyLabelPlacement::apply(*label, *queued.properties, false);
    label->close();
  }
  // Cleared so that a second call does not make the labels twice.
  clearLabelQueue();
  return count;
}

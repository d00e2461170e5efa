// PnImpPipeLegacyLabels.cpp — turning the label items of old pipe records into pipe plan labels.
#include "land/PnDbFeatureLabel.h"
#include "land/PnLandLegacyItem.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnLegacyLabelPlacement.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/PnvEntityServices.h"

int PnImpPipe::convertLegacyItems() {
  OxDbObject* owner = ownerObject();
  if (owner == nullptr || !PnvEntityServices::isFeature(owner)) return 0;
  const auto create = pnPipeSlots().createPipeLabel;
  const std::wstring layer = PnvEntityServices::layerName(owner);
  int count = 0;
  for (const LegacyItem& pair : m_legacyItems) {
    if (!pair.second) continue;
    const OxDbObjectId styleId = PnLegacyLabelPlacement::styleOf(*pair.second);
    if (styleId.isNull() || create == nullptr) continue;
    double parameter = pair.first;
    PnDbFeatureLabel* label = create(false, styleId, owner->objectId(), {}, parameter, owner->database(), false);
    if (label == nullptr) continue;
    ++count;
    label->setLayer(layer);
    PnLegacyLabelPlacement::apply(*label, *pair.second, true);
    label->close();
  }
  // Items without a style go too: they are never written back.
  m_legacyItems.clear();
  return count;
}

int PnDbPipe::convertLegacyItems() {
  // The items are the implementation's own bookkeeping: the pipe is made writable
  // without recording undo (the labels are new objects, the items are never filed).
  if (!PnvEntityServices::isPreparedForWrite(this) && PnvEntityServices::prepareForWrite(this) != Oxad::eOk) return 0;
  return PnImpPipe::cast(implementation())->convertLegacyItems();
}

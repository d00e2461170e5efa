// EvLayerTest.cpp — the layer test on an entity's layer record.
#include "ev/EvLayerTest.h"

#include "ox/OxDbEntity.h"
#include "ox/OxDbLayerTableRecord.h"

bool EvLayerTest::isLayerHidden(const OxDbEntity& entity, bool frozenToo) {
  OxDbLayerTableRecord* layer = nullptr;
  if (entity.layerId().isNull() || oxdbOpenObject(layer, entity.layerId(), OxDb::kForRead) != Oxad::eOk) return false;
  const bool hidden = layer->isOff() || (frozenToo && layer->isFrozen());
  layer->close();
  return hidden;
}

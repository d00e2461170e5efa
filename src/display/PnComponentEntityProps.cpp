// PnComponentEntityProps.cpp — component properties on temporary entities.
#include "display/PnComponentEntityProps.h"

#include "ev/EvDisplayComponent.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDb3dSolid.h"

// Lends a display component's look to a temporary entity, and draws such an entity under a given
// component index by swapping the stream's component trait for one call and putting the caller's
// value back.
void PnComponentEntityProps::applyTo(OxDbEntity& entity, const EvDisplayComponent* component) {
  if (component == nullptr) return;
  entity.setColorIndex(component->color().colorIndex());
  if (!component->layerId().isNull()) entity.setLayer(component->layerId());
  if (auto* solid = OxDb3dSolid::cast(&entity)) solid->setLineWeight(component->lineweight());
}

bool PnComponentEntityProps::draw(EvStreamOxad& stream, const OxDbEntity& entity, int index) {
  const int before = stream.traits().component;
  stream.traits().component = index;
  const bool drawn = stream.drawEntity(entity);
  stream.traits().component = before;
  return drawn;
}

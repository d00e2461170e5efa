// PnComponentEntityProps.h — a style display component's properties given to a temporary host entity.
#pragma once

class EvDisplayComponent;
class EvStreamOxad;
class OxDbEntity;

// Display code builds host entities (solids, hatches, polylines, block references) only to
// draw them: they take the properties of one display component and are handed to the
// stream, which records them under the component's index.
class PnComponentEntityProps {
public:
  // Colour and layer of the component (the layer only when it names one); for a 3D solid
  // also its lineweight. Nothing for a null component.
  static void applyTo(OxDbEntity& entity, const EvDisplayComponent* component);
  // Draws the entity with the stream's traits marked as the component's (index); the
  // traits are as before afterwards. The stream's answer.
  static bool draw(EvStreamOxad& stream, const OxDbEntity& entity, int index);
};

// PnDbViewLabeling.cpp — drawing labels from their styles.
#include "land/PnDbViewLabeling.h"

#include <map>
#include <optional>

#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnLandLabelText.h"
#include "ox/OxRxClass.h"

// Draws a feature label as the texts of its style's components, each placed from an anchor and an
// offset. prepareDraw lets through only entities of labelClass, draw casts the entity and hands it
// to drawLabel, and drawLabel collects the components in use, finds their places and writes the
// texts to the stream.
OX_DEFINE_MEMBERS(PnDbViewLabeling, PnDbDispRep)

OxRxClass* PnDbViewLabeling::labelClass() const { return PnDbFeatureLabel::desc(); }

int PnDbViewLabeling::prepareDraw(EvStreamOxad& stream, EvDispRepTData&) {
  const OxDbEntity* entity = stream.entity();
  const OxRxClass* cls = labelClass();
  return entity != nullptr && cls != nullptr && entity->isKindOf(cls) ? kPrepareDraw : kPrepareNothing;
}

bool PnDbViewLabeling::draw(EvStreamOxad& stream, EvDispRepTData&) {
  const auto* label = PnDbFeatureLabel::cast(stream.entity());
  return label != nullptr && drawLabel(*label, stream) > 0;
}

int PnDbViewLabeling::drawLabel(const PnDbFeatureLabel& label, EvStreamOxad& stream) {
  const EvReadScope<PnDbLabelStyle> style(label.getStyleId());
  if (!style.isOpen()) return 0;
  // The map serves look-up by id while anchors are followed; `order` keeps the style's own
  // sequence for drawing, which the map's sorting would lose.
  std::map<OxDbObjectId, PnDbLabelStyleComponent::Text> components;
  std::vector<OxDbObjectId> order;
  for (const OxDbObjectId& id : style->getComponentIds()) {
    const EvReadScope<PnDbLabelStyleComponent> component(id);
    if (!component.isOpen() || !component->isInUse()) continue;
    components[id] = component->text();
    order.push_back(id);
  }
  OxGePoint3d anchor;
  const bool anchored = label.getComponentLocation(0, anchor) == Oxad::eOk;
  // A component's place: its anchor's (followed through other components) and its offset.
  std::map<OxDbObjectId, std::optional<OxGePoint3d>> placed;
  const auto place = [&](const OxDbObjectId& id, auto& self, std::size_t depth) -> std::optional<OxGePoint3d> {
    if (const auto known = placed.find(id); known != placed.end()) return known->second;
    const auto found = components.find(id);
    // A component not in use is missing from the map, so those anchored on it are not placed
    // either. The depth limit ends cycles: with two components anchored on each other the calls
    // reach depth 3, above the size 2, and give no place, while a chain without a cycle never gets
    // deeper than size - 1.
    if (found == components.end() || depth > components.size()) return std::nullopt;
    const PnDbLabelStyleComponent::Text& text = found->second;
    std::optional<OxGePoint3d> base;
    if (text.anchorComponent.isNull()) {
      if (anchored) base = anchor;
    } else {
      base = self(text.anchorComponent, self, depth + 1);
    }
    if (base) *base += OxGeVector3d(text.offsetX, text.offsetY, 0.0);
    // Failures are remembered too, so the members of a cycle are not followed again.
    placed[id] = base;
    return base;
  };
  int drawn = 0;
  for (const OxDbObjectId& id : order) {
    const std::optional<OxGePoint3d> at = place(id, place, 0);
    if (!at) continue;
    const PnDbLabelStyleComponent::Text& text = components[id];
    if (stream.text(*at, text.height, 0.0, PnLandLabelText::compose(label, text.contents))) ++drawn;
  }
  return drawn;
}

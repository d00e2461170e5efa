// PnLabelAnchoring.cpp — style anchor codes and re-attachment.
#include "labels/PnLabelAnchoring.h"

#include <algorithm>
#include <set>

#include "ev/EvOpenScope.h"
#include "labels/PnLabelIds.h"
#include "labels/PnLabelWriteStep.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"

namespace {

// The anchor point of a component in use and anchored on the feature; false otherwise.
bool featureAnchorPoint(const OxDbObjectId& componentId, std::uint32_t& code) {
  // The read scope closes the component on every return path, and isOpen has to be tested before
  // the first access through the arrow.
  const EvReadScope<PnDbLabelStyleComponent> component(componentId);
  if (!component.isOpen() || !component->isInUse()) return false;
  PnAttribute anchoredOn(PnDbLabelStyleComponent::kAnchorComponentAttr);
  // A readable but non-null id means the component hangs on another component, so its point says
  // nothing about the feature.
  if (!component->getAttribute(anchoredOn, nullptr) || !anchoredOn.objectIdValue().isNull()) return false;
  PnAttribute point(PnDbLabelStyleComponent::kAnchorPointAttr);
  if (!component->getAttribute(point, nullptr)) return false;
  code = static_cast<std::uint32_t>(point.intValue());
  return true;
}

}  // namespace

std::uint32_t PnLabelAnchoring::resolveLabelStyleAnchor(const OxDbObjectId& styleId) {
  const EvReadScope<PnDbLabelStyle> style(styleId);
  if (!style.isOpen()) return PnLabelId::kDefaultAnchorCode;
  // A set merges duplicates: two components on the same anchor point contribute a single code to
  // the group.
  std::set<std::uint32_t> codes;
  for (const OxDbObjectId& id : style->getComponentIds()) {
    std::uint32_t code = 0;
    if (featureAnchorPoint(id, code)) codes.insert(code);
  }
  return PnDbPipe::getAnchorGroup(codes);
}

// Every check that can end the call runs before the write step, so a label whose code is already
// right is never made writable.
void PnLabelAnchoring::reattachLabelFeature(PnDbFeatureLabel* label, const std::vector<std::uint32_t>& anchorKinds) {
  if (label == nullptr) return;
  PnFeatureAnchorDefinition anchor;
  if (!label->getFirstAnchorDefinition(anchor)) return;
  std::uint32_t kind = 0;
  if (!anchor.getKind(kind) || std::find(anchorKinds.begin(), anchorKinds.end(), kind) == anchorKinds.end()) return;
  const std::uint32_t code = resolveLabelStyleAnchor(label->getStyleId());
  std::uint32_t stored = 0;
  // A label that delivers no code does not match here and goes on to be re-attached.
  if (label->getAnchorCode(stored) && stored == code) return;
  const PnLabelWriteStep step(label);
  if (!step.writable()) return;
  // This changes the local copy only; the label sees it through setAnchorDefinition.
  anchor.setInt(PnLabelId::kAnchorCode, static_cast<std::int32_t>(code));
  // The label's own code follows only once the anchor is accepted, so a refused definition does
  // not leave the two disagreeing.
  if (label->setAnchorDefinition(0, anchor, true) != Oxad::eOk) return;
  label->setAnchorCode(code);
}

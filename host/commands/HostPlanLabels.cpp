// HostPlanLabels.cpp — the demo network's plan label styles, and the drawing of a drawing's plan labels.
#include "HostPlanLabels.h"

#include <set>
#include <string>

#include "ev/EvOpenScope.h"
#include "ev/EvStreamOxad.h"
#include "labels/PnDbPipeLabel.h"
#include "labels/PnDbSpanningPipeLabel.h"
#include "labels/PnDbViewSpanningPipeLabel.h"
#include "labels/PnDbStructureLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnDbViewLabeling.h"
#include "land/PnLandLabelText.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "ox/OxDbDatabase.h"
#include "pnv/PnAttribute.h"

// Packs the loose values into a Text and hands it to the other overload, which does the creating.
// Text fields not set here keep whatever a new Text starts with, so a caller needing those must
// build the Text itself.
OxDbObjectId HostPlanLabels::addTextStyle(OxDbDatabase& db, std::uint32_t context, const wchar_t* name,
                                          const wchar_t* contents, std::uint32_t anchorPoint, double offsetX,
                                          double offsetY, double height) {
  PnDbLabelStyleComponent::Text text;
  text.anchorPoint = anchorPoint;
  text.contents = contents;
  text.height = height;
  text.offsetX = offsetX;
  text.offsetY = offsetY;
  return HostPlanLabels::addTextStyle(db, context, name, text);
}

// Works in two stages: the style joins the collection for the context first, because its component
// is added through the id that this yields. A null id means that one of the stages failed.
OxDbObjectId HostPlanLabels::addTextStyle(OxDbDatabase& db, std::uint32_t context, const wchar_t* name,
                                          const PnDbLabelStyleComponent::Text& text) {
  auto* style = new PnDbLabelStyle;
  style->setName(name);
  const OxDbObjectId styleId = PnDbLabelStyle::addToCollection(&db, context, style);
  if (styleId.isNull()) return styleId;
  auto* component = new PnDbLabelStyleComponent;
  EvWriteScope<PnDbLabelStyle> open(styleId);
  // The tests run left to right, so the component is filled before it is offered to the style, and
  // the style is touched only once it is known to be open. On failure the component is still owned
  // here and is deleted.
  if (component->setText(text) != Oxad::eOk || !open.isOpen() || open->addComponent(component).isNull()) {
    delete component;
    return OxDbObjectId::kNull;
  }
  return styleId;
}

// Composes the contents of the first in-use component against this label, so labels sharing a
// style can give different texts. The result is empty when the style cannot be opened or has no
// component in use.
std::wstring HostPlanLabels::firstText(const PnDbFeatureLabel& label) {
  const EvReadScope<PnDbLabelStyle> style(label.getStyleId());
  if (!style.isOpen()) return std::wstring();
  for (const OxDbObjectId& id : style->getComponentIds()) {
    const EvReadScope<PnDbLabelStyleComponent> component(id);
    if (component.isOpen() && component->isInUse()) return PnLandLabelText::compose(label, component->text().contents);
  }
  return std::wstring();
}

// Pipe labels come before structure labels. Within each kind the sets drop duplicates and order by
// object id, not by position in the drawing.
std::vector<OxDbObjectId> HostPlanLabels::labels(OxDbDatabase& db) {
  std::set<OxDbObjectId> pipes;
  std::set<OxDbObjectId> structures;
  PnDbPipeLabel::getAllLabels(pipes, &db, false);
  PnDbStructureLabel::getAllLabels(structures, &db, false);
  std::vector<OxDbObjectId> all(pipes.begin(), pipes.end());
  all.insert(all.end(), structures.begin(), structures.end());
  return all;
}

bool HostPlanLabels::addStyles(OxDbDatabase& db, const OxDbObjectId& networkId) {
  // Pipe names stand a little above the pipe's middle, structure names above the structure,
  // beside its rim (the picture's margin holds them at the network's ends).
  const OxDbObjectId pipeStyle =
      addTextStyle(db, PnLabelId::kPipeLabelStyle, L"Trunk Sewer Pipe Name", kPartName, PnLabelId::kDefaultAnchorCode,
                   0.0, 1.5);
  // Anchor 0 with offsets -1.0 and 1.2; as with the pipe style, height is left to the
  // declaration's default argument.
  const OxDbObjectId structureStyle =
      addTextStyle(db, PnLabelId::kStructureLabelStyle, L"Trunk Sewer Structure Name", kPartName, 0, -1.0, 1.2);
  if (pipeStyle.isNull() || structureStyle.isNull()) return false;
  EvWriteScope<PnDbNetwork> network(networkId);
  if (!network.isOpen()) return false;
  bool taken = true;
  for (const auto& [id, style] : {std::pair{PnNetworkAttribute::kPipePlanLabelStyle, pipeStyle},
                                  std::pair{PnNetworkAttribute::kStructurePlanLabelStyle, structureStyle}}) {
    PnAttribute value(id);
    value.setObjectIdValue(style);
    // The call stands before "&& taken" so that the structure style is still set after the pipe
    // style was refused. One refusal makes the result false: 0 then 1 gives false.
    taken = network->setAttribute(value, nullptr) != 0 && taken;
  }
  return taken;
}

// Returns the sum of what drawLabel reports over both passes.
std::size_t HostPlanLabels::draw(OxDbDatabase& db, EvStreamOxad& stream) {
  std::size_t drawn = 0;
  for (const OxDbObjectId& id : labels(db)) {
    const EvReadScope<PnDbFeatureLabel> label(id);
    if (label.isOpen()) drawn += static_cast<std::size_t>(PnDbViewLabeling::drawLabel(*label.get(), stream));
  }
  // Spanning labels draw their pipes too, when they ask to.
  std::set<OxDbObjectId> spanning;
  PnDbSpanningPipeLabel::getAllLabels(spanning, &db, false);
  for (const OxDbObjectId& id : spanning) {
    const EvReadScope<PnDbFeatureLabel> label(id);
    if (!label.isOpen()) continue;
    drawn += static_cast<std::size_t>(PnDbViewLabeling::drawLabel(*label.get(), stream));
    // Adds nothing to the count, which covers labels only.
    PnDbViewSpanningPipeLabel::drawSpannedPipes(*label.get(), stream);
  }
  return drawn;
}

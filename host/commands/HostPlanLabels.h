// HostPlanLabels.h — the demo network's plan labels: their styles, the report of each label and their drawing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "land/PnDbLabelStyleComponent.h"
#include "ox/OxDbObjectId.h"

class EvStreamOxad;
class OxDbDatabase;
class PnDbFeatureLabel;

// The laid-out network labels its parts in plan from label styles of its own: each pipe
// shows its name at mid-pipe, each structure its name beside it. The styles are made in
// the drawing and named on the network before the parts are laid out, so that the network
// labels every part as it is added.
class HostPlanLabels {
public:
  // The two styles made and set as the network's pipe and structure plan label styles;
  // false when a style cannot be made or the network does not take it.
  static bool addStyles(OxDbDatabase& db, const OxDbObjectId& networkId);
  // Every plan label of the drawing drawn into the stream (after the parts: labels stand
  // on them), spanning labels with the pipes they ask to show; how many texts were drawn.
  static std::size_t draw(OxDbDatabase& db, EvStreamOxad& stream);
  // The drawing's plan labels, pipe labels first, each class in id order.
  static std::vector<OxDbObjectId> labels(OxDbDatabase& db);
  // What the demo's name labels show: the part's name.
  static constexpr wchar_t kPartName[] = L"<[ObjectNameHandle]>";
  // A label style of the context named `name` with one text component of the contents,
  // `height` high, moved from the anchor by the offset (anchored at `anchorPoint`); null when
  // the drawing does not take it.
  static OxDbObjectId addTextStyle(OxDbDatabase& db, std::uint32_t context, const wchar_t* name,
                                   const wchar_t* contents, std::uint32_t anchorPoint, double offsetX, double offsetY,
                                   double height = 2.0);
  // The label's first text as its style composes it; empty without a style or component.
  static std::wstring firstText(const PnDbFeatureLabel& label);
  // A style of the context named `name` with one text component; null when the context's
  // collection or the style refuses it.
  static OxDbObjectId addTextStyle(OxDbDatabase& db, std::uint32_t context, const wchar_t* name,
                                   const PnDbLabelStyleComponent::Text& text);
};

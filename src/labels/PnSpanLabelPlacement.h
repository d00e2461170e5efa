// PnSpanLabelPlacement.h — the steps both spanning labels take alike to place and re-anchor themselves.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class PnFeatureAnchorDefinition;
class PnImpFeatureLabel;
struct PnFeatureLabelComponent;
struct PnLandAnchorRequest;

// The plan label places itself on its pipes, the profile label on the view parts that draw
// them in its view; the steps around that are one.
class PnSpanLabelPlacement {
public:
  // Whether the framework's request asks for a frame the labels give: a code other than
  // the dimension anchor code, in an active request to place a component (kind 0x138)
  // with sub-kind 1 or 10.
  static bool isPlacementRequest(std::uint32_t code, const PnLandAnchorRequest& request);
  // A component's frame origin moved as the user moved it: to its dragged location (the
  // drag D measured from the undragged anchor U, D − U), else by its offset.
  static void applyMove(const PnFeatureLabelComponent& component, const OxGePoint3d& undragged, OxGePoint3d& origin);
  // The nearest of the ids by `distance` (none for an id that gives no distance), the first
  // of equally near ones; null when no id gives one.
  static OxDbObjectId nearest(const std::vector<OxDbObjectId>& ids,
                              const std::function<std::optional<double>(const OxDbObjectId&)>& distance);
  // The part becomes the label's feature (reached the way the feature was) and the anchor's
  // object; an anchor of no kind yet starts from component 0's.
  static void anchorOn(PnImpFeatureLabel& label, const OxDbObjectId& part, PnFeatureAnchorDefinition& anchor);
  // The anchor stored as component 0's (made when missing): eOk, or eInvalidInput when the
  // component cannot be made.
  static Oxad::ErrorStatus storeAnchor(PnImpFeatureLabel& label, const PnFeatureAnchorDefinition& anchor);
};

// PnSpanLabelPlacement.cpp — placement requests, moves, the nearest pipe and re-anchoring of spanning labels.
#include "labels/PnSpanLabelPlacement.h"

#include "labels/PnLabelIds.h"
#include "land/PnImpFeatureLabel.h"
#include "land/PnLandAnchorFrame.h"
#include "land/PnLandAnchorRequest.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvObjectReference.h"

// A pure test of the request that changes nothing, so it can be asked before any frame is worked
// out.
bool PnSpanLabelPlacement::isPlacementRequest(std::uint32_t code, const PnLandAnchorRequest& request) {
  // The parentheses around the two sub-kinds matter: && binds tighter than ||, so without them
  // sub-kind 10 would pass whatever the code, kind and active flag were. An active place-component
  // request with sub-kind 10 passes, and the same request with sub-kind 2 does not.
  return code != PnLabelId::kDimensionAnchorCode && request.active &&
         request.kind == PnLandAnchorRequest::kPlaceComponent && (request.subKind == 1 || request.subKind == 10);
}

// The origin is changed in place and the move is added to it, so a second call on the same origin
// would move it twice.
void PnSpanLabelPlacement::applyMove(const PnFeatureLabelComponent& component, const OxGePoint3d& undragged,
                                     OxGePoint3d& origin) {
  // A drag replaces the offset; the two are not summed. With undragged (10, 0, 0), a dragged
  // location of (25, 5, 0) and an origin of (12, 0, 0), the difference (15, 5, 0) takes the origin
  // to (27, 5, 0), so its distance from the undragged anchor is kept.
  if (component.dragged) origin += component.draggedLocation - undragged;
  else origin += component.offset;
}

// The distance function is called once for each id, in list order, which makes the order of the
// ids decide between equal distances.
OxDbObjectId PnSpanLabelPlacement::nearest(const std::vector<OxDbObjectId>& ids,
                                           const std::function<std::optional<double>(const OxDbObjectId&)>& distance) {
  OxDbObjectId found;
  // The starting value is not compared with: until an id is found, the isNull test below accepts
  // the first distance whatever it is.
  double best = 0.0;
  for (const OxDbObjectId& id : ids) {
    // An empty optional skips the id. For distances 5, none, 3 and 3 the first id is taken, the
    // second passed over, the third replaces the first, and the fourth loses because 3 is not less
    // than 3.
    const std::optional<double> d = distance(id);
    // The first of equally near ones keeps the label.
    if (d && (found.isNull() || *d < best)) {
      found = id;
      best = *d;
    }
  }
  return found;
}

// Changes the label's feature at once, but the anchor only in the caller's object: component 0
// keeps its former anchor until storeAnchor is called with the result.
void PnSpanLabelPlacement::anchorOn(PnImpFeatureLabel& label, const OxDbObjectId& part,
                                    PnFeatureAnchorDefinition& anchor) {
  // Needed as the output argument of getKind; what counts below is whether the call succeeds, not
  // the value.
  std::uint32_t kind = 0;
  // The whole anchor of component 0 is copied, including the object it referred to, so this has to
  // come before setReferencedObject or the new part would be overwritten by the old one. When
  // component 0 is missing or has no anchor, the caller's anchor goes on without a kind.
  if (const PnFeatureLabelComponent* first = label.component(0);
      !anchor.getKind(kind) && first != nullptr && first->hasAnchor)
    anchor = first->anchor;
  // The label's present path is handed back with the new part, so a feature reached through block
  // references stays reached through the same ones.
  label.setFeature(part, label.featurePath());
  anchor.setReferencedObject(PnvObjectReference::fromId(part));
}

Oxad::ErrorStatus PnSpanLabelPlacement::storeAnchor(PnImpFeatureLabel& label, const PnFeatureAnchorDefinition& anchor) {
  // The pointer is asked for writing because the entry is changed in place below.
  PnFeatureLabelComponent* entry = label.componentForWrite(0);
  if (entry == nullptr) return Oxad::eInvalidInput;
  entry->anchor = anchor;
  // The flag has to go with the anchor: anchorOn ignores component 0's anchor while it is not set.
  entry->hasAnchor = true;
  return Oxad::eOk;
}

// PnImpPartProfileLabelPlacement.cpp — where part profile labels stand in their view: anchors, dimension drag and span, display transform.
#include "labels/PnImpPartProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "labels/PnLabelDimensionDrag.h"
#include "land/PnDbProfileView.h"
#include "land/PnLandLabelPlacement.h"
#include "land/PnLandViewports.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGiClipBoundary.h"
#include "pnv/PnvAnchorPosition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

// Places part profile labels by asking the profile-view part for anchors and the profile view for
// elevations and extents. Each query opens its object for read and gives up when that fails. The
// view's own coordinates and the label's differ by blockTransform(): the drag goes back through
// its inverse, while the extents go forward through it. The display transform is built separately,
// from the view reference's path and then the viewport.
bool isIdentity(const OxGeMatrix3d& matrix) { return matrix.isEqualTo(OxGeMatrix3d::kIdentity); }

}  // namespace

Oxad::ErrorStatus PnImpPartProfileLabel::evaluateDefinition(const PnFeatureAnchorDefinition& anchor,
                                                            PnvAnchorPosition& position) const {
  // Cleared first, so a part that does not open cannot leave an earlier answer looking valid.
  position.valid = false;
  const EvReadScope<PnDbGraphProfileNetworkPart> part(featureId());
  if (!part.isOpen()) return part.status();
  PnDbGraphProfileNetworkPart::AnchorPosition found;
  part->getAnchorPosition(anchor, found);
  position.valid = found.valid;
  position.point = found.point;
  position.direction = found.direction;
  // The two structures use different flag bits, so the extra-points bit is translated. Both points
  // are copied regardless, and the flag tells whether they were set.
  position.flags = (found.flags & PnDbGraphProfileNetworkPart::AnchorPosition::kExtraPointsSet) != 0
                       ? PnvAnchorPosition::kFlowPointsSet
                       : 0;
  position.flowStart = found.firstExtra;
  position.flowEnd = found.secondExtra;
  return Oxad::eOk;
}

bool PnImpPartProfileLabel::getDimensionPlacement(int, PnvAnchorPosition&, PnvAnchorPosition&, bool) const {
  return false;
}

bool PnImpPartProfileLabel::moveDimensionAnchor(int index, const OxGeVector3d& displacement, bool flag) {
  PnvAnchorPosition anchor;
  PnvAnchorPosition placement;
  if (!getDimensionPlacement(index, anchor, placement, flag) || !placement.valid) return false;
  const OxGePoint3d moved = placement.point + displacement;
  int option = dimensionOption();
  double value = dimensionValue();
  if (!hasOwnDimensionOption() || option == kStyleDimensionOption) {
    double styleValue = 0.0;
    bool hasValue = false;
    // Option 1 stands unless the style lookup writes another.
    option = 1;
    getStyleDimensionDefaults(option, styleValue, hasValue);
    setDimensionOption(option);
    if (hasValue) value = styleValue;
  }
  if (option == 0) {
    const EvReadScope<PnDbProfileView> view(m_viewReference.id());
    if (!view.isOpen()) return false;
    const OxGePoint3d local = isIdentity(blockTransform()) ? moved : blockTransform().inverse() * moved;
    double station = 0.0;
    bool inside = false;
    // Only the status decides: inside is not looked at, so a point outside the view still counts
    // if the call succeeds. The elevation goes straight into value.
    if (view->pointToStationElevation(OxGePoint2d(local.x, local.y), station, value, inside) != Oxad::eOk)
      return false;
  } else if (!PnLabelDimensionDrag::distanceValue(option, displacement.y, drawingScale(), value)) {
    return false;
  }
  setDimensionValue(value);
  markChanged();
  return true;
}

bool PnImpPartProfileLabel::getDimensionLimits(int index, OxGePoint2d& first, OxGePoint2d& second) const {
  const EvReadScope<PnDbProfileView> view(m_viewReference.id());
  if (!view.isOpen()) return false;
  OxGeExtents3d extents;
  if (view->getViewExtents(extents) != Oxad::eOk) return false;
  if (!isIdentity(blockTransform())) extents.transformBy(blockTransform());
  const double lowY = extents.minPoint().y;
  const double highY = extents.maxPoint().y;
  switch (effectiveDimensionOption()) {
    case 1:
    case 2: {
      OxGePoint3d anchor;
      if (componentLocation(index, anchor) == Oxad::eOk) first.y = anchor.y;
      // With the anchor at y 12 and a view from 0 to 50, option 1 gives 12 to 50 and option 2
      // gives 12 to 0, so second may lie below first.
      second.y = effectiveDimensionOption() == 1 ? highY : lowY;
      return true;
    }
    case 0:
    case 4:
    case 5:
      first.y = lowY;
      second.y = highY;
      return true;
    default:
      return false;
  }
}

bool PnImpPartProfileLabel::getDisplayTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const {
  matrix = OxGeMatrix3d::kIdentity;
  if (m_viewReference.id().isNull()) return false;
  const bool applied = m_viewReference.getBlockTransform(matrix);
  const auto* label = OxDbEntity::cast(ownerObject());
  if (label == nullptr) return applied;
  // applyViewport has to stand left of the or: with applied first, a block transform would
  // short-circuit the test and the viewport's transform and clip would be skipped.
  return PnLandViewports::applyViewport(*label, m_viewReference.id(), viewportId(), matrix, clip) || applied;
}

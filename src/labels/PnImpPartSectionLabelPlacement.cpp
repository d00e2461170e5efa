// PnImpPartSectionLabelPlacement.cpp — where section labels and their dimension anchor stand in the section view.
#include "labels/PnImpPartSectionLabel.h"

#include "labels/PnLabelDimensionDrag.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandViewports.h"
#include "ox/OxGiClipBoundary.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvStyleScale.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnImpSectionPipeNetwork.h"

namespace {

// The elevation a drawing position stands for in the view (the inverse of its
// conversion); false for a view without a usable vertical factor.
bool elevationAt(const PnDbSectionView& view, const OxGePoint3d& point, double& elevation) {
  // Read once for both its elevationLow and its location.y, the two ends of the conversion being
  // inverted.
  const PnLandSectionViewFrame frame = view.frame();
  const double factor = view.verticalFactor();
  // The negated test turns away NaN as well as zero and negative factors, so the division below
  // has a positive divisor.
  if (!(factor > 0.0)) return false;
  // With elevationLow 100, location.y 50 and factor 10, a point at y 70 stands for elevation 102.
  elevation = frame.elevationLow + (point.y - frame.location.y) / factor;
  return true;
}

}  // namespace

// Asks the pipe network where the component's anchor lies. A missing component and one without an
// anchor both give eInvalidIndex, and position is written only once the network has answered with
// eOk.
Oxad::ErrorStatus PnImpPartSectionLabel::evaluateAnchor(int index, PnvAnchorPosition& position) const {
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr || !entry->hasAnchor) return Oxad::eInvalidIndex;
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (!network) return network.status();
  PnDbSectionPipeNetwork::AnchorLocation location;
  if (const Oxad::ErrorStatus es = network->getAnchorLocation(entry->anchor, location); es != Oxad::eOk) return es;
  position.valid = true;
  position.point = location.point;
  position.direction = location.direction;
  return Oxad::eOk;
}

double PnImpPartSectionLabel::drawingScale() const {
  // 1.0 is the scale returned when the call below writes none.
  double scale = 1.0;
  PnvStyleScale::getDrawingScale(database(), scale);
  return scale;
}

// Turns a drag into a new dimension value. Option 0 reads an absolute elevation from the moved
// point, while the other options derive a distance from the vertical displacement. The value is
// stored last, so a false return leaves the stored value alone.
bool PnImpPartSectionLabel::moveDimensionAnchor(int index, const OxGeVector3d& displacement) {
  OxGePoint3d location;
  if (componentLocation(index, location) != Oxad::eOk) return false;
  const OxGePoint3d moved = location + displacement;
  int option = dimensionOption();
  double value = dimensionValue();
  // An unset option takes the default option and the default value together, so that the value
  // passed on below belongs to the option it is passed with.
  if (option == kUnsetDimensionOption) {
    option = m_defaultDimensionOption;
    setDimensionOption(option);
    value = m_defaultDimensionValue;
  }
  if (option == 0) {
    const PnOpenedObject<PnDbSectionView> view(m_view.id(), OxDb::kForRead);
    if (!view) return false;
    // elevationAt works in the view's own coordinates, so the block transform has to be undone
    // first; an identity transform needs no inverse.
    const OxGePoint3d local =
        blockTransform().isEqualTo(OxGeMatrix3d::kIdentity) ? moved : blockTransform().inverse() * moved;
    if (!elevationAt(*view, local, value)) return false;
  } else if (!PnLabelDimensionDrag::distanceValue(option, displacement.y, drawingScale(), value)) {
    return false;
  }
  setDimensionValue(value);
  return true;
}

// Gives the heights between which the dimension runs. Just the y values are written, so x and z of
// both points stay as the caller passed them.
bool PnImpPartSectionLabel::getDimensionLimits(int index, OxGePoint3d& first, OxGePoint3d& second) const {
  const PnOpenedObject<PnDbSectionView> view(m_view.id(), OxDb::kForRead);
  if (!view) return false;
  const PnLandSectionViewFrame frame = view->frame();
  double xLow = 0.0, yLow = 0.0, xHigh = 0.0, yHigh = 0.0;
  bool okLow = false, okHigh = false;
  // The bottom and top of the frame are converted at the same offset, giving a vertical pair. Both
  // the status and the ok flag of each conversion must succeed.
  if (view->convertToView(0.0, frame.offsetLow, frame.elevationLow, xLow, yLow, okLow) != Oxad::eOk ||
      view->convertToView(0.0, frame.offsetLow, frame.elevationHigh, xHigh, yHigh, okHigh) != Oxad::eOk ||
      !okLow || !okHigh)
    return false;
  if (!blockTransform().isEqualTo(OxGeMatrix3d::kIdentity)) {
    // The whole point is transformed and not y alone, because under a rotated block x also
    // contributes to the resulting y.
    yLow = (blockTransform() * OxGePoint3d(xLow, yLow, 0.0)).y;
    yHigh = (blockTransform() * OxGePoint3d(xHigh, yHigh, 0.0)).y;
  }
  int option = dimensionOption();
  // The default is only read here; unlike in moveDimensionAnchor, the label keeps its unset
  // option.
  if (option == kUnsetDimensionOption) option = m_defaultDimensionOption;
  switch (option) {
    case 1:
    case 2: {
      OxGePoint3d anchor;
      if (componentLocation(index, anchor) == Oxad::eOk) first.y = anchor.y;
      // Option 1 runs from the anchor to the top of the view, option 2 from the anchor to the
      // bottom.
      second.y = option == 1 ? yHigh : yLow;
      return true;
    }
    case 0:
    case 4:
    case 5:
      // These options ignore the component and span the full height of the view. A value outside
      // the listed cases, such as 3, has no limits and returns false.
      first.y = yLow;
      second.y = yHigh;
      return true;
    default:
      return false;
  }
}

bool PnImpPartSectionLabel::getDisplayTransform(OxGeMatrix3d& matrix) const {
  // Set before the null test, so the caller gets an identity matrix when there is no view.
  matrix = OxGeMatrix3d::kIdentity;
  return !m_view.id().isNull() && m_view.getBlockTransform(matrix);
}

// Starts from the view's block transform, then lets the label's viewport adjust the matrix and
// supply the clip. It returns true if either step succeeded.
bool PnImpPartSectionLabel::getDisplayTransform(OxGeMatrix3d& matrix, OxGiClipBoundary& clip) const {
  matrix = OxGeMatrix3d::kIdentity;
  if (m_view.id().isNull()) return false;
  bool result = getDisplayTransform(matrix);
  const OxDbEntity* label = OxDbEntity::cast(ownerObject());
  // Without a viewport, or with an owner that is no entity, the plain view transform is the answer
  // and clip is left untouched.
  if (viewportId().isNull() || label == nullptr) return result;
  if (PnLandViewports::applyViewport(*label, m_view.id(), viewportId(), matrix, clip)) result = true;
  return result;
}

// Puts a component back to its undragged state. The offset and the dragged mark are cleared for
// any component found, even when the network cannot be opened or there is no anchor to redo.
void PnImpPartSectionLabel::resetAnchor(int index) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return;
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (network && entry->hasAnchor) {
    const PnvObjectReference kept = entry->anchor.referencedObject();
    // The definition is rebuilt on a copy, so a failing call leaves the stored anchor as it was.
    // The ratio 0.0 passed below is the centre end of the label line, as in placeOnLabelLine.
    PnFeatureAnchorDefinition definition = entry->anchor;
    if (network->getPartAnchorDefinition(0.0, OxGeVector3d(0, 0, 0), PnvObjectPath::of(m_part.id()), m_cutIndex,
                                         PnvObjectPath::of(m_view.id()), definition) == Oxad::eOk) {
      // Restores the reference the anchor had before, whatever the network put into the
      // definition.
      definition.setReferencedObject(kept);
      entry->anchor = definition;
    }
    // The filed drag entries have to follow the component's state: the flag is stored as false and
    // the dragged point is removed, so no old point stays behind.
    PnAttribute flag(kDraggedFlagId);
    flag.setBoolValue(false);
    setEntryValue(index, flag);
    removeEntryValue(index, kDraggedPointId);
  }
  entry->offset = OxGeVector3d(0, 0, 0);
  entry->dragged = false;
}

// Describes a point by its place on the line from the part's centre to its outline. The ratio is 0
// at the centre and 1 at the outline, and rebuildAnchor turns the result into an anchor
// definition.
Oxad::ErrorStatus PnImpPartSectionLabel::placeOnLabelLine(const OxGePoint3d& point, LinePlacement& placement) const {
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (!network) return network.status();
  const OxGePoint3d local =
      blockTransform().isEqualTo(OxGeMatrix3d::kIdentity) ? point : blockTransform().inverse() * point;
  PnImpSectionPipeNetwork::LabelGeometry geometry;
  if (const Oxad::ErrorStatus es = network->getPartLabelGeometry(m_part.id(), m_cutIndex, m_view.id(),
                                                                 OxGePoint2d(local.x, local.y), geometry);
      es != Oxad::eOk)
    return es;
  placement.inside = geometry.inside;
  placement.direction = geometry.direction;
  // A zero direction or a zero outline distance leaves no line to measure along; the ratio then
  // falls back to 0.0 instead of dividing by zero.
  const bool degenerate = geometry.direction.isZeroLength() || geometry.outlineDistance == 0.0;
  // Inside, a label distance of 3 on an outline distance of 4 gives 0.75. Outside points are held
  // at 1.0, the end of the line.
  placement.ratio = geometry.inside ? (degenerate ? 0.0 : geometry.labelDistance / geometry.outlineDistance) : 1.0;
  // With centre (10, 5), direction (0, 1) and outline distance 2 the line ends at (10, 7).
  placement.lineEnd = geometry.centre + geometry.direction * geometry.outlineDistance;
  return Oxad::eOk;
}

// Replaces the anchor with one for the given placement. The work is done on a copy and assigned at
// the end, so the caller's anchor is unchanged on failure.
Oxad::ErrorStatus PnImpPartSectionLabel::rebuildAnchor(const LinePlacement& placement,
                                                       PnFeatureAnchorDefinition& anchor) const {
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (!network) return network.status();
  const PnvObjectReference kept = anchor.referencedObject();
  PnvObjectPath part{m_part.path()};
  // The object's own id is appended to the path stored for it, so the path handed to the network
  // ends in the object itself. The view is treated the same way.
  part.ids.push_back(m_part.id());
  PnvObjectPath view{m_view.path()};
  view.ids.push_back(m_view.id());
  PnFeatureAnchorDefinition rebuilt = anchor;
  if (const Oxad::ErrorStatus es =
          network->getPartAnchorDefinition(placement.ratio, placement.direction, part, m_cutIndex, view, rebuilt);
      es != Oxad::eOk)
    return es;
  // Only a reference that existed before is put back; otherwise the one in the rebuilt definition
  // stands.
  if (!kept.isNull()) rebuilt.setReferencedObject(kept);
  anchor = rebuilt;
  return Oxad::eOk;
}

// Anchors a component at the dragged point, giving it an anchor if it had none. Placement and
// anchor are worked out before the component is taken for writing, so their failures do not touch
// it.
Oxad::ErrorStatus PnImpPartSectionLabel::dragToPoint(int index, const OxGePoint3d& point,
                                                     PnFeatureAnchorDefinition& anchor) {
  LinePlacement placement;
  if (const Oxad::ErrorStatus es = placeOnLabelLine(point, placement); es != Oxad::eOk) return es;
  const Oxad::ErrorStatus rebuilt = rebuildAnchor(placement, anchor);
  if (rebuilt != Oxad::eOk) return rebuilt;
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidInput;
  entry->anchor = anchor;
  entry->hasAnchor = true;
  entry->dragged = false;
  // Inside the outline the anchor's ratio already carries the position, so an offset as well would
  // count the move twice.
  entry->offset = placement.inside ? OxGeVector3d(0, 0, 0) : point - placement.lineEnd;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPartSectionLabel::anchorAtPoint(const OxGePoint3d& point, int index,
                                                       PnFeatureAnchorDefinition& anchor) {
  return dragToPoint(index, point, anchor);
}

// Moves a component while leaving one without an anchor unanchored, unlike dragToPoint. Points
// outside the outline end in the base class's move.
Oxad::ErrorStatus PnImpPartSectionLabel::moveToPoint(int index, const OxGePoint3d& point) {
  LinePlacement placement;
  if (const Oxad::ErrorStatus es = placeOnLabelLine(point, placement); es != Oxad::eOk) return es;
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return Oxad::eInvalidIndex;
  if (!entry->hasAnchor) {
    // With no anchor to re-aim, an outside point is purely the base's business.
    if (!placement.inside) return PnImpFeatureLabel::moveToPoint(index, point);
    entry->offset = OxGeVector3d(0, 0, 0);
    return Oxad::eOk;
  }
  PnFeatureAnchorDefinition anchor = entry->anchor;
  // A failed rebuild does not stop the move: the old anchor stays and the steps below still run.
  const bool rebuilt = rebuildAnchor(placement, anchor) == Oxad::eOk;
  if (rebuilt) entry->anchor = anchor;
  // The new anchor is stored before this call, so the base move works against it and not against
  // the old one.
  if (!placement.inside) return PnImpFeatureLabel::moveToPoint(index, point);
  entry->offset = OxGeVector3d(0, 0, 0);
  entry->dragged = false;
  // The filed flag is cleared along with the component's own mark so that the two agree.
  PnAttribute flag(kDraggedFlagId);
  flag.setBoolValue(false);
  setEntryValue(index, flag);
  return Oxad::eOk;
}

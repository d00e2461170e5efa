// PnImpPartSectionLabelPlacement.cpp — where section labels and their dimension anchor stand in the section view.
#include "labels/PnImpPartSectionLabel.h"

#include "land/PnDbSectionView.h"
#include "ox/OxDbBlockReference.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnvAnchorPosition.h"
#include "pnv/PnvStyleScale.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

namespace {

// The elevation a drawing position stands for in the view (the inverse of its
// conversion); false for a view without a usable vertical factor.
bool elevationAt(const PnDbSectionView& view, const OxGePoint3d& point, double& elevation) {
  const PnLandSectionViewFrame frame = view.frame();
  const double factor = view.verticalFactor();
  if (!(factor > 0.0)) return false;
  elevation = frame.elevationLow + (point.y - frame.location.y) / factor;
  return true;
}

}  // namespace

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
  double scale = 1.0;
  PnvStyleScale::getDrawingScale(database(), scale);
  return scale;
}

bool PnImpPartSectionLabel::moveDimensionAnchor(int index, const OxGeVector3d& displacement) {
  OxGePoint3d location;
  if (componentLocation(index, location) != Oxad::eOk) return false;
  const OxGePoint3d moved = location + displacement;
  int option = dimensionOption();
  double value = dimensionValue();
  if (option == kUnsetDimensionOption) {
    option = m_defaultDimensionOption;
    setDimensionOption(option);
    value = m_defaultDimensionValue;
  }
  const double scale = drawingScale();
  switch (option) {
    case 1:
    case 4:
    case 5:
      // A scale of 0 would file an infinite value: refused for every distance option.
      if (scale == 0.0) return false;
      value += displacement.y / scale;
      break;
    case 2:
      if (scale == 0.0) return false;
      value -= displacement.y / scale;
      break;
    case 0: {
      const PnOpenedObject<PnDbSectionView> view(m_view.id(), OxDb::kForRead);
      if (!view) return false;
      const OxGePoint3d local = blockTransform().isEqualTo(OxGeMatrix3d::kIdentity)
                                    ? moved
                                    : blockTransform().inverse() * moved;
      if (!elevationAt(*view, local, value)) return false;
      break;
    }
    default:
      return false;
  }
  setDimensionValue(value);
  return true;
}

bool PnImpPartSectionLabel::getDimensionLimits(int index, OxGePoint3d& first, OxGePoint3d& second) const {
  const PnOpenedObject<PnDbSectionView> view(m_view.id(), OxDb::kForRead);
  if (!view) return false;
  const PnLandSectionViewFrame frame = view->frame();
  double xLow = 0.0, yLow = 0.0, xHigh = 0.0, yHigh = 0.0;
  bool okLow = false, okHigh = false;
  if (view->convertToView(0.0, frame.offsetLow, frame.elevationLow, xLow, yLow, okLow) != Oxad::eOk ||
      view->convertToView(0.0, frame.offsetLow, frame.elevationHigh, xHigh, yHigh, okHigh) != Oxad::eOk ||
      !okLow || !okHigh)
    return false;
  if (!blockTransform().isEqualTo(OxGeMatrix3d::kIdentity)) {
    yLow = (blockTransform() * OxGePoint3d(xLow, yLow, 0.0)).y;
    yHigh = (blockTransform() * OxGePoint3d(xHigh, yHigh, 0.0)).y;
  }
  int option = dimensionOption();
  if (option == kUnsetDimensionOption) option = m_defaultDimensionOption;
  switch (option) {
    case 1:
    case 2: {
      OxGePoint3d anchor;
      if (componentLocation(index, anchor) == Oxad::eOk) first.y = anchor.y;
      second.y = option == 1 ? yHigh : yLow;
      return true;
    }
    case 0:
    case 4:
    case 5:
      first.y = yLow;
      second.y = yHigh;
      return true;
    default:
      return false;
  }
}

bool PnImpPartSectionLabel::getDisplayTransform(OxGeMatrix3d& matrix) const {
  matrix = OxGeMatrix3d::kIdentity;
  if (m_view.id().isNull() || m_view.resolutionStatus() != Oxad::eOk || m_view.path().empty()) return false;
  bool any = false;
  for (const OxDbObjectId& id : m_view.path()) {
    const PnOpenedObject<OxDbBlockReference> reference(id, OxDb::kForRead);
    if (!reference) continue;
    matrix = matrix * reference->blockTransform();
    any = true;
  }
  return any;
}

void PnImpPartSectionLabel::resetAnchor(int index) {
  PnFeatureLabelComponent* entry = componentForWrite(index);
  if (entry == nullptr) return;
  const PnOpenedObject<PnDbSectionPipeNetwork> network(featureId(), OxDb::kForRead);
  if (network && entry->hasAnchor) {
    const PnvObjectReference kept = entry->anchor.referencedObject();
    PnFeatureAnchorDefinition definition = entry->anchor;
    if (network->getPartAnchorDefinition(0.0, OxGeVector3d(0, 0, 0), PnvObjectPath::of(m_part.id()), m_cutIndex,
                                         PnvObjectPath::of(m_view.id()), definition) == Oxad::eOk) {
      definition.setReferencedObject(kept);
      entry->anchor = definition;
    }
    PnAttribute flag(kDraggedFlagId);
    flag.setBoolValue(false);
    setEntryValue(index, flag);
    removeEntryValue(index, kDraggedPointId);
  }
  entry->offset = OxGeVector3d(0, 0, 0);
  entry->dragged = false;
}

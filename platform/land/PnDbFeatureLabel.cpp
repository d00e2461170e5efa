// PnDbFeatureLabel.cpp — runtime class of PnDbFeatureLabel and its placement.
#include "land/PnDbFeatureLabel.h"

#include "land/PnImpFeatureLabel.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbFeatureLabel, PnDbGeo)

PnFeatureLabelPlacement PnDbFeatureLabel::placement() const {
  const auto* imp = impForRead<PnImpFeatureLabel>();
  return imp ? imp->placement() : PnFeatureLabelPlacement();
}

template <class Change>
Oxad::ErrorStatus PnDbFeatureLabel::changePlacement(Change change) {
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<PnImpFeatureLabel>(&es);
  if (imp == nullptr) return es;
  change(imp->placementForWrite());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbFeatureLabel::setAnchor(const OxDbObjectId& featureId, const OxDbObjectId& styleId,
                                              const OxGePoint3d& location, double value) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) {
    placement.featureId = featureId;
    placement.styleId = styleId;
    placement.anchorLocation = location;
    placement.anchorValue = value;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setReferenceAlignment(const OxDbObjectId& alignmentId) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) { placement.referenceAlignmentId = alignmentId; });
}

Oxad::ErrorStatus PnDbFeatureLabel::setLabelOffset(const OxGeVector3d& offset) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) {
    placement.offset = offset;
    placement.dragged = false;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setDraggedLocation(const OxGePoint3d& location, const OxDbObjectId& target) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) {
    placement.dragged = true;
    placement.draggedLocation = location;
    placement.draggedTarget = target;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::applyLegacyOption() {
  return changePlacement([](PnFeatureLabelPlacement& placement) { placement.legacyOption = true; });
}

PnDbFeatureLabel* PnDbFeatureLabel::appendOpen(OxDbDatabase* db, PnDbFeatureLabel* label) {
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(db, label, id) != Oxad::eOk) {
    delete label;
    return nullptr;
  }
  PnDbFeatureLabel* opened = nullptr;
  return oxdbOpenObject(opened, id, OxDb::kForWrite) == Oxad::eOk ? opened : nullptr;
}

Oxad::ErrorStatus PnDbFeatureLabel::setItemAnchor(const PnAttribute& anchor) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) {
    placement.hasItemAnchor = true;
    placement.itemAnchor = anchor;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setEnumerationSetting(int value) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) { placement.enumerationSetting = value; });
}

Oxad::ErrorStatus PnDbFeatureLabel::setRealSetting(double value) {
  return changePlacement([&](PnFeatureLabelPlacement& placement) { placement.realSetting = value; });
}

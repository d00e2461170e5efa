// PnDbFeatureLabel.h — the land module's base of labels attached to a feature.
#pragma once
#include "ev/PnDbGeo.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "pnv/PnAttribute.h"

// What a feature label holds: the feature and its style, where it is anchored, and how
// it was moved away from the anchor (an offset, or dragged to a location).
struct PnFeatureLabelPlacement {
  OxDbObjectId featureId;
  OxDbObjectId styleId;
  OxDbObjectId referenceAlignmentId;
  OxGePoint3d anchorLocation;
  double anchorValue = 0.0;
  OxGeVector3d offset;
  bool dragged = false;
  OxGePoint3d draggedLocation;
  OxDbObjectId draggedTarget;
  bool legacyOption = false;
  // Kept in memory only: the anchor an old drawing's label item held, and the label's
  // enumeration and real settings.
  bool hasItemAnchor = false;
  PnAttribute itemAnchor;
  int enumerationSetting = 1;
  double realSetting = 0.0;
};

// Labels that annotate one feature object in plan, profile or section.
class PnDbFeatureLabel : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbFeatureLabel)
public:
  ~PnDbFeatureLabel() override = default;

  // R: the placement (a default one without read access).
  PnFeatureLabelPlacement placement() const;
  // W: the feature, style and anchor, as the label classes' creators set them.
  Oxad::ErrorStatus setAnchor(const OxDbObjectId& featureId, const OxDbObjectId& styleId, const OxGePoint3d& location,
                              double value);
  Oxad::ErrorStatus setReferenceAlignment(const OxDbObjectId& alignmentId);
  // The land module's three label operations (W): the offset from the anchor, a dragged
  // location (with the object the leader points at, null for none), and the option old
  // label items could set.
  Oxad::ErrorStatus setLabelOffset(const OxGeVector3d& offset);
  Oxad::ErrorStatus setDraggedLocation(const OxGePoint3d& location, const OxDbObjectId& target);
  Oxad::ErrorStatus applyLegacyOption();

  // Appends a new label to the drawing's model space and opens it again for write; null,
  // the label deleted, when it cannot be appended or reopened.
  static PnDbFeatureLabel* appendOpen(OxDbDatabase* db, PnDbFeatureLabel* label);

  // The land module's settings of profile labels (W): the anchor an old label item held,
  // and the label's enumeration and real settings.
  Oxad::ErrorStatus setItemAnchor(const PnAttribute& anchor);
  Oxad::ErrorStatus setEnumerationSetting(int value);
  Oxad::ErrorStatus setRealSetting(double value);

private:
  template <class Change>
  Oxad::ErrorStatus changePlacement(Change change);
};

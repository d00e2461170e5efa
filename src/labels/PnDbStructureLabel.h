// PnDbStructureLabel.h — the plan label of a structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbFeatureLabel.h"

// Labels a structure in plan. It checks access and forwards to PnImpStructureLabel,
// which holds its data and files it. Stored in drawings as "PN_STRUCTURE_LABEL".
class PnDbStructureLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbStructureLabel)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructureLabel() override = default;
  // Makes a structure plan label with the style for the structure, anchored at the
  // location (the value handed on with it), appends it to the drawing's model space and
  // hands it back open for write; null for a null style or structure id or a drawing it
  // cannot be appended to. `anchor`, when given, receives the anchor location. The two
  // flags are the framework's creation options; none of them applies here.
  static PnDbStructureLabel* create(bool flag, const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                    const OxGePoint3d& location, double value, OxGePoint3d* anchor, OxDbDatabase* db,
                                    bool secondFlag);

protected:
  PnImpObj* newImplementation() const override;
};

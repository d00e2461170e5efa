// PnDbPartProfileLabel.h — the base of part labels in profile views.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"
#include "pnv/PnvObjectReference.h"

// What pipe and structure profile labels share: the reference to the profile view that
// shows the label, and the label's own reference alignment. It checks access and forwards
// to PnImpPartProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_PROFILE_LABEL".
class PnDbPartProfileLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartProfileLabel)
public:
  ~PnDbPartProfileLabel() override = default;

  // --- The view reference. --------------------------------------------------------------
  // W: the implementation's setters, the label marked modified when it changed; whether
  // it changed.
  bool setViewReference(const OxDbObjectId& viewId);
  bool setViewReferenceWithPath(const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& path,
                                OxDbDatabase* db);
  // W: the reference's id and path (its database the caller's); an equal non-null id
  // changes nothing. Whether it changed.
  bool setReferenceObject(const PnvObjectReference& view);
  // R: the reference's id (null without read access).
  OxDbObjectId getViewReferenceId() const;
  PnvObjectReference getViewReference() const;

  // --- The label's own reference alignment (ReferenceAlignment_Xref of component 0). -----
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);
  Oxad::ErrorStatus setReferenceAlignment(const OxDbObjectId& alignmentId) {
    return setReferenceAlignment(PnvObjectReference::fromId(alignmentId));
  }
  bool getReferenceAlignment(PnvObjectReference& alignment) const;

protected:
  PnImpObj* newImplementation() const override;
  // The end of both creators: the request's steps, with the view reference (made from the
  // id, the path and the request's database) and the dimension anchor option and value
  // set once the feature is. Takes ownership of the label; answers it, or null.
  static PnDbFeatureLabel* finishProfileLabel(PnDbPartProfileLabel* label, PnLabelCreationRequest& request,
                                              const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                              std::int32_t dimensionOption, double dimensionValue);
};

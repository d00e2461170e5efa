// PnDbPartProfileLabel.h — the base of part labels in profile views.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvObjectReference.h"

class PnImpFeatureLabel;

// What pipe and structure profile labels share: the reference to the profile view that
// shows the label, and the label's own reference alignment. It checks access and forwards
// to PnImpPartProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_PROFILE_LABEL".
class PnDbPartProfileLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartProfileLabel)
public:
  // The label base's dimension anchor option and value, as the attribute lists name them.
  static constexpr std::uint32_t kDimensionAnchorOption = 0x0D00B219;
  static constexpr std::uint32_t kDimensionAnchorValue = 0x0200B21A;
  // The profile view that shows the label.
  static constexpr std::uint32_t kViewAttribute = kLabelViewAttr;
  // The land module's display name of the view attribute.
  static constexpr int kViewDisplayName = 5050;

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

  // Its profile view erased (kReasonErased): the label erases itself (made writable for
  // the step; the status of making it writable when that fails). Every other notice goes
  // to the label base.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

  // --- Attribute bin (PnDbPartProfileLabelAttributes.cpp). ------------------------------
  // The label answers its own ReferenceAlignment_Xref, its view (0x10066025), the name of
  // its reference alignment (its own, else the profile-view part's answer) and a station
  // through that alignment's equations (its own, else the network's, reached through the
  // profile-view part); every other id goes to the label base.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The view and ReferenceAlignment_Xref; the label base sets every other id.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The label base's description (null stays null); the view is shown under the land
  // module's name for it in the labels' category with the drawing's profile views to
  // choose from, ReferenceAlignment_Xref with the drawing's alignments.
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;

protected:
  PnImpObj* newImplementation() const override;
  // The end of both creators: the request's steps, with the view reference (made from the
  // id, the path and the request's database) and the dimension anchor option and value
  // set once the feature is. Takes ownership of the label; answers it, or null.
  static PnDbFeatureLabel* finishProfileLabel(PnDbPartProfileLabel* label, PnLabelCreationRequest& request,
                                              const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                              std::int32_t dimensionOption, double dimensionValue);
  // The attribute set of both profile label classes for their style (by name and by id,
  // in the style context), then the part profile label's set.
  int setProfileLabelStyleAttribute(const PnAttribute& attribute, void* context, std::uint32_t styleContext);
  // The network part (pipe or structure) of the label's profile-view part; null when the
  // feature opens as no profile-view part.
  OxDbObjectId labelledNetworkPart() const;
  // The alignment a profile label of a part measures along: its own, a null id for the
  // part's own one (no entry of its own), or refused (its own one is set but does not
  // resolve, or leads through a block reference).
  static bool measuringAlignment(const PnImpFeatureLabel& label, OxDbObjectId& alignmentId);
};

// PnDbPartSectionLabel.h — the base of part labels in section views.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnDbFeatureLabel.h"

class OxGeVector3d;
class PnvObjectReference;

// What the section creators take (the argument list of both classes' create): the
// section pipe network (the feature) and the labelled part, each with its reference path,
// the cut index, the section view with its path, where along the part's label line and
// looking which way, the drawing (null: the working one), the label base's dimension
// anchor option and value, and whether the label goes on the part class's default layer.
struct PnSectionLabelCreation {
  bool closeAfter = false;
  OxDbObjectId styleId;
  OxDbObjectId sectionId;
  std::vector<OxDbObjectId> sectionPath;
  OxDbObjectId partId;
  std::vector<OxDbObjectId> partPath;
  std::uint32_t cutIndex = 0;
  OxDbObjectId viewId;
  std::vector<OxDbObjectId> viewPath;
  double position = 0.5;
  const OxGeVector3d* direction = nullptr;
  OxDbDatabase* database = nullptr;
  int dimensionOption = 1;
  double dimensionValue = 0.0;
  bool applyDefaultLayer = false;
};

// What pipe and structure section labels share: the section view the label is shown in,
// the labelled part and the cut index. It checks access and forwards to
// PnImpPartSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_PART_SECTION_LABEL".
class PnDbPartSectionLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbPartSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel)
public:
  ~PnDbPartSectionLabel() override = default;

  // Read access (0 / the null id without it).
  std::uint32_t getCutIndex() const;
  OxDbObjectId getPartReferenceId() const;
  // The part's id, with its path and the status of reading it.
  OxDbObjectId getPartReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path, Oxad::ErrorStatus& status) const;
  OxDbObjectId getViewReferenceId() const;

  // The creators' record from their argument list (as both classes' create take it).
  static PnSectionLabelCreation creation(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                         const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,
                                         const std::vector<OxDbObjectId>& partPath, std::int32_t cutIndex,
                                         const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                         double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                         int dimensionOption, double dimensionValue, bool applyDefaultLayer);

  // Write access (false without it); see PnImpPartSectionLabel for what each answers.
  bool setCutIndex(std::uint32_t index);
  bool setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setPartReference(const OxDbObjectId& id, bool markModified);
  bool setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db,
                                bool markModified);
  bool setViewReference(const OxDbObjectId& id, bool markModified);
  // The label's own reference alignment (ReferenceAlignment_Xref of component 0): the
  // store's status; false from the getter when the label has no component (an empty
  // reference when it has none of its own).
  Oxad::ErrorStatus setReferenceAlignment(const PnvObjectReference& alignment);
  bool getReferenceAlignment(PnvObjectReference& alignment) const;

  // Event 2 (erased) from the view or the part erases the label (an open for read is
  // upgraded for it and restored); everything else goes to the label base.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

protected:
  PnImpObj* newImplementation() const override;
  // The creation both section label classes share: null (the label deleted, nothing
  // added) for a null style, network, part or view id, or when the network builds no
  // section anchor (kind 0x8000) for them. The label carries the style under
  // `styleAttributeId`, both label-base settings, the anchor, both references, the cut
  // index and the dimension anchor option and value; open for write unless closed.
  static PnDbPartSectionLabel* createSectionLabel(PnDbPartSectionLabel* label, const PnSectionLabelCreation& args,
                                                  std::uint32_t styleAttributeId, const OxRxClass* layerClass);
};

// PnDbStructureSectionLabel.h — the section label of a structure.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnLandLabelRequest.h"

// Labels a structure in a section view. It checks access and forwards to
// PnImpStructureSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_STRUCTURE_SECTION_LABEL".
class PnDbStructureSectionLabel : public PnDbPartSectionLabel {
  PN_DECLARE_MEMBERS(PnDbStructureSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureSectionLabel)
public:
  ~PnDbStructureSectionLabel() override = default;

  // A new label of the structure cut in a section view (see PnDbPartSectionLabel's
  // createSectionLabel), open for write unless `closeAfter`; null when it cannot be made.
  static PnDbStructureSectionLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                      const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,
                                      const std::vector<OxDbObjectId>& partPath, std::int32_t& cutIndex,
                                      const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                      double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                      int dimensionOption, double dimensionValue, bool applyDefaultLayer);
  static PnDbStructureSectionLabel* create(const PnSectionLabelCreation& args);
  // The labels of the class in the drawing, last made first, that match every non-null
  // filter (feature, part, view); without `append` the set is emptied first. Whether the
  // set holds any id.
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId, const OxDbObjectId& partId,
                              const OxDbObjectId& viewId, OxDbDatabase* db, bool append);

  // --- Attribute bin (PnDbStructureSectionLabelAttributes.cpp). ---------------------------
  // The structure's station and offset along the label's alignment (its own, or the
  // section pipe network's; never the structure's), its side and the style; the rest as
  // every part section label answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The label framework's form: an active delegated request (0x22B) for an id the label
  // does not answer itself goes to the structure its anchor at the request's index names,
  // as a request of (the attribute id, inner kind 0, kind = the inner kind, active,
  // sub-kind 1); otherwise, or when the structure does not answer, the label answers.
  int getAttribute(PnAttribute& attribute, const PnLandLabelRequest& request) const;
  // An active listing (0x138) lists what the anchored structure answers, each entry a
  // delegated request of the index; any other listing, or without a structure, the
  // label's own ids.
  Oxad::ErrorStatus listDelegatedRequests(void* context, std::vector<PnLandLabelRequest>& entries,
                                          const PnLandLabelRequest& request) const;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  bool acceptsAttribute(std::uint32_t id) const;

protected:
  PnImpObj* newImplementation() const override;

private:
  // The structure the section pipe network finds behind the anchor of the index; null
  // without an anchor, a network or a structure.
  OxDbObjectId anchoredStructure(std::uint32_t index) const;
};

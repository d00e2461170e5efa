// PnDbStructureSectionLabel.h — the section label of a structure.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"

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

protected:
  PnImpObj* newImplementation() const override;
};

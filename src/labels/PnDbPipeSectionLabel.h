// PnDbPipeSectionLabel.h — the section label of a pipe.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"

// Labels a pipe in a section view. It checks access and forwards to
// PnImpPipeSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_PIPE_SECTION_LABEL".
class PnDbPipeSectionLabel : public PnDbPartSectionLabel {
  PN_DECLARE_MEMBERS(PnDbPipeSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeSectionLabel)
public:
  ~PnDbPipeSectionLabel() override = default;

  // A new label of the pipe cut in a section view (see PnDbPartSectionLabel's
  // createSectionLabel), open for write unless `closeAfter`; null when it cannot be made.
  static PnDbPipeSectionLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& sectionId,
                                      const std::vector<OxDbObjectId>& sectionPath, const OxDbObjectId& partId,
                                      const std::vector<OxDbObjectId>& partPath, std::int32_t& cutIndex,
                                      const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                      double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                      int dimensionOption, double dimensionValue, bool applyDefaultLayer);
  static PnDbPipeSectionLabel* create(const PnSectionLabelCreation& args);
  // The labels of the class in the drawing, last made first, that match every non-null
  // filter (feature, part, view); without `append` the set is emptied first. Whether the
  // set holds any id.
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& featureId, const OxDbObjectId& partId,
                              const OxDbObjectId& viewId, OxDbDatabase* db, bool append);

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbStructureProfileLabel.h — the profile label of a structure.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnLabelClassPattern.h"

class OxGeVector3d;

// Labels a structure in a profile view, at a relative position along the label's
// direction. Its feature is the profile-view part that draws the structure in that view.
// It checks access and forwards to PnImpStructureProfileLabel, which holds its data and
// files it. Stored in drawings as "PN_STRUCTURE_PROFILE_LABEL".
class PnDbStructureProfileLabel : public PnDbPartProfileLabel {
  PN_DECLARE_MEMBERS(PnDbStructureProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureProfileLabel)
public:
  ~PnDbStructureProfileLabel() override = default;

  // A new label of the style on the profile-view part (which must draw a structure) in
  // the view, at the position (clamped to [0, 1] by the part's anchor) along a copy of the
  // direction; otherwise as the pipe profile label's creator.
  static PnDbStructureProfileLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                           const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                                           const std::vector<OxDbObjectId>& viewPath, double position,
                                           const OxGeVector3d& direction, OxDbDatabase* db,
                                           std::int32_t dimensionOption, double dimensionValue,
                                           bool applyDefaultLayer);
  // The id form: the label made by the object form, closed; its id, or null.
  static OxDbObjectId create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                             const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                             const std::vector<OxDbObjectId>& viewPath, double position,
                             const OxGeVector3d& direction, OxDbDatabase* db, std::int32_t dimensionOption,
                             double dimensionValue, bool applyDefaultLayer);

  // As PnDbPipeProfileLabel::collectPipeProfileLabels, for structure profile labels.
  static bool collectStructureProfileLabels(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                            const OxDbObjectId& viewId, OxDbDatabase* db, bool append);

  // Its style (0x0F00B43C), and the structure's station, offset and side along the
  // label's own alignment (the structure's own one without an entry); then the part
  // profile label's answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // Its style by name and by id; then the part profile label's set.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The part profile label's description; the style and the labelled part (under the
  // structure's name for it) in the labels' category, and StructureStation with the
  // alignment it is measured along (none for an own one that is not there).
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbCrossingPipeProfileLabel.h — the profile label of a pipe crossing a profile view.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPipeProfileLabelBase.h"
#include "labels/PnLabelClassPattern.h"

// Labels one place where a pipe crosses the alignment of a profile view: its anchor names
// the crossing by its index in the profile-view part's list. It checks access and
// forwards to PnImpCrossingPipeProfileLabel, which holds its data and files it. Stored
// in drawings as "PN_PIPE_CROSSING_PROFILE_LABEL".
class PnDbCrossingPipeProfileLabel : public PnDbPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnDbCrossingPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbCrossingPipeProfileLabel)
public:
  ~PnDbCrossingPipeProfileLabel() override = default;

  // One label of the style for each crossing of the part's pipe with the view, in the
  // order of the part's crossing list, each anchored at the code its style asks for. A
  // crossing whose anchor cannot be built, or whose label cannot be added, is skipped; a
  // refused allocation ends the loop. Empty for a null style, part or view id, or a part
  // that is no profile-view part of a pipe. `unused` has no meaning here. The labels are
  // open for write unless closed.
  static std::vector<PnDbCrossingPipeProfileLabel*> create(bool closeAfter, const OxDbObjectId& styleId,
                                                           const OxDbObjectId& partId,
                                                           const std::vector<OxDbObjectId>& featurePath,
                                                           const OxDbObjectId& viewId,
                                                           const std::vector<OxDbObjectId>& viewPath, double unused,
                                                           OxDbDatabase* db, std::int32_t dimensionOption,
                                                           double dimensionValue, bool applyDefaultLayer);
  // The id form: the labels made by the object form, closed, in the same order.
  static std::vector<OxDbObjectId> create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                          const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                                          const std::vector<OxDbObjectId>& viewPath, double unused,
                                          OxDbDatabase* db, std::int32_t dimensionOption, double dimensionValue,
                                          bool applyDefaultLayer);

  // As PnDbPipeProfileLabel::collectPipeProfileLabels, for crossing labels; `keep` keeps
  // what the set held.
  static bool getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId, const OxDbObjectId& viewId,
                              OxDbDatabase* db, bool keep);

  // Its style (0x0F00B603); then the pipe profile base's answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // Its style by name and by id; then the part profile label's set.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The labelled part, the view and the style, then the pipe profile base's list.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbPipeProfileLabel.h — the profile label of a pipe.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPipeProfileLabelBase.h"
#include "labels/PnLabelClassPattern.h"

// Labels a pipe in a profile view, at a relative position along the pipe. Its feature is
// the profile-view part that draws the pipe in that view. It checks access and forwards
// to PnImpPipeProfileLabel, which holds its data and files it. Stored in drawings as
// "PN_PIPE_PROFILE_LABEL".
class PnDbPipeProfileLabel : public PnDbPipeProfileLabelBase {
  PN_DECLARE_MEMBERS(PnDbPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabel)
public:
  ~PnDbPipeProfileLabel() override = default;

  // A new label of the style on the profile-view part (which must draw a pipe) in the
  // view, at the position along the pipe (not clamped), with the anchor code its style
  // asks for; the view reference from the view id, its path and the database (the given
  // one, else the working drawing); the dimension anchor option and value. Open for write
  // unless closed; null when the style, part or view id is null, the part is no
  // profile-view part of a pipe, the anchor cannot be built or the label cannot be added.
  static PnDbPipeProfileLabel* create(bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                      const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                                      const std::vector<OxDbObjectId>& viewPath, double& position,
                                      OxDbDatabase* db, std::int32_t dimensionOption, double dimensionValue,
                                      bool applyDefaultLayer);
  // The id form: the label made by the object form, closed; its id, or null.
  static OxDbObjectId create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                             const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                             const std::vector<OxDbObjectId>& viewPath, double& position, OxDbDatabase* db,
                             std::int32_t dimensionOption, double dimensionValue, bool applyDefaultLayer);

  // The pipe profile labels of the drawing, of the part and in the view (a null id keeps
  // all); the set cleared unless appending; false for a null drawing. True when the set
  // is not empty afterwards.
  static bool collectPipeProfileLabels(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                       const OxDbObjectId& viewId, OxDbDatabase* db, bool append);

  // Its style (0x0F00B43B); then the pipe profile base's answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // Its style by name and by id; then the part profile label's set.
  int setAttribute(const PnAttribute& attribute, void* context) override;
  // The labelled part, the view and the style, then the pipe profile base's list.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  // The part profile label's description; the style and the labelled part (under the
  // pipe's name for it) in the labels' category.
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbSpanningPipeProfileLabel.h — the profile label spanning a run of pipes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelClassPattern.h"
#include "labels/PnSpanLabelMembers.h"
#include "labels/PnSpanValue.h"
#include "land/PnDbFeatureLabel.h"
#include "win/WinGuid.h"

class PnAttributeTypeInfo;

// Reports values over a run of connected pipes as one profile view draws them. It lists
// the profile-view parts of the run's pipes (in run order) and structures, is anchored on
// the view part of its reference pipe (its feature) and refers to the view. It checks
// access (R read, W write) and forwards to PnImpSpanningPipeProfileLabel, which holds the
// data and files it. Its run values are those of the plan label over the pipes its view
// parts stand for. Stored in drawings as "PN_SPANNING_PIPE_PROFILE_LABEL".
class PnDbSpanningPipeProfileLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbSpanningPipeProfileLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbSpanningPipeProfileLabel)
public:
  static constexpr int kClassIdResource = 1172;
  static constexpr int kListingHeading = 2209;

  PnDbSpanningPipeProfileLabel() = default;
  ~PnDbSpanningPipeProfileLabel() override = default;

  // The version the class files new objects at: the framework's, taken at start-up.
  static std::int16_t getCurrentVersion() { return gCurrentVersion; }

  // A new label of the style over the view parts (stored as given), in the view, anchored
  // on the feature (a pipe's view part) at the position along its pipe with the code its
  // style asks for; the dimension anchor option and value as every profile label takes
  // them; added to the database (the working drawing when null), closed, and put on the
  // pipes' default label layer when asked. Its id, or null when the style is null, the
  // feature is no pipe's view part, the anchor cannot be built or the label not added.
  static OxDbObjectId create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeViewParts,
                             std::vector<OxDbObjectId> structureViewParts, const OxDbObjectId& viewId,
                             const std::vector<OxDbObjectId>& viewPath, const OxDbObjectId& featureId,
                             const std::vector<OxDbObjectId>& featurePath, double& ratio, OxDbDatabase* db,
                             std::int32_t dimensionOption, double dimensionValue, bool applyDefaultLayer);

  // --- The run's lists, flags, own alignment, class id, collectors, run values, listing and
  // highlighting (PnSpanLabelMembers): the entries are the view parts of the run's pipes
  // and structures, the collectors find the labels whose feature is the view part.
  PN_DECLARE_SPAN_LABEL_MEMBERS()
  // W: the view (the label's graphics follow); false when it held the id already.
  bool setViewId(const OxDbObjectId& id);
  bool setViewId(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path, OxDbDatabase* db);
  OxDbObjectId getViewId() const;                                         // R
  // R: the heading, then the name of each spanned pipe that opens with ", ", then "\n".
  Oxad::ErrorStatus getSpannedPipesText(std::wstring& text) const;
  bool getNetworkName(std::wstring& name) const;                          // R
#define PN_SPAN_PROFILE_STATION_GETTER(name) \
  Oxad::ErrorStatus get##name(const PnvObjectReference& alignment, double& out) const;
  PN_SPAN_STATION_VALUES(PN_SPAN_PROFILE_STATION_GETTER)
#undef PN_SPAN_PROFILE_STATION_GETTER

  // --- Attribute bin: as the plan label's (PnSpanLabelBin), over the pipes' view parts. ------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  // --- Reactions. ----------------------------------------------------------------------
  // As the plan label, with its view parts and the network parts they stand for counted
  // as listed, the style re-attaching profile pipe anchors (0x7000) and the label's own
  // update after a walk the label base's update.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;

protected:
  PnImpObj* newImplementation() const override;
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  bool m_pipesHighlighted = false;
};

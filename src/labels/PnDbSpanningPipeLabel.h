// PnDbSpanningPipeLabel.h — the plan label spanning a run of pipes.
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
class PnImpSpanningPipeLabel;

// Reports values over a run of connected pipes in plan: the number of pipes, the drop and
// slope across the run, its end pipes' names, a value every pipe of the run shares. It is
// anchored at one pipe of the run (its feature, the reference pipe) like a pipe plan label,
// and keeps the run's pipes, in order, and the structures between them. It checks access
// (R read, W write) and forwards to PnImpSpanningPipeLabel, which holds the data and files
// it. Its lists follow the network: when a listed part changes, the walk from the
// reference pipe drops what no longer joins the run. Stored in drawings as
// "PN_SPANNING_PIPE_LABEL".
class PnDbSpanningPipeLabel : public PnDbFeatureLabel {
  PN_DECLARE_MEMBERS(PnDbSpanningPipeLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbSpanningPipeLabel)
public:
  static constexpr int kClassIdResource = 1171;
  static constexpr int kListingHeading = 2209;
  static constexpr int kNoNameText = 2082;

  PnDbSpanningPipeLabel() = default;
  ~PnDbSpanningPipeLabel() override = default;

  // A new label of the style over the pipes and structures (stored as given: neither
  // checked nor walked), anchored on the reference pipe at the parameter with the code its
  // style asks for, reached through the path; added to the database (the working drawing
  // when null) and closed, on the pipe class's default label layer when asked. Its id, or
  // null when the style is null, the reference pipe does not open as a pipe, the anchor
  // cannot be built, the host refuses the allocation or the label cannot be added.
  static OxDbObjectId create(const OxDbObjectId& styleId, std::vector<OxDbObjectId> pipeIds,
                             std::vector<OxDbObjectId> structureIds, const OxDbObjectId& referencePipeId,
                             const std::vector<OxDbObjectId>& referencePath, double& parameter, OxDbDatabase* db,
                             bool applyDefaultLayer);

  // --- The run's lists, flags, own alignment, class id, collectors, run values, listing and
  // highlighting (PnSpanLabelMembers); the collectors find the labels whose reference pipe is
  // the part (not those whose run merely holds it).
  PN_DECLARE_SPAN_LABEL_MEMBERS()
  Oxad::ErrorStatus setReferencePart(const OxDbObjectId& id);             // W
  OxDbObjectId getReferencePart() const;                                  // R
  // R: the listing: a heading, then one line per spanned pipe that opens, with its name.
  Oxad::ErrorStatus getSpannedPipesText(std::wstring& text) const;
  // R: the name of the reference pipe's network; false, the text empty, when the feature
  // does not open as a pipe.
  bool getNetworkName(std::wstring& name) const;
#define PN_SPAN_STATION_GETTER(name) Oxad::ErrorStatus get##name(const OxDbObjectId& alignmentId, double& out) const;
  PN_SPAN_STATION_VALUES(PN_SPAN_STATION_GETTER)
#undef PN_SPAN_STATION_GETTER

  // --- Attribute bin (PnDbSpanningPipeLabelAttributes.cpp). ---------------------------------
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  bool acceptsAttribute(std::uint32_t id) const;

  // --- Reactions (PnDbSpanningPipeLabelUpkeep.cpp). ----------------------------------------
  // A change of kind 1 of the style re-attaches the label (not while undoing); a change of
  // a listed part walks the run (kind 2 whenever the label can be made writable; kind 1 not
  // while undoing), and for kind 1 the label's own update follows, deferred through the
  // base services when it cannot run now; every other change goes to the label base.
  Oxad::ErrorStatus onReferencedObjectChanged(const OxDbObject* object, int reason) override;
  bool isAnchoredOnOutline() const override;

protected:
  PnImpObj* newImplementation() const override;
  // A highlighted label being erased unhighlights its pipes first.
  Oxad::ErrorStatus subErase(bool erasing) override;

private:
  bool m_pipesHighlighted = false;
};

// PnImpPipeProfileLabelBase.h — the data and filing pipe profile labels share.
#pragma once
#include <cstdint>
#include <memory>

#include "frame/PnRuntimeClass.h"
#include "land/PnLandAnchorRequest.h"
#include "pnv/PnvSpanPlacement.h"
#include "labels/PnImpPartProfileLabel.h"

// The implementation half of the split for the labels of a pipe in a profile view (along
// the pipe, and where it crosses the view's alignment). It adds no field: its labels slide
// along their pipe, and a label read from a drawing file, or refreshed, is re-attached to
// the anchor code its style asks for (pipe and crossing anchors, kinds 0x7000 and 0x7002).
class PnImpPipeProfileLabelBase : public PnImpPartProfileLabel {
  PN_DECLARE_MEMBERS(PnImpPipeProfileLabelBase)
public:
  PnImpPipeProfileLabelBase();
  ~PnImpPipeProfileLabelBase() override = default;

  // --- Placement in the view (PnImpPipeProfileLabelPlacement.cpp). ---------------------
  static constexpr std::uint32_t kDimensionAnchorCode = 0x0800B179;
  // The pipe's start and end points in the label's view (through the label's block
  // transform), for the framework's context value; null for a feature that is no pipe's
  // profile-view part or a view the pipe is not drawn in, or when allocation fails.
  std::unique_ptr<PnvSpanPlacement> buildSpanCurves(std::uintptr_t context) const;
  // The dimension anchor of component `index`: its anchor evaluated into `info` and, placed
  // by the land module from the label's option and value into `result` (its pipe end
  // points moved along). False for another code, a component without anchor or an anchor
  // that does not evaluate.
  bool getAnchorPoint(int index, const std::uint32_t& code, PnFeatureAnchorDefinition& definition,
                      PnvAnchorPosition& info, PnvAnchorPosition& result, int value, bool flag) const;
  bool getDimensionAnchorPoint(int index, PnFeatureAnchorDefinition& definition, PnvAnchorPosition& info,
                               PnvAnchorPosition& result, int value, bool flag) const {
    return getAnchorPoint(index, kDimensionAnchorCode, definition, info, result, value, flag);
  }
  static bool isDimensionAnchorCode(std::uint32_t code) { return code == kDimensionAnchorCode; }
  // The frame of the request's anchor in a view (active requests of kind 0x138, sub-kinds
  // 1 and 10; eInvalidInput, `info` untouched, for others): evaluated by the profile-view
  // part, through the block transform, moved as the user moved the label. The label
  // base's default frame for a code without point index, a component without anchor or a
  // feature that is no profile-view part.
  Oxad::ErrorStatus getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                   PnvAnchorPosition& info) const;
  bool getDimensionPlacement(int index, PnvAnchorPosition& anchor, PnvAnchorPosition& placement,
                             bool flag) const override;

  Oxad::ErrorStatus refreshAnchor() override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

protected:
  // The part profile label's fields, then the re-attachment after a file read.
  Oxad::ErrorStatus readPipeProfileLabelFields(OxDbDwgFiler* filer, std::int16_t version);
};

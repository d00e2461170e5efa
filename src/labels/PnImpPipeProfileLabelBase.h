// PnImpPipeProfileLabelBase.h — the data and filing pipe profile labels share.
#pragma once
#include "frame/PnRuntimeClass.h"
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

  Oxad::ErrorStatus refreshAnchor() override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

protected:
  // The part profile label's fields, then the re-attachment after a file read.
  Oxad::ErrorStatus readPipeProfileLabelFields(OxDbDwgFiler* filer, std::int16_t version);
};

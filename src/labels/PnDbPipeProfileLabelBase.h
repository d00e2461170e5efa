// PnDbPipeProfileLabelBase.h — the base of pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartProfileLabel.h"
#include "labels/PnLabelClassPattern.h"

// What pipe labels in profile views share. It checks access and forwards to
// PnImpPipeProfileLabelBase, which holds its data and files it. Stored in drawings as
// "PN_PIPE_PROFILE_LABEL_BASE".
class PnDbPipeProfileLabelBase : public PnDbPartProfileLabel {
  PN_DECLARE_MEMBERS(PnDbPipeProfileLabelBase)
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabelBase)
public:
  ~PnDbPipeProfileLabelBase() override = default;

  // The pipe's stations and offsets of its ends along the label's own alignment (the
  // pipe's own one without an entry; no value when the own one does not resolve or leads
  // through a block reference), and the side texts of those offsets; every other id goes
  // to the part profile label.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The label option, dragged state, label options, ReferenceAlignment_Xref, dimension
  // anchor option and value, and the dimension value when the label base shows one.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

protected:
  PnImpObj* newImplementation() const override;
};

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
  PN_DECLARE_SECTION_LABEL_CREATORS(PnDbPipeSectionLabel)
public:
  // The resource text of the class's COM class id.
  static constexpr int kClassIdResource = 1167;

  ~PnDbPipeSectionLabel() override = default;

  // --- Attribute bin (PnDbPipeSectionLabelAttributes.cpp). --------------------------------
  // The pipe's start and end stations and offsets along the label's alignment (its own, or
  // the section pipe network's; never the pipe's), their sides and the style; the rest as
  // every part section label answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;

protected:
  PnImpObj* newImplementation() const override;
  const SectionLabelKind* sectionLabelKind() const override;
};

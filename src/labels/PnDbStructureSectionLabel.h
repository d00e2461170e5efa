// PnDbStructureSectionLabel.h — the section label of a structure.
#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "labels/PnDbPartSectionLabel.h"
#include "labels/PnLabelClassPattern.h"
#include "land/PnLandLabelRequest.h"

// Labels a structure in a section view. It checks access and forwards to
// PnImpStructureSectionLabel, which holds its data and files it. Stored in drawings as
// "PN_STRUCTURE_SECTION_LABEL".
class PnDbStructureSectionLabel : public PnDbPartSectionLabel {
  PN_DECLARE_MEMBERS(PnDbStructureSectionLabel)
  PN_DECLARE_OBJECT_VERSION()
  PN_DECLARE_LABEL_CLASS_PATTERN(PnDbStructureSectionLabel)
  PN_DECLARE_SECTION_LABEL_CREATORS(PnDbStructureSectionLabel)
public:
  // The resource text of the class's COM class id.
  static constexpr int kClassIdResource = 1176;

  ~PnDbStructureSectionLabel() override = default;

  // --- Attribute bin (PnDbStructureSectionLabelAttributes.cpp). ---------------------------
  // The structure's station and offset along the label's alignment (its own, or the
  // section pipe network's; never the structure's), its side and the style; the rest as
  // every part section label answers.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  // The label framework's form: an active delegated request (0x22B) for an id the label
  // does not answer itself goes to the structure its anchor at the request's index names,
  // as a request of (the attribute id, inner kind 0, kind = the inner kind, active,
  // sub-kind 1); otherwise, or when the structure does not answer, the label answers.
  int getAttribute(PnAttribute& attribute, const PnLandLabelRequest& request) const;
  // An active listing (0x138) lists what the anchored structure answers, each entry a
  // delegated request of the index; any other listing, or without a structure, the
  // label's own ids.
  Oxad::ErrorStatus listDelegatedRequests(void* context, std::vector<PnLandLabelRequest>& entries,
                                          const PnLandLabelRequest& request) const;

protected:
  PnImpObj* newImplementation() const override;
  const SectionLabelKind* sectionLabelKind() const override;

private:
  // The structure the section pipe network finds behind the anchor of the index; null
  // without an anchor, a network or a structure.
  OxDbObjectId anchoredStructure(std::uint32_t index) const;
};

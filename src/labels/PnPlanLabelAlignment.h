// PnPlanLabelAlignment.h — the reference alignment and network name the pipe and structure plan labels share.
#pragma once
#include <cstdint>
#include <string>

#include "ev/EvOpenScope.h"
#include "land/PnDbFeatureLabel.h"
#include "ox/OxadErrorStatus.h"
#include "parts/PnDbNetworkPart.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvObjectReference.h"

// One implementation serves both plan label classes.
class PnPlanLabelAlignment {
public:
  // W: marks the label's graphics out of date and stores the reference into entry 0 as
  // ReferenceAlignment_Xref; the write check's status.
  static Oxad::ErrorStatus set(PnDbFeatureLabel& label, const PnvObjectReference& alignment);
  // R: false without entry 0 (or read access); else true with entry 0's
  // ReferenceAlignment_Xref, or the null reference when it holds none.
  static bool get(const PnDbFeatureLabel& label, PnvObjectReference& alignment);
  // The ids a plan label sets itself: its style by name (looked up in the drawing's label
  // styles of the style context; the null style when absent), its style by id (the style
  // context) and ReferenceAlignment_Xref (set). False for any other id, which the label
  // base sets.
  static bool setOwnAttribute(PnDbFeatureLabel& label, const PnAttribute& attribute, std::uint32_t styleContext);

  // R: the name of the labelled part's network, the part opened as a Part; false, the
  // text empty, without a feature or when it does not open so.
  template <class Part>
  static bool networkName(const PnDbFeatureLabel& label, std::wstring& name) {
    name.clear();
    const OxDbObjectId featureId = label.getFeatureId();
    if (featureId.isNull()) return false;
    const EvReadScope<Part> part(featureId);
    if (!part.isOpen()) return false;
    name = part->getNetworkName();
    return true;
  }
};

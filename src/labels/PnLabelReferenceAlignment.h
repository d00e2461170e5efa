// PnLabelReferenceAlignment.h — a label's own reference alignment, kept in its attribute entries.
#pragma once
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvObjectReference.h"

class PnImpFeatureLabel;

// Labels that report stations and offsets may carry a reference alignment of their own:
// ReferenceAlignment_Xref (0x1A05C131, an object reference) in one of their label-local
// attribute entries (entry 0 for plan and section labels). The callers check access.
class PnLabelReferenceAlignment {
public:
  // The reference is reset first. False when the label has no entry of that index;
  // otherwise true, with the entry's ReferenceAlignment_Xref, or the null reference when
  // the entry holds none.
  static bool getReferenceAlignmentAttribute(const PnImpFeatureLabel& label, int index,
                                             PnvObjectReference& reference);
  // Stores the reference as the entry's ReferenceAlignment_Xref (the entry made when
  // missing); eInvalidIndex for a negative index.
  static Oxad::ErrorStatus setReferenceAlignmentAttribute(PnImpFeatureLabel& label, int index,
                                                          const PnvObjectReference& reference);
};

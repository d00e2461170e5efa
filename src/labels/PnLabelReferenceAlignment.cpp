// PnLabelReferenceAlignment.cpp — reading and storing a label's own reference alignment.
#include "labels/PnLabelReferenceAlignment.h"

#include "labels/PnLabelIds.h"
#include "land/PnImpFeatureLabel.h"
#include "pnv/PnAttribute.h"

// Moves one attribute of a label entry in and out as an object reference. Both directions use a
// PnAttribute carrying the same id: the read lets the entry fill it, the write fills it and hands
// it to the entry.
bool PnLabelReferenceAlignment::getReferenceAlignmentAttribute(const PnImpFeatureLabel& label, int index,
                                                              PnvObjectReference& reference) {
  reference = PnvObjectReference();
  if (index < 0 || index >= label.componentCount()) return false;
  PnAttribute value(PnLabelId::kReferenceAlignmentXref);
  // The result tells only that the entry exists: an absent value, or one of another kind, still
  // gives true.
  if (label.getEntryValue(index, PnLabelId::kReferenceAlignmentXref, value) && PnAttribute::isReferenceKind(value.kind()))
    reference = value.referenceValue();
  return true;
}

Oxad::ErrorStatus PnLabelReferenceAlignment::setReferenceAlignmentAttribute(PnImpFeatureLabel& label, int index,
                                                                           const PnvObjectReference& reference) {
  PnAttribute value(PnLabelId::kReferenceAlignmentXref);
  value.setReferenceValue(reference);
  return label.setEntryValue(index, value) ? Oxad::eOk : Oxad::eInvalidIndex;
}

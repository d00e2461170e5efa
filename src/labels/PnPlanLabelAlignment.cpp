// PnPlanLabelAlignment.cpp — a plan label's own reference alignment.
#include "labels/PnPlanLabelAlignment.h"

#include "labels/PnLabelIds.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "labels/PnPlanLabelValues.h"
#include "land/PnImpFeatureLabel.h"

// Gives plan labels one way to write, read and receive by attribute their own reference alignment,
// fixed to entry 0. Each call checks the label's access before it reaches the implementation
// object, and setOwnAttribute routes an incoming alignment through set, so that path gets the same
// check and graphics mark.
Oxad::ErrorStatus PnPlanLabelAlignment::set(PnDbFeatureLabel& label, const PnvObjectReference& alignment) {
  if (const Oxad::ErrorStatus es = label.assertWriteEnabled(); es != Oxad::eOk) return es;
  label.recordGraphicsModified(true);
  auto* imp = PnImpFeatureLabel::cast(label.implementation());
  if (imp == nullptr) return Oxad::eWrongObjectType;
  return PnLabelReferenceAlignment::setReferenceAlignmentAttribute(*imp, 0, alignment);
}

bool PnPlanLabelAlignment::get(const PnDbFeatureLabel& label, PnvObjectReference& alignment) {
  // Reset before the access check, so a refused read also leaves the null reference, not the
  // caller's old value.
  alignment = PnvObjectReference();
  if (label.assertReadEnabled() != Oxad::eOk) return false;
  const auto* imp = PnImpFeatureLabel::cast(label.implementation());
  return imp != nullptr && PnLabelReferenceAlignment::getReferenceAlignmentAttribute(*imp, 0, alignment);
}

bool PnPlanLabelAlignment::setOwnAttribute(PnDbFeatureLabel& label, const PnAttribute& attribute,
                                           std::uint32_t styleContext) {
  const std::uint32_t id = attribute.id();
  if (id == PnLabelId::kStyleByName)
    label.setStyleId(PnPlanLabelValues::findStyle(label.database(), styleContext, attribute.text()));
  else if (id == styleContext)
    label.setStyleId(attribute.objectIdValue());
  else if (id == PnLabelId::kReferenceAlignmentXref)
    set(label, attribute.referenceValue());
  else
    return false;
  return true;
}

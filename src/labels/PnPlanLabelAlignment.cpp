// PnPlanLabelAlignment.cpp — a plan label's own reference alignment.
#include "labels/PnPlanLabelAlignment.h"

#include "labels/PnLabelReferenceAlignment.h"
#include "land/PnImpFeatureLabel.h"

Oxad::ErrorStatus PnPlanLabelAlignment::set(PnDbFeatureLabel& label, const PnvObjectReference& alignment) {
  if (const Oxad::ErrorStatus es = label.assertWriteEnabled(); es != Oxad::eOk) return es;
  label.recordGraphicsModified(true);
  auto* imp = PnImpFeatureLabel::cast(label.implementation());
  if (imp == nullptr) return Oxad::eWrongObjectType;
  return PnLabelReferenceAlignment::setReferenceAlignmentAttribute(*imp, 0, alignment);
}

bool PnPlanLabelAlignment::get(const PnDbFeatureLabel& label, PnvObjectReference& alignment) {
  alignment = PnvObjectReference();
  if (label.assertReadEnabled() != Oxad::eOk) return false;
  const auto* imp = PnImpFeatureLabel::cast(label.implementation());
  return imp != nullptr && PnLabelReferenceAlignment::getReferenceAlignmentAttribute(*imp, 0, alignment);
}

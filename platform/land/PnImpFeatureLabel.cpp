// PnImpFeatureLabel.cpp — runtime class of PnImpFeatureLabel and its copy.
#include "land/PnImpFeatureLabel.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpFeatureLabel, PnImpGeo)

Oxad::ErrorStatus PnImpFeatureLabel::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpGeo::copyFrom(source);
  if (const auto* label = dynamic_cast<const PnImpFeatureLabel*>(source)) m_placement = label->m_placement;
  return es;
}

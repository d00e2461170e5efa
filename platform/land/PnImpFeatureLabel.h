// PnImpFeatureLabel.h — the implementation base of feature labels.
#pragma once
#include "ev/PnImpGeo.h"
#include "land/PnDbFeatureLabel.h"

// Holds the label data common to feature labels: the placement. The label classes'
// records do not carry it yet; it lives while the drawing is open.
class PnImpFeatureLabel : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpFeatureLabel)
public:
  ~PnImpFeatureLabel() override = default;

  const PnFeatureLabelPlacement& placement() const { return m_placement; }
  PnFeatureLabelPlacement& placementForWrite() { return m_placement; }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;

private:
  PnFeatureLabelPlacement m_placement;
};

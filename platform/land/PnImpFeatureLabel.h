// PnImpFeatureLabel.h — the implementation base of feature labels.
#pragma once
#include "ev/PnImpGeo.h"

// Holds the label data common to feature labels.
class PnImpFeatureLabel : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpFeatureLabel)
public:
  ~PnImpFeatureLabel() override = default;
};

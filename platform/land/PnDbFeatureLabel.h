// PnDbFeatureLabel.h — the land module's base of labels attached to a feature.
#pragma once
#include "ev/PnDbGeo.h"

// Labels that annotate one feature object in plan, profile or section.
class PnDbFeatureLabel : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbFeatureLabel)
public:
  ~PnDbFeatureLabel() override = default;
};

// PnImpFeatureLabel.h — the implementation base of feature labels.
#pragma once
#include "ev/PnImpGeo.h"
#include "land/PnDbFeatureLabel.h"

// Holds the label data common to feature labels: the placement, filed after the base
// record. Records written before the placement was filed end with the base record; they
// read with a default placement.
class PnImpFeatureLabel : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpFeatureLabel)
public:
  ~PnImpFeatureLabel() override = default;

  const PnFeatureLabelPlacement& placement() const { return m_placement; }
  PnFeatureLabelPlacement& placementForWrite() { return m_placement; }

  Oxad::ErrorStatus copyFrom(const PnImpObj* source) override;
  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  PnFeatureLabelPlacement m_placement;
};

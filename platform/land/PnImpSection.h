// PnImpSection.h — the implementation base of section objects.
#pragma once
#include "ev/PnImpGeo.h"

// Holds the data common to section objects.
class PnImpSection : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpSection)
public:
  ~PnImpSection() override = default;
};

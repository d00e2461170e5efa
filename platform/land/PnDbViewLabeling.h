// PnDbViewLabeling.h — the display representation base of labels.
#pragma once
#include "ev/PnDbDispRep.h"

// Draws labels in the views they belong to.
class PnDbViewLabeling : public PnDbDispRep {
  OX_DECLARE_MEMBERS(PnDbViewLabeling)
public:
  ~PnDbViewLabeling() override = default;
};

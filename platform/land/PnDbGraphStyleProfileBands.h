// PnDbGraphStyleProfileBands.h — the base of profile-view band styles.
#pragma once
#include "land/PnDbStyle.h"

// A band style decides what a band along a profile view shows.
class PnDbGraphStyleProfileBands : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbGraphStyleProfileBands)
public:
  ~PnDbGraphStyleProfileBands() override = default;
};

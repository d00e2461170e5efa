// PnDbStyle.h — the land module's base of style objects.
#pragma once
#include "ev/PnDbObject.h"

// Styles live in the drawing's style collections and govern how objects are drawn and labelled.
class PnDbStyle : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbStyle)
public:
  ~PnDbStyle() override = default;
};

// PnLandPartStyleOverride.h — a land view's style override for one object it shows.
#pragma once
#include "ox/OxDbObjectId.h"

// When `use` (the record's set flag) is on, `styleId` replaces the object's own style in
// the view.
struct PnLandPartStyleOverride {
  bool use = false;
  OxDbObjectId styleId;
};

// PnDbSurface.h — the land module's surface class as network parts refer to it.
#pragma once
#include "land/PnDbLandReference.h"

// A terrain surface: parts and networks name it as their reference surface, and show
// its name.
class PnDbSurface : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbSurface)
public:
  static OxRxObject* create() { return new PnDbSurface; }
  ~PnDbSurface() override = default;
};

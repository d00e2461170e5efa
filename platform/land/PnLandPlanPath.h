// PnLandPlanPath.h — an object of the land or sibling modules that hands out its plan path.
#pragma once
#include "ox/OxadErrorStatus.h"

class OxDbPolyline;

// Section lines, baselines and the like: the path is written into the polyline the caller
// gives (replacing what it held).
class PnLandPlanPath {
public:
  virtual ~PnLandPlanPath() = default;
  virtual Oxad::ErrorStatus getPlanPath(OxDbPolyline& path) const = 0;
};

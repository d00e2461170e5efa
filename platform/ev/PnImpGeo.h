// PnImpGeo.h — the implementation of a geometric entity (networks, parts, labels).
#pragma once
#include "ev/PnImpEnt.h"

// The framework's implementation level between PnImpEnt and the module's classes.
class PnImpGeo : public PnImpEnt {
  OX_DECLARE_MEMBERS(PnImpGeo)
public:
  ~PnImpGeo() override = default;
};

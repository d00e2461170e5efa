// PnLandServices.h — the land module's services object.
#pragma once
#include "ox/OxRxService.h"

// Published by the land module when it loads (OxRxPublishedService<PnLandServices>).
class PnLandServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnLandServices)
public:
  ~PnLandServices() override = default;
};

// PnBaseServices.h — the family base module's services object.
#pragma once
#include "ox/OxRxService.h"

// Published by the base module when it loads, in the service dictionary under the key of
// its type name (OxRxPublishedService<PnBaseServices>); modules of the family depend on it.
class PnBaseServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnBaseServices)
public:
  ~PnBaseServices() override = default;
};

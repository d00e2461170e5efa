// PnuColServices.h — the collection services of the family's utility module.
#pragma once
#include "ox/OxRxService.h"

// Published by the collection module when it loads (OxRxPublishedService<PnuColServices>).
class PnuColServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnuColServices)
public:
  ~PnuColServices() override = default;
};

// PnImpScheduleTable.h — the implementation base of schedule tables.
#pragma once
#include "ev/PnImpGeo.h"

// Holds the rows and layout common to schedule tables.
class PnImpScheduleTable : public PnImpGeo {
  OX_DECLARE_MEMBERS(PnImpScheduleTable)
public:
  ~PnImpScheduleTable() override = default;
};

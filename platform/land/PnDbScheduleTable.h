// PnDbScheduleTable.h — the land module's base of schedule tables.
#pragma once
#include "ev/PnDbGeo.h"

// Tables that list objects and their values.
class PnDbScheduleTable : public PnDbGeo {
  OX_DECLARE_MEMBERS(PnDbScheduleTable)
public:
  ~PnDbScheduleTable() override = default;
};

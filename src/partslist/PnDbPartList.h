// PnDbPartList.h — a parts list.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// The families and sizes a network may use; owns its family items. Stored in drawings
// as "PN_NETWORK_PART_LIST".
class PnDbPartList : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbPartList)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPartList() override = default;
};

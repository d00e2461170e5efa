// PnDbPartFamilyItem.h — a family item of a parts list.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbXTreeNode.h"

// One catalog family chosen in a parts list; owns its size filters. Stored in drawings
// as "PN_NETWORK_PART_FAMILY_ITEM".
class PnDbPartFamilyItem : public PnDbXTreeNode {
  PN_DECLARE_MEMBERS(PnDbPartFamilyItem)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPartFamilyItem() override = default;
};

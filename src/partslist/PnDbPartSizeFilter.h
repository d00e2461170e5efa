// PnDbPartSizeFilter.h — a size filter of a parts-list family item.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbXTreeNode.h"

// One size of a family with its style, rules and material. Stored in drawings as
// "PN_PART_SIZE_FILTER".
class PnDbPartSizeFilter : public PnDbXTreeNode {
  PN_DECLARE_MEMBERS(PnDbPartSizeFilter)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPartSizeFilter() override = default;
};

// PnDbXTreeNode.h — a tree node that also keeps extended child lists (parts lists, rules).
#pragma once
#include "pnv/PnDbTreeNode.h"

// The extended tree node of the base module.
class PnDbXTreeNode : public PnDbTreeNode {
  OX_DECLARE_MEMBERS(PnDbXTreeNode)
public:
  ~PnDbXTreeNode() override = default;
};

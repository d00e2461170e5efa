// PnDbTreeNode.h — a node of the base module's tree of drawing objects (settings, catalog definitions).
#pragma once
#include "ev/PnDbObject.h"

// Tree nodes hang below the drawing's settings nodes and own their children.
class PnDbTreeNode : public PnDbObject {
  OX_DECLARE_MEMBERS(PnDbTreeNode)
public:
  ~PnDbTreeNode() override = default;
};

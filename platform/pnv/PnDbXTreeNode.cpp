// PnDbXTreeNode.cpp — runtime class of PnDbXTreeNode.
#include "pnv/PnDbXTreeNode.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbXTreeNode, PnDbTreeNode)

// PnDbTreeNode.cpp — runtime class of PnDbTreeNode.
#include "pnv/PnDbTreeNode.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbTreeNode, PnDbObject)

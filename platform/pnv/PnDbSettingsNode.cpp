// PnDbSettingsNode.cpp — runtime class of command-settings nodes.
#include "pnv/PnDbSettingsNode.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSettingsNode, PnDbTreeNode, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbSettingsNode::create, L"PN_SETTINGS_NODE", L"PnvBase130")

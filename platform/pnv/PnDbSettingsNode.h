// PnDbSettingsNode.h — a node of a drawing's command-settings tree as a database object.
#pragma once
#include "pnv/PnDbTreeNode.h"

// The object behind a command-settings node of one drawing ("PnPipeNetwork" and its
// command nodes): its node text is the node's path, its children are the command nodes
// below it (named by their last path level) and its attribute bin holds the node's
// settings that name objects (default styles, rule sets, parts lists). Made on request
// through PnvDrawingSettings::nodeId.
class PnDbSettingsNode : public PnDbTreeNode {
  OX_DECLARE_MEMBERS(PnDbSettingsNode)
public:
  static OxRxObject* create() { return new PnDbSettingsNode; }
  ~PnDbSettingsNode() override = default;
};

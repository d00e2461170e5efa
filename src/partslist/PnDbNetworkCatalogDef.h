// PnDbNetworkCatalogDef.h — the drawing's network catalog definition.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbTreeNode.h"

// The catalog field definitions the drawing's parts use. Stored in drawings as
// "PN_NETWORK_PART_CATALOG_DEF_NODE".
class PnDbNetworkCatalogDef : public PnDbTreeNode {
  PN_DECLARE_MEMBERS(PnDbNetworkCatalogDef)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkCatalogDef() override = default;
};

// PnDbPartPropertyMappings.h — the drawing's part property mappings below the pipe-network settings.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbTreeNode.h"

// Maps described properties of parts to part-data fields. Stored in drawings as
// "PN_PART_PROPERTY_MAPPINGS".
class PnDbPartPropertyMappings : public PnDbTreeNode {
  PN_DECLARE_MEMBERS(PnDbPartPropertyMappings)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPartPropertyMappings() override = default;
};

// PnDbImportStormSewerDefaults.h — the defaults for importing storm-sewer data.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnDbTreeNode.h"

// Part and style choices used when storm-sewer files are imported. Stored in drawings
// as "PN_IMPORT_STORM_SEWER_DEFAULTS".
class PnDbImportStormSewerDefaults : public PnDbTreeNode {
  PN_DECLARE_MEMBERS(PnDbImportStormSewerDefaults)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbImportStormSewerDefaults() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};

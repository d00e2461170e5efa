// PnDbPipeStyleBase.h — the base of pipe styles.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// The display options pipe styles share, read by attribute id. Stored in drawings as
// "PN_PIPE_STYLE_BASE".
class PnDbPipeStyleBase : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbPipeStyleBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeStyleBase() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};

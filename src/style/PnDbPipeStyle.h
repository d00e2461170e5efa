// PnDbPipeStyle.h — the pipe style.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "style/PnDbPipeStyleBase.h"

// How pipes are drawn in plan, model, profile and section. Stored in drawings as
// "PN_PIPE_STYLE".
class PnDbPipeStyle : public PnDbPipeStyleBase {
  PN_DECLARE_MEMBERS(PnDbPipeStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipeStyle() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};

// PnDbInterferenceStyle.h — the interference style.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbStyle.h"

// How interferences are drawn. Stored in drawings as "PN_INTERFERENCE_STYLE".
class PnDbInterferenceStyle : public PnDbStyle {
  PN_DECLARE_MEMBERS(PnDbInterferenceStyle)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbInterferenceStyle() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();
};

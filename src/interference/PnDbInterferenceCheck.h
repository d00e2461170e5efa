// PnDbInterferenceCheck.h — the interference check: source networks and criteria.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbGeo.h"

// Creates an interference for each clash it finds. It checks access and forwards to
// PnImpInterferenceCheck, which holds its data and files it. Stored in drawings as
// "PN_INTERFERENCE_CHECK".
class PnDbInterferenceCheck : public PnDbGeo {
  PN_DECLARE_MEMBERS(PnDbInterferenceCheck)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbInterferenceCheck() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbNetworkPart.h — a network part: a pipe or structure with connection slots.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPartBase.h"

// Adds connection slots, part GUID and rule parameters to the part base. It checks
// access and forwards to PnImpNetworkPart, which holds its data and files it. Stored in
// drawings as "PN_NETWORK_PART".
class PnDbNetworkPart : public PnDbNetworkPartBase {
  PN_DECLARE_MEMBERS(PnDbNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

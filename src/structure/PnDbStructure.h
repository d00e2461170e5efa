// PnDbStructure.h — the structure: a manhole, inlet, headwall or junction of a network.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPart.h"

// Attributes by attribute id, values computed from connected pipes, bodies from the
// part definition. It checks access and forwards to PnImpStructure, which holds its
// data and files it. Stored in drawings as "PN_STRUCTURE".
class PnDbStructure : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbStructure)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbStructure() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

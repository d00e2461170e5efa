// PnDbPipe.h — the pipe: a network part along a centreline between two structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "parts/PnDbNetworkPart.h"

// Sizes come from its part definition; geometry, flow and results from its
// implementation. It checks access and forwards to PnImpPipe, which holds its data and
// files it. Stored in drawings as "PN_PIPE".
class PnDbPipe : public PnDbNetworkPart {
  PN_DECLARE_MEMBERS(PnDbPipe)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbPipe() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

// PnDbGraphProfileNetworkPart.h — the profile-view part of a pipe or structure.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "profileview/PnDbGraphProfileNetworkPartBase.h"
#include "parts/PnEntityOperations.h"

// Keeps per-view placements and label anchors of its part. It checks access and
// forwards to PnImpGraphProfileNetworkPart, which holds its data and files it. Stored
// in drawings as "PN_GRAPH_PROFILE_NETWORK_PART".
class PnDbGraphProfileNetworkPart : public PnDbGraphProfileNetworkPartBase {
  PN_DECLARE_MEMBERS(PnDbGraphProfileNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbGraphProfileNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

protected:
  PnImpObj* newImplementation() const override;
};

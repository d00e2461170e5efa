// PnDbGraphProfileNetworkPartBase.h — the base of profile-view network parts.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbEntity.h"

// Stands for a pipe or structure in the profile views that show it. It checks access
// and forwards to PnImpGraphProfileNetworkPartBase, which holds its data and files it.
// Stored in drawings as "PN_GRAPH_PROFILE_NETWORK_PART_BASE".
class PnDbGraphProfileNetworkPartBase : public PnDbEntity {
  PN_DECLARE_MEMBERS(PnDbGraphProfileNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbGraphProfileNetworkPartBase() override = default;

  // R: the pipe or structure the part stands for (null without read access).
  OxDbObjectId getNetworkPartId() const;
  // W.
  Oxad::ErrorStatus setNetworkPartId(const OxDbObjectId& id);

protected:
  PnImpObj* newImplementation() const override;
};

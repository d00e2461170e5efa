// PnDbGraphProfileNetworkPartBase.h — the base of profile-view network parts.
#pragma once
#include <vector>

#include "frame/PnRuntimeClass.h"
#include "ev/PnDbEntity.h"

class EvReferenceCollector;

// Stands for a pipe or structure in the profile views that show it. It checks access
// and forwards to PnImpGraphProfileNetworkPartBase, which holds its data and files it.
// Stored in drawings as "PN_GRAPH_PROFILE_NETWORK_PART_BASE".
class PnDbGraphProfileNetworkPartBase : public PnDbEntity {
  PN_DECLARE_MEMBERS(PnDbGraphProfileNetworkPartBase)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The base module's drawing state while it moves its own objects.
  static constexpr int kBaseModuleMovesItsObjects = 32;

  ~PnDbGraphProfileNetworkPartBase() override = default;

  // R: the pipe or structure the part stands for (null without read access).
  OxDbObjectId getNetworkPartId() const;
  // W.
  Oxad::ErrorStatus setNetworkPartId(const OxDbObjectId& id);
  // R: the profile views the network part is shown in, as it lists them; eInvalidInput
  // when the network part does not open for read.
  Oxad::ErrorStatus queryNetworkPart(std::vector<OxDbObjectId>& viewIds) const;
  // W: the network part drops the view from its list (and this part from the view);
  // eInvalidInput when the network part does not open for write, else its status.
  Oxad::ErrorStatus removeProfileView(const OxDbObjectId& viewId);
  // R: the network that owns the network part; null when that does not open.
  OxDbObjectId getNetworkId() const;
  // R: the network part (hard), its style and the profile views showing it (views).
  void collectReferences(EvReferenceCollector& collector) const;

  // The host's listing, then the network part's own between two newlines.
  void list() const override;
  // The part is never moved, rotated or scaled by the host: eNoResult while the base
  // module moves its own objects in the drawing (state 32), else eInvalidInput.
  Oxad::ErrorStatus transformBy(const OxGeMatrix3d& xform) override;

protected:
  PnImpObj* newImplementation() const override;
  // Erasing detaches the network part from every profile view first.
  Oxad::ErrorStatus subErase(bool erasing) override;
};

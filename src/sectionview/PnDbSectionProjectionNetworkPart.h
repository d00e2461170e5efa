// PnDbSectionProjectionNetworkPart.h — the section projection part: a pipe or structure projected into section views.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ev/PnDbEntity.h"
#include "parts/PnEntityOperations.h"

// One per projected part. It checks access and forwards to
// PnImpSectionProjectionNetworkPart, which holds its data and files it. Stored in
// drawings as "PN_SECTION_PROJECTION_NETWORK_PART".
class PnDbSectionProjectionNetworkPart : public PnDbEntity {
  PN_DECLARE_MEMBERS(PnDbSectionProjectionNetworkPart)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbSectionProjectionNetworkPart() override = default;
  // Registers the class's attribute names (with their display names) and definitions.
  static void registerAttributeSchema();

  // R: the pipe or structure the part projects (null without read access).
  OxDbObjectId getNetworkPartId() const;
  // W.
  Oxad::ErrorStatus setNetworkPartId(const OxDbObjectId& id);

protected:
  PnImpObj* newImplementation() const override;
};

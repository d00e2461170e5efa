// PnDbSectionPipeNetwork.h — the section pipe network: a network cut by one section of a sample line.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "land/PnDbSection.h"
#include "parts/PnEntityOperations.h"

// Holds the parts cut and their cut points. It checks access and forwards to
// PnImpSectionPipeNetwork, which holds its data and files it. Stored in drawings as
// "PN_SECTION_PIPE_NETWORK".
class PnDbSectionPipeNetwork : public PnDbSection {
  PN_DECLARE_MEMBERS(PnDbSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  // The property copy with undo recorded, and the sub-entity hand-over (PnEntityOperations).
  PN_SHARED_ENTITY_OPERATIONS()
  ~PnDbSectionPipeNetwork() override = default;

protected:
  PnImpObj* newImplementation() const override;
};

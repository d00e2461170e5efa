// PnDbTrueSectionPipeNetwork.h — the true section of a network: a section cut turned into ordinary drawing entities.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "ox/OxDbObject.h"

// Records the drawing entities made from one network cut by one section. Stored in
// drawings as "PN_NETWORK_TRUESECTION".
class PnDbTrueSectionPipeNetwork : public OxDbObject {
  PN_DECLARE_MEMBERS(PnDbTrueSectionPipeNetwork)
  PN_DECLARE_OBJECT_VERSION()
public:
  ~PnDbTrueSectionPipeNetwork() override = default;
};

// PnBaseProtocolsPnDbStructureLabeling.h — the protocol extension of structure plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructureLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructureLabeling)
public:
  ~PnBaseProtocolsPnDbStructureLabeling() override = default;
};

// PnBaseProtocolsPnDbStructureProfileLabeling.h — the protocol extension of structure profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructureProfileLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructureProfileLabeling)
public:
  ~PnBaseProtocolsPnDbStructureProfileLabeling() override = default;
};

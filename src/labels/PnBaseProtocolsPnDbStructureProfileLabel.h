// PnBaseProtocolsPnDbStructureProfileLabel.h — the protocol extension of structure profile labels as entities (attached to nothing).
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructureProfileLabel : public PnBaseProtocolsPnDbEntity {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructureProfileLabel)
public:
  ~PnBaseProtocolsPnDbStructureProfileLabel() override = default;
};

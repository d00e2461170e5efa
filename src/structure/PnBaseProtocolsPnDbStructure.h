// PnBaseProtocolsPnDbStructure.h — the protocol extension of structures.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructure : public PnBaseProtocolsPnDbEntity {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructure)
public:
  ~PnBaseProtocolsPnDbStructure() override = default;
};

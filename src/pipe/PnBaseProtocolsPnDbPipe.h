// PnBaseProtocolsPnDbPipe.h — the protocol extension of pipes.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbEntity.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbPipe : public PnBaseProtocolsPnDbEntity {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbPipe)
public:
  ~PnBaseProtocolsPnDbPipe() override = default;
};

// PnBaseProtocolsPnDbPipeLabeling.h — the protocol extension of pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbPipeLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbPipeLabeling)
public:
  ~PnBaseProtocolsPnDbPipeLabeling() override = default;
};

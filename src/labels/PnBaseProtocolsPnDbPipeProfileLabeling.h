// PnBaseProtocolsPnDbPipeProfileLabeling.h — the protocol extension of pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbPipeProfileLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbPipeProfileLabeling)
public:
  ~PnBaseProtocolsPnDbPipeProfileLabeling() override = default;
};

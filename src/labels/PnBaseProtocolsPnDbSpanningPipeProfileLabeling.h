// PnBaseProtocolsPnDbSpanningPipeProfileLabeling.h — the protocol extension of spanning pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbSpanningPipeProfileLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbSpanningPipeProfileLabeling)
public:
  ~PnBaseProtocolsPnDbSpanningPipeProfileLabeling() override = default;
};

// PnBaseProtocolsPnDbSpanningPipeLabeling.h — the protocol extension of spanning pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbSpanningPipeLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbSpanningPipeLabeling)
public:
  ~PnBaseProtocolsPnDbSpanningPipeLabeling() override = default;
};

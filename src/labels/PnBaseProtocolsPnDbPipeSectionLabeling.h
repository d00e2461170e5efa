// PnBaseProtocolsPnDbPipeSectionLabeling.h — the protocol extension of pipe section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbPipeSectionLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbPipeSectionLabeling)
public:
  ~PnBaseProtocolsPnDbPipeSectionLabeling() override = default;
};

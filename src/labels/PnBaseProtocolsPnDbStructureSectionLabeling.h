// PnBaseProtocolsPnDbStructureSectionLabeling.h — the protocol extension of structure section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached.
class PnBaseProtocolsPnDbStructureSectionLabeling : public PnBaseProtocolsPnDbLabeling {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructureSectionLabeling)
public:
  ~PnBaseProtocolsPnDbStructureSectionLabeling() override = default;
};

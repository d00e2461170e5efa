// PnBaseProtocolsPnDbPipeLabeling.h — the protocol extension of pipe plan labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelProtocolOperations.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached. It answers the label protocol as every label kind
// does (PnLabelProtocolOperations); its labels annotate PnDbPipe objects.
class PnBaseProtocolsPnDbPipeLabeling : public PnLabelProtocolOperations {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbPipeLabeling)
public:
  ~PnBaseProtocolsPnDbPipeLabeling() override = default;

protected:
  const OxRxClass* labelledPartClass() const override;
};

// PnBaseProtocolsPnDbSpanningPipeLabeling.h — the protocol extension of spanning pipe labels in plan.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelProtocolOperations.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached. It answers the label protocol as every label kind
// does (PnLabelProtocolOperations); its labels annotate PnDbPipe objects.
class PnBaseProtocolsPnDbSpanningPipeLabeling : public PnLabelProtocolOperations {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbSpanningPipeLabeling)
public:
  ~PnBaseProtocolsPnDbSpanningPipeLabeling() override = default;

protected:
  const OxRxClass* labelledPartClass() const override;
};

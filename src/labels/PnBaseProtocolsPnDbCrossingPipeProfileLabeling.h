// PnBaseProtocolsPnDbCrossingPipeProfileLabeling.h — the protocol extension of crossing pipe profile labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelProtocolOperations.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached. It answers the label protocol as every label kind
// does (PnLabelProtocolOperations); its labels annotate PnDbGraphProfileNetworkPart objects.
class PnBaseProtocolsPnDbCrossingPipeProfileLabeling : public PnLabelProtocolOperations {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbCrossingPipeProfileLabeling)
public:
  ~PnBaseProtocolsPnDbCrossingPipeProfileLabeling() override = default;

protected:
  const OxRxClass* labelledPartClass() const override;
};

// PnBaseProtocolsPnDbStructureSectionLabeling.h — the protocol extension of structure section labels.
#pragma once
#include "frame/PnRuntimeClass.h"
#include "labels/PnLabelProtocolOperations.h"

// Attached to its host class under PnBaseProtocols by a protocol-extension manager; the
// host class owns it once attached. It answers the label protocol as every label kind
// does (PnLabelProtocolOperations); its labels annotate PnDbStructure objects.
class PnBaseProtocolsPnDbStructureSectionLabeling : public PnLabelProtocolOperations {
  PN_DECLARE_MEMBERS(PnBaseProtocolsPnDbStructureSectionLabeling)
public:
  ~PnBaseProtocolsPnDbStructureSectionLabeling() override = default;

protected:
  const OxRxClass* labelledPartClass() const override;
};

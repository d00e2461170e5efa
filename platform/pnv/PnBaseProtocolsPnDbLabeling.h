// PnBaseProtocolsPnDbLabeling.h — the base protocol extension of labels.
#pragma once
#include "pnv/PnBaseProtocols.h"

// Labels' protocol-extension objects derive from this.
class PnBaseProtocolsPnDbLabeling : public PnBaseProtocols {
  OX_DECLARE_MEMBERS(PnBaseProtocolsPnDbLabeling)
public:
  ~PnBaseProtocolsPnDbLabeling() override = default;
};

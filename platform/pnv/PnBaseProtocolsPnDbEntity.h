// PnBaseProtocolsPnDbEntity.h — the base protocol extension of entities.
#pragma once
#include "pnv/PnBaseProtocols.h"

// Entities' protocol-extension objects derive from this.
class PnBaseProtocolsPnDbEntity : public PnBaseProtocols {
  OX_DECLARE_MEMBERS(PnBaseProtocolsPnDbEntity)
public:
  ~PnBaseProtocolsPnDbEntity() override = default;
};

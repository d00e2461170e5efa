// PnBaseProtocols.h — the family's protocol-extension class of database objects.
#pragma once
#include "ox/OxRxObject.h"

// Modules attach their implementation to each of their classes under this protocol class.
class PnBaseProtocols : public OxRxObject {
  OX_DECLARE_MEMBERS(PnBaseProtocols)
public:
  ~PnBaseProtocols() override = default;
};

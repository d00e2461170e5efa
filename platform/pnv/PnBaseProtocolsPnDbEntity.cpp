// PnBaseProtocolsPnDbEntity.cpp — runtime class of PnBaseProtocolsPnDbEntity.
#include "pnv/PnBaseProtocolsPnDbEntity.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnBaseProtocolsPnDbEntity, PnBaseProtocols)

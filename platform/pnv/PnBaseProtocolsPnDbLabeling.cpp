// PnBaseProtocolsPnDbLabeling.cpp — runtime class of PnBaseProtocolsPnDbLabeling.
#include "pnv/PnBaseProtocolsPnDbLabeling.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnBaseProtocolsPnDbLabeling, PnBaseProtocolsPnDbEntity)

// PnDbRuntimeState.cpp — runtime class of PnDbRuntimeState.
#include "pnv/PnDbRuntimeState.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbRuntimeState, PnDbEntity)

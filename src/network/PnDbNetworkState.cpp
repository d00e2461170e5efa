// PnDbNetworkState.cpp — registration of PnDbNetworkState.
#include "network/PnDbNetworkState.h"

#include "network/PnImpNetworkState.h"
#include "pnv/PnvBaseModuleLoad.h"

// Stored for the base module: its drawing-file record carries the base module's text.
PN_DEFINE_DB_CLASS_FOR_APP(PnDbNetworkState, PnDbRuntimeState, L"PN_CORVELBASESTATE", PnProxy::kEntity, 25, 2052, 1203, pnvBaseAppRegistrationText())

PnImpObj* PnDbNetworkState::newImplementation() const { return new PnImpNetworkState; }

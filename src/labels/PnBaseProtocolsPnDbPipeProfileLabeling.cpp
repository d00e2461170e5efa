// PnBaseProtocolsPnDbPipeProfileLabeling.cpp — registration of PnBaseProtocolsPnDbPipeProfileLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbPipeProfileLabeling.h"

#include "profileview/PnDbGraphProfileNetworkPart.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbPipeProfileLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbPipeProfileLabeling::labelledPartClass() const { return PnDbGraphProfileNetworkPart::desc(); }

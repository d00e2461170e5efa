// PnBaseProtocolsPnDbCrossingPipeProfileLabeling.cpp — registration of PnBaseProtocolsPnDbCrossingPipeProfileLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbCrossingPipeProfileLabeling.h"

#include "profileview/PnDbGraphProfileNetworkPart.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbCrossingPipeProfileLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbCrossingPipeProfileLabeling::labelledPartClass() const { return PnDbGraphProfileNetworkPart::desc(); }

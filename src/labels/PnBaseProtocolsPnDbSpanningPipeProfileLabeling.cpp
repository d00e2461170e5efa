// PnBaseProtocolsPnDbSpanningPipeProfileLabeling.cpp — registration of PnBaseProtocolsPnDbSpanningPipeProfileLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbSpanningPipeProfileLabeling.h"

#include "profileview/PnDbGraphProfileNetworkPart.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbSpanningPipeProfileLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbSpanningPipeProfileLabeling::labelledPartClass() const { return PnDbGraphProfileNetworkPart::desc(); }

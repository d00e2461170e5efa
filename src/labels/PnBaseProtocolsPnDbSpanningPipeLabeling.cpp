// PnBaseProtocolsPnDbSpanningPipeLabeling.cpp — registration of PnBaseProtocolsPnDbSpanningPipeLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbSpanningPipeLabeling.h"

#include "pipe/PnDbPipe.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbSpanningPipeLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbSpanningPipeLabeling::labelledPartClass() const { return PnDbPipe::desc(); }

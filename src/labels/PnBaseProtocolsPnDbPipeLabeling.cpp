// PnBaseProtocolsPnDbPipeLabeling.cpp — registration of PnBaseProtocolsPnDbPipeLabeling and the class its labels annotate.
#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"

#include "pipe/PnDbPipe.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbPipeLabeling, PnBaseProtocolsPnDbLabeling)

const OxRxClass* PnBaseProtocolsPnDbPipeLabeling::labelledPartClass() const { return PnDbPipe::desc(); }

// PnBaseProtocolsPnDbPipe.cpp — registration of PnBaseProtocolsPnDbPipe.
#include "pipe/PnBaseProtocolsPnDbPipe.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbPipe, PnBaseProtocolsPnDbEntity)

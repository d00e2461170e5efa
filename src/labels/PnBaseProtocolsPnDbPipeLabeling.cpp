// PnBaseProtocolsPnDbPipeLabeling.cpp — registration of PnBaseProtocolsPnDbPipeLabeling.
#include "labels/PnBaseProtocolsPnDbPipeLabeling.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbPipeLabeling, PnBaseProtocolsPnDbLabeling)

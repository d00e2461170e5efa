// PnBaseProtocolsPnDbStructure.cpp — registration of PnBaseProtocolsPnDbStructure.
#include "structure/PnBaseProtocolsPnDbStructure.h"

PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbStructure, PnBaseProtocolsPnDbEntity)

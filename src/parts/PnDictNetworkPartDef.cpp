// PnDictNetworkPartDef.cpp — registration of PnDictNetworkPartDef.
#include "parts/PnDictNetworkPartDef.h"

PN_DEFINE_PLAIN_CLASS(PnDictNetworkPartDef, EvDict)

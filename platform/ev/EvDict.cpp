// EvDict.cpp — runtime class of dictionary access objects.
#include "ev/EvDict.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(EvDict, OxRxObject)

// EvDispRepTData.cpp — runtime class of display-data caches.
#include "ev/EvDispRepTData.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(EvDispRepTData, OxRxObject)

// OxRxEventReactor.cpp — runtime class of event reactors.
#include "ox/OxRxEventReactor.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxRxEventReactor, OxRxObject)

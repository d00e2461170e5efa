// OxDbObjectReactor.cpp — runtime class of object reactors.
#include "ox/OxDbObjectReactor.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbObjectReactor, OxRxObject)

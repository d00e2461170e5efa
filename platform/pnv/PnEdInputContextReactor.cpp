// PnEdInputContextReactor.cpp — runtime class of editor-input reactors.
#include "pnv/PnEdInputContextReactor.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnEdInputContextReactor, OxRxObject)

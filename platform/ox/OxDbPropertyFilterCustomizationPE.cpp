// OxDbPropertyFilterCustomizationPE.cpp — runtime class of the property-filter protocol.
#include "ox/OxDbPropertyFilterCustomizationPE.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(OxDbPropertyFilterCustomizationPE, OxRxObject)

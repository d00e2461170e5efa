// PnAttributeTypeInfoEntityId.cpp — runtime class of PnAttributeTypeInfoEntityId.
#include "pnv/PnAttributeTypeInfoEntityId.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnAttributeTypeInfoEntityId, PnAttributeTypeInfo)

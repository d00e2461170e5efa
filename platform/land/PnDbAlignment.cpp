// PnDbAlignment.cpp — runtime class of PnDbAlignment, stored in drawings as "PN_LAND_ALIGNMENT".
#include "land/PnDbAlignment.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbAlignment, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbAlignment::create,
                     L"PN_LAND_ALIGNMENT", kPnLandAppName)

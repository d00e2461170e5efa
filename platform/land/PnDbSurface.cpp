// PnDbSurface.cpp — runtime class of PnDbSurface, stored in drawings as "PN_LAND_SURFACE".
#include "land/PnDbSurface.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbSurface, PnDbLandReference, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbSurface::create,
                     L"PN_LAND_SURFACE", kPnLandAppName)

// PnDbProfileViewStyle.cpp — runtime class of PnDbProfileViewStyle.
#include "land/PnDbProfileViewStyle.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS_EX(PnDbProfileViewStyle, PnDbStyle, 0, 0, OxProxyFlags::kEraseAllowed | OxProxyFlags::kCloningAllowed,
                     &PnDbProfileViewStyle::create, L"PN_LAND_PROFILE_VIEW_STYLE", L"PnLand130")

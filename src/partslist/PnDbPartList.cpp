// PnDbPartList.cpp — registration of PnDbPartList.
#include "partslist/PnDbPartList.h"

PN_DEFINE_DB_CLASS(PnDbPartList, PnDbStyle, L"PN_NETWORK_PART_LIST", PnProxy::kObject, 25, 2041, -1)

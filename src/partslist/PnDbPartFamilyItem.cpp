// PnDbPartFamilyItem.cpp — registration of PnDbPartFamilyItem.
#include "partslist/PnDbPartFamilyItem.h"

PN_DEFINE_DB_CLASS(PnDbPartFamilyItem, PnDbXTreeNode, L"PN_NETWORK_PART_FAMILY_ITEM", PnProxy::kObject, 25, 2042, -1)

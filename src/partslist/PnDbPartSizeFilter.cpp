// PnDbPartSizeFilter.cpp — registration of PnDbPartSizeFilter.
#include "partslist/PnDbPartSizeFilter.h"

PN_DEFINE_DB_CLASS(PnDbPartSizeFilter, PnDbXTreeNode, L"PN_PART_SIZE_FILTER", PnProxy::kObject, 25, 2043, -1)

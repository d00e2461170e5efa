// PnDbPartPropertyMappings.cpp — registration of PnDbPartPropertyMappings.
#include "partslist/PnDbPartPropertyMappings.h"

PN_DEFINE_DB_CLASS(PnDbPartPropertyMappings, PnDbTreeNode, L"PN_PART_PROPERTY_MAPPINGS", PnProxy::kQuietObject, 26, 2532, 1204)

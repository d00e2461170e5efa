// PnResourceStringsCatalogSearch.cpp — texts of the catalog's family tables and searches.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogSearchStrings(getResourceModuleName(), {
    // Description of the catalog-id column the catalog adds to the family tables it reads.
    {1032, L"Catalog ID"},
});

}  // namespace

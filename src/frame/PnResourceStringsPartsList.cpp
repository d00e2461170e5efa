// PnResourceStringsPartsList.cpp — texts of parts lists, family items and size filters.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partsListStrings(getResourceModuleName(), {
    // The COM class ids of the family item, the parts list and the size filter, in registry form.
    {1161, L"{ED61653C-3841-4CAB-9F7C-A090EF385C06}"},
    {1162, L"{AA41B7DC-EDB6-4E69-BAF5-B3B04A04ECBB}"},
    {1163, L"{522C5612-6B11-4958-93C7-A72A00BE8D5C}"},
});

}  // namespace

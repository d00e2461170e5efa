// PnResourceStringsCatalogFiles.cpp — texts of the catalog's file and folder messages.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogFileStrings(getResourceModuleName(), {
    // A catalog file named by the preferences is missing: 1242, the path, 1236.
    {1242, L"The part catalog file "},
    {1236, L" was not found. Check the part catalog settings."},
    // The shared content folder of the catalog is missing.
    {1241, L"The shared content folder of the part catalog was not found. Check the part catalog settings."},
});

}  // namespace

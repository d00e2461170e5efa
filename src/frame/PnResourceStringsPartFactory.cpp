// PnResourceStringsPartFactory.cpp — texts of the part manager and the part factories.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partFactoryStrings(getResourceModuleName(), {
    // The null structure's part name and description.
    {2138, L"Null Structure"},
    // The title of a part body (a pipe profile's description) and the caption of its bounding solid.
    {2145, L"Part Body"},
    {1728, L"Bounding Solid"},
});

}  // namespace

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
    // The user event when the generic content tool does not know a part: title, message
    // (with the content name) and detail (with the content folder).
    {2466, L"Generic Content"},
    {2467, L"The content tool has no description of the part \"%s\"."},
    {2468, L"Descriptions are read from the folder \"%s\"."},
});

}  // namespace

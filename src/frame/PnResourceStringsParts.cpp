// PnResourceStringsParts.cpp — texts of part data fields and view definitions.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partStrings(getResourceModuleName(), {
    // Property listing of a view definition (1772, the domain label, is the catalog's).
    {2135, L"Description"},
    // A part subtype the catalog leaves undefined, as attributes show it.
    {2136, L"Undefined"},
});

}  // namespace

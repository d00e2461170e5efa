// PnResourceStringsProfilePart.cpp — texts of the view parts (profile-view and section projection parts).
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_profilePartStrings(getResourceModuleName(), {
    // The COM class id both view parts are known by, in registry form: one text, so both
    // answer the same id whatever order the tables load in.
    {1157, L"{3985C2D3-9072-4E12-B019-D6DE042E9E99}"},
});

}  // namespace

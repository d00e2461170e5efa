// PnResourceStringsProfilePart.cpp — texts of the profile-view network part.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_profilePartStrings(getResourceModuleName(), {
    // The profile-view part's COM class id, in registry form.
    {1157, L"{3985C2D3-9072-4E12-B019-D6DE042E9E99}"},
});

}  // namespace

// PnResourceStringsNetworkPart.cpp — texts of network parts: the display names of the part flags.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_networkPartStrings(getResourceModuleName(), {
    {2215, L"Part flag 2"},
    {2216, L"Part flag 16"},
    {2217, L"Part flag 32"},
    {2218, L"Part flag 1"},
    {2219, L"Part flag 4"},
});

}  // namespace

// PnResourceStringsNetworkPart.cpp — texts of network parts: attribute names and the display names of the part flags.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_networkPartStrings(getResourceModuleName(), {
    {1327, L"The network the part belongs to"},
    {1328, L"Network"},
    {1331, L"Network Name"},
    {1333, L"Pipe Shape Filter"},
    {1334, L"Pipe Type Filter"},
    {1337, L"Structure Shape Filter"},
    {1338, L"Structure Type Filter"},
    {1343, L"Part Size Name"},
    {1890, L"The size of the part as the catalog names it"},
    {2513, L"Known Flow"},
    {2215, L"Part flag 2"},
    {2216, L"Part flag 16"},
    {2217, L"Part flag 32"},
    {2218, L"Part flag 1"},
    {2219, L"Part flag 4"},
});

}  // namespace

// PnResourceStringsNetworkRepair.cpp — texts of the network repair passes and of the property field filter's choices.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_networkRepairStrings(getResourceModuleName(), {
    {2072, L"<All>"},
    {2082, L"<None>"},
    {2533, L"Connecting pipe ends to structures"},
    {2542, L"No size filter was found for these structures: %s. Check their %s."},
    {2543, L"Structures repaired: %s"},
    {2544, L"Structures left unchanged: %s"},
});

}  // namespace

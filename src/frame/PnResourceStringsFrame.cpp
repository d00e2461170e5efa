// PnResourceStringsFrame.cpp — texts of the module frame.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_frameStrings(getResourceModuleName(), {
    // The module's descriptive text.
    {1261, L"Gravity pipe network objects: networks, pipes, structures, parts lists, styles, labels and interference checks"},
    // The texts the name templates of new objects begin with.
    {2359, L"Network"},
    {2401, L"Structure"},
    {2402, L"Network Part"},
    {2403, L"Interference"},
    {2404, L"Interference Check"},
});

}  // namespace

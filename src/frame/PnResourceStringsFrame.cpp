// PnResourceStringsFrame.cpp — texts of the module frame.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_frameStrings(getResourceModuleName(), {
    // The module's descriptive text.
    {1261, L"Gravity pipe network objects: networks, pipes, structures, parts lists, styles, labels and interference checks"},
});

}  // namespace

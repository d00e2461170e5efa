// PnResourceStringsPipe.cpp — texts of pipes: the class id the host knows the pipe class by.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_pipeStrings(getResourceModuleName(), {
    {1164, L"{3F2A7C61-9B4E-4D15-A8C2-6E1F0B9D5A37}"},
});

}  // namespace

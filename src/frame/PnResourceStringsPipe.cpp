// PnResourceStringsPipe.cpp — texts of pipes: the class id the host knows the pipe class by, the compass words, the default pipe name.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_pipeStrings(getResourceModuleName(), {
    {1164, L"{3F2A7C61-9B4E-4D15-A8C2-6E1F0B9D5A37}"},
    {2070, L"East"},
    {2146, L"North"},
    {2147, L"Northeast"},
    {2156, L"Northwest"},
    {2210, L"South"},
    {2212, L"Southeast"},
    {2230, L"Southwest"},
    {2268, L"West"},
    {2400, L"Pipe"},
});

}  // namespace

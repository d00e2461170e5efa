// PnResourceStringsNetworkCopy.cpp — texts of copying a network: unresolved references and cut-back labels.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_networkCopyStrings(getResourceModuleName(), {
    {2103, L"The alignment \"%s\" is not in this drawing; the part keeps no reference alignment."},
    {2104, L"The surface \"%s\" is not in this drawing; the part keeps no reference surface."},
    {2105, L"A spanning pipe label lost pipes of its run; it now labels its anchor pipe only."},
    {2271, L"Spanning pipe label"},
    {2272, L"Pipe %s"},
    {2273, L"Structure %s"},
});

}  // namespace

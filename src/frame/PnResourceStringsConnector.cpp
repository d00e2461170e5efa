// PnResourceStringsConnector.cpp — texts of the connector entity.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_connectorStrings(getResourceModuleName(), {
    // The connector's COM class id, in registry form.
    {1156, L"{1D982395-6469-46F8-95DF-3DF4763A09B7}"},
});

}  // namespace

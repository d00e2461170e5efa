// PnResourceModule.cpp — the module's resource library.
#include "frame/PnResourceModule.h"

#include "ev/EvResMgr.h"
#include "frame/PnNetworkAppNames.h"

// The application name doubles as the resource module's name.
const wchar_t* getResourceModuleName() { return kPnNetworkAppName; }

EvRmCString loadModuleString(int id) { return EvResMgr::loadString(getResourceModuleName(), id); }

// PnResourceModule.cpp — the module's resource library.
#include "frame/PnResourceModule.h"

#include "ev/EvResMgr.h"

// The application name doubles as the resource module's name.
const wchar_t* getResourceModuleName() { return L"PnNetwork130"; }

EvRmCString loadModuleString(int id) { return EvResMgr::loadString(getResourceModuleName(), id); }

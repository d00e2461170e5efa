// PnResourceModule.h — the module's resource library: its name and text loads.
#pragma once
#include "ev/EvRmCString.h"

// The name of the module's resource module; every resource-string load passes it.
const wchar_t* getResourceModuleName();

// Loads a text of the module's resource library; an unknown id gives an empty text.
EvRmCString loadModuleString(int id);

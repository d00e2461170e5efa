// HostModule.h — the host shell's loading of the module and its report of what the module registered.
#pragma once
#include <memory>
#include <string>

#include "ox/OxRxModule.h"

// Loads the sibling modules, enters the module's demand-load registration in the registry
// (as an installation does) and loads libpnnetwork.so from the shell's library folder.
// Null, with the reason on the command line, when that fails.
std::unique_ptr<OxRxModule> hostLoadNetworkModule();

// Prints what the loaded module registered: runtime classes, services, settings nodes,
// display configuration.
void hostReportModule(const OxRxModule& module);

// Sends the unload message, closes the library and prints what is left registered.
void hostUnloadNetworkModule(std::unique_ptr<OxRxModule> module);

// PnBenchModule.h — loading the module the host's way for a benchmark program.
#pragma once
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frame/PnNetworkModule.h"
#include "ox/OxRxModule.h"
#include "siblings/PnSiblingModules.h"
#include "win/WinText.h"

namespace pnbench {

// Loads the sibling modules, then this program's copy of libpnnetwork.so through the
// host's module loader (which sends the load message); null, with a message, on failure.
inline std::unique_ptr<OxRxModule> loadModule() {
  Dl_info info{};
  if (!PnSiblingModules::loadAll() || ::dladdr(reinterpret_cast<void*>(&oxrxEntryPoint), &info) == 0) return nullptr;
  std::wstring error;
  std::unique_ptr<OxRxModule> module = OxRxModule::load(info.dli_fname, error);
  if (!module) std::fprintf(stderr, "cannot load the module: %s\n", winToUtf8(error).c_str());
  return module;
}

}  // namespace pnbench

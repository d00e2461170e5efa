// FuzzModule.cpp — the loaded module and the body operations every harness runs.
#include "FuzzModule.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frame/PnNetworkModule.h"
#include "ox/OxRxModule.h"
#include "siblings/PnSiblingModules.h"
#include "win/WinText.h"

namespace pnfuzz {

bool loadModuleOnce() {
  // Kept for the whole run: the harness process ends without unloading.
  static std::unique_ptr<OxRxModule>* module = [] {
    auto* kept = new std::unique_ptr<OxRxModule>;
    Dl_info info{};
    if (!PnSiblingModules::loadAll() || ::dladdr(reinterpret_cast<void*>(&oxrxEntryPoint), &info) == 0) return kept;
    std::wstring error;
    *kept = OxRxModule::load(info.dli_fname, error);
    if (!*kept) std::fprintf(stderr, "cannot load the module: %s\n", winToUtf8(error).c_str());
    return kept;
  }();
  return *module != nullptr;
}

void exerciseBody(const GkiBody& body) {
  double low[3];
  double high[3];
  (void)body.extents(low, high);
  (void)body.isEmpty();
  (void)body.isValid();
  (void)body.solidCount();
  (void)body.faceCount();
  (void)body.volume();
  // A short limit: a union that polls its progress stops within it.
  constexpr std::chrono::milliseconds kLimit{2000};
  GkiBody united = body;
  (void)united.unite(GkiBody::box(0, 0, 0, 1, 1, 1), kLimit);
  GkiBody box = GkiBody::box(0.5, 0.5, 0.5, 1, 1, 1);
  (void)box.unite(body, kLimit);
  std::vector<std::uint8_t> bytes;
  (void)body.write(bytes);
}

}  // namespace pnfuzz

// PnNetworkModule.cpp — process attach and detach, the entry point and the API handshake.
#include "frame/PnNetworkModule.h"

#include <dlfcn.h>

#include <new>

#include "ev/EvAppDispatch.h"
#include "ev/EvExtensionModule.h"
#include "frame/PnDelayLoadHook.h"
#include "frame/PnNetworkApp.h"
#include "ox/OxRxAppMessages.h"
#include "win/WinDelayLoad.h"
#include "win/WinPath.h"
#include "win/WinText.h"

void* g_pnModuleInstance = nullptr;

namespace {

// Module-level state. Plain pointers, so attach and detach never depend on the order in
// which the module's other statics are made or destroyed. The extension-module and
// dynamic-link-library records live as long as the process.
PnNetworkApp* g_app = nullptr;
EvExtensionModule* g_extensionModule = nullptr;
EvDynLinkLibrary* g_dynLinkLibrary = nullptr;

// The module's API version: the host's major version, the module's own minor version.
constexpr std::uint32_t kModuleApiMinor = 0;

}  // namespace

extern "C" bool pnNetworkProcessAttach() {
  if (g_app != nullptr) return true;
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&pnNetworkProcessAttach), &info) == 0) return false;
  g_pnModuleInstance = info.dli_fbase;
  if (g_extensionModule == nullptr) g_extensionModule = new EvExtensionModule;
  if (!g_extensionModule->initialize(g_pnModuleInstance)) return false;
  // An allocation failure leaves the application null; attach goes on.
  g_app = new (std::nothrow) PnNetworkApp(g_pnModuleInstance, g_extensionModule);
  if (g_dynLinkLibrary == nullptr) g_dynLinkLibrary = new EvDynLinkLibrary(*g_extensionModule);
  winSetDelayLoadFailureHook(&onDelayLoadFailure);
  return true;
}

extern "C" bool pnNetworkProcessDetach() {
  if (g_extensionModule != nullptr) g_extensionModule->terminate();
  delete g_app;
  g_app = nullptr;
  g_pnModuleInstance = nullptr;
  return true;
}

extern "C" int oxrxEntryPoint(std::uint32_t message, void* packet) { return evAppDispatch(message, packet, g_app); }

extern "C" std::uint32_t oxrxGetApiVersion(std::uint32_t hostVersion) {
  if (OxRx::apiVersionMajor(hostVersion) != OxRx::kApiVersionMajor) return 0;
  return OxRx::makeApiVersion(OxRx::kApiVersionMajor, kModuleApiMinor);
}

// Plain pointers without synchronisation: everything runs on the host's main thread.
extern "C" {
PnNetworkCopyCallback pnNetworkCopyCallback = nullptr;
PnExternalCallback pnExternalCallback1 = nullptr;
PnExternalCallback pnExternalCallback2 = nullptr;
PnExternalCallback pnExternalCallback3 = nullptr;

PnNetworkCopyCallback getNetworkCopyCallback() { return pnNetworkCopyCallback; }
void setNetworkCopyCallback(PnNetworkCopyCallback callback) { pnNetworkCopyCallback = callback; }
PnExternalCallback getExternalCallback1() { return pnExternalCallback1; }
void setExternalCallback1(PnExternalCallback callback) { pnExternalCallback1 = callback; }
PnExternalCallback getExternalCallback2() { return pnExternalCallback2; }
void setExternalCallback2(PnExternalCallback callback) { pnExternalCallback2 = callback; }
PnExternalCallback getExternalCallback3() { return pnExternalCallback3; }
void setExternalCallback3(PnExternalCallback callback) { pnExternalCallback3 = callback; }
}

PnNetworkApp* getNetworkApp() { return g_app; }

std::wstring getNetworkAppBaseName() { return g_app ? std::wstring(g_app->baseName()) : std::wstring(); }

std::wstring pnModuleFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&pnNetworkProcessAttach), &info) == 0 || info.dli_fname == nullptr)
    return std::wstring();
  return winPathFolder(winFromUtf8(info.dli_fname));
}

namespace {

// The library's own attach and detach notifications.
__attribute__((constructor)) void onLibraryAttach() { pnNetworkProcessAttach(); }
__attribute__((destructor)) void onLibraryDetach() { pnNetworkProcessDetach(); }

}  // namespace

// PnNetworkModule.h — the module's library entry points, attach and detach, and its exports.
#pragma once
#include <cstdint>
#include <string>

class OxDbDatabase;
class PnNetworkApp;

extern "C" {
// Library attach and detach, run by the library's constructor and destructor; callable
// again (a test detaches and attaches). Attach makes the application object and answers
// false when the extension-module record cannot be initialised (no application then).
bool pnNetworkProcessAttach();
bool pnNetworkProcessDetach();

// The host's entry point: the message and packet go unchanged, with the application
// object, to the framework's dispatch, whose code is answered.
int oxrxEntryPoint(std::uint32_t message, void* packet);
// The API-version handshake: the module's version when the host speaks its major
// version, 0 otherwise.
std::uint32_t oxrxGetApiVersion(std::uint32_t hostVersion);

// Callback slots other modules fill; all four are null when the library is mapped. Each is
// also an exported data symbol, so a module may write it directly. The network copy pass
// calls the network-copy callback, when set, with the source object's drawing database;
// nothing in this module calls the three external callbacks.
using PnNetworkCopyCallback = void (*)(OxDbDatabase* sourceDatabase);
using PnExternalCallback = void (*)();
extern PnNetworkCopyCallback pnNetworkCopyCallback;
extern PnExternalCallback pnExternalCallback1;
extern PnExternalCallback pnExternalCallback2;
extern PnExternalCallback pnExternalCallback3;

PnNetworkCopyCallback getNetworkCopyCallback();
void setNetworkCopyCallback(PnNetworkCopyCallback callback);
PnExternalCallback getExternalCallback1();
void setExternalCallback1(PnExternalCallback callback);
PnExternalCallback getExternalCallback2();
void setExternalCallback2(PnExternalCallback callback);
PnExternalCallback getExternalCallback3();
void setExternalCallback3(PnExternalCallback callback);
}

// The application object: null before attach and after detach.
PnNetworkApp* getNetworkApp();
// The name the application base exposes ("PnNetwork"); empty without application.
std::wstring getNetworkAppBaseName();
// The folder the module's library lies in (empty when it cannot be told).
std::wstring pnModuleFolder();

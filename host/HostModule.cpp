// HostModule.cpp — loading libpnnetwork.so the host's way and reporting its registrations.
#include "HostModule.h"

#include <filesystem>
#include <string>
#include <vector>

#include "ev/EvAppRegistryKey.h"
#include "ev/EvClassRecord.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxService.h"
#include "ox/OxRxSystem.h"
#include "pnv/PnvManagerRegistry.h"
#include "pnv/PnvSettingsNodeRecord.h"
#include "pnv/PnvSettingsTree.h"
#include "siblings/PnSiblingModules.h"
#include "win/WinRegistry.h"
#include "win/WinText.h"

namespace {

// Loads the network module from its shared library, prints what it registered and unloads it
// again, reporting what stayed behind. Loading goes in a fixed order: sibling modules, the
// registry entry, then the library itself. The report and the unloading both find the module's
// classes through the EvClassRecord list of its instance handle. This name forms the registry path
// that loading writes under and the report reads from.
constexpr wchar_t kModuleAppName[] = L"PnNetwork130";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

// The folder is fixed when the host is built, so the current directory plays no part.
std::filesystem::path modulePath() { return std::filesystem::path(PN_MODULE_DIR) / "libpnnetwork.so"; }

// What an installation writes: the module's application key with its loader.
void registerForDemandLoading(const std::filesystem::path& path) {
  WinHKey key = kWinHKeyNull;
  // Without the key the function returns quietly; the load that follows still goes ahead, because
  // it is given the path directly.
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, EvAppRegistryKey::pathFor(kModuleAppName), WinReg::kKeyAllAccess, &key) !=
      Win::eSuccess)
    return;
  winRegSetStringValue(key, L"LOADER", path.wstring());
  winRegSetDwordValue(key, L"LOADCTRLS", 13);
  winRegSetStringValue(key, L"DESCRIPTION", L"Gravity pipe network objects");
  winRegCloseKey(key);
}

std::size_t countRecords(void* handle) {
  std::size_t n = 0;
  // A record whose class has not been created is left out of the count.
  for (const EvClassRecord* r : EvClassRecord::recordsOf(handle))
    if (r->createdClass() != nullptr) ++n;
  return n;
}

}  // namespace

std::unique_ptr<OxRxModule> hostLoadNetworkModule() {
  // When the siblings fail, neither the registry nor the module is touched, and the caller gets
  // null.
  if (!PnSiblingModules::loadAll()) {
    say(L"host: the sibling modules did not load");
    return nullptr;
  }
  registerForDemandLoading(modulePath());
  std::wstring error;
  std::unique_ptr<OxRxModule> module = OxRxModule::load(modulePath(), error);
  if (!module) say(L"host: " + error);
  return module;
}

void hostReportModule(const OxRxModule& module) {
  void* handle = module.instanceHandle();
  // The API version packs two numbers into one value, the upper part above bit 15 and the lower in
  // the low 16 bits: 0x00190002 prints as 25.2.
  say(L"Loaded " + module.path().filename().wstring() + L" (API version " +
      std::to_wstring(module.apiVersionAnswer() >> 16) + L"." + std::to_wstring(module.apiVersionAnswer() & 0xFFFF) +
      L") from " + module.path().parent_path().wstring());
  // A class counts as stored in drawings when it has a DXF name, so this is a part of the total
  // printed before it.
  std::size_t stored = 0;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(handle))
    if (const OxRxClass* cls = r->createdClass(); cls != nullptr && !cls->dxfName().empty()) ++stored;
  say(L"  " + std::to_wstring(countRecords(handle)) + L" runtime classes (" + std::to_wstring(stored) +
      L" stored in drawings), " +
      std::to_wstring(PnvManagerRegistry::attributeInitializers().size() +
                      PnvManagerRegistry::protocolExtensionManagers().size() +
                      PnvManagerRegistry::dynamicPropertiesManagers().size()) +
      L" managers");
  // Lists the class name of each service, not its dictionary key, and skips entries that are not
  // services. The separator goes in front of every name but the first, as in "A, B".
  std::wstring services;
  if (auto* dictionary = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)))
    for (const std::wstring& key : dictionary->keys())
      if (const OxRxService* service = OxRxService::cast(dictionary->at(key)))
        services += (services.empty() ? L"" : L", ") + service->isA()->name();
  say(L"  services: " + services);
  WinHKey key = kWinHKeyNull;
  // Stays 0 when the key does not open, so the report then shows 0 classes and does not fail.
  std::uint32_t values = 0;
  if (winRegOpenKeyEx(kWinHKeyCurrentUser, EvAppRegistryKey::pathFor(kModuleAppName) + L"\\DisplayRepresentations",
                      WinReg::kKeyRead, &key) == Win::eSuccess) {
    winRegQueryInfoKey(key, nullptr, &values);
    winRegCloseKey(key);
  }
  say(L"  " + std::to_wstring(PnvSettingsTree::current().size()) +
      L" command-settings nodes, display representations of " + std::to_wstring(values) + L" classes");
}

void hostUnloadNetworkModule(std::unique_ptr<OxRxModule> module) {
  // Ownership passes in here, and a null module is accepted and ignored.
  if (!module) return;
  // The names are copied before unloading, because the class objects belong to the module and must
  // not be reached through old pointers afterwards. A name that can still be looked up is counted
  // as left.
  std::vector<std::wstring> names;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(module->instanceHandle()))
    if (const OxRxClass* cls = r->createdClass()) names.push_back(cls->name());
  module->unload();
  std::size_t left = 0;
  for (const std::wstring& name : names)
    if (oxrxFindOxRxClass(name.c_str()) != nullptr) ++left;
  // Counts the whole service dictionary, whoever registered the entries, and stays 0 when there is
  // no dictionary.
  std::size_t services = 0;
  if (auto* dictionary = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)))
    services = dictionary->numEntries();
  say(L"Unloaded the module: " + std::to_wstring(left) + L" of its " + std::to_wstring(names.size()) +
      L" classes left, " + std::to_wstring(services) + L" services left in the service dictionary");
}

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

constexpr wchar_t kModuleAppName[] = L"PnNetwork130";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::filesystem::path modulePath() { return std::filesystem::path(PN_MODULE_DIR) / "libpnnetwork.so"; }

// What an installation writes: the module's application key with its loader.
void registerForDemandLoading(const std::filesystem::path& path) {
  WinHKey key = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, EvAppRegistryKey::pathFor(kModuleAppName), WinReg::kKeyAllAccess, &key) !=
      Win::eSuccess)
    return;
  winRegSetStringValue(key, L"LOADER", path.wstring());
  winRegSetDwordValue(key, L"LOADCTRLS", 13);
  winRegSetStringValue(key, L"DESCRIPTION", L"Gravity pipe network objects");
  winRegCloseKey(key);
}

std::size_t countRecords(void* handle, bool withFactory) {
  std::size_t n = 0;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(handle)) {
    const OxRxClass* cls = r->createdClass();
    if (cls != nullptr && (!withFactory || cls->constructor() != nullptr)) ++n;
  }
  return n;
}

}  // namespace

std::unique_ptr<OxRxModule> hostLoadNetworkModule() {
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
  say(L"Loaded " + module.path().wstring() + L" (API version " +
      std::to_wstring(module.apiVersionAnswer() >> 16) + L"." + std::to_wstring(module.apiVersionAnswer() & 0xFFFF) +
      L")");
  std::size_t stored = 0;
  std::vector<std::wstring> examples;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(handle)) {
    const OxRxClass* cls = r->createdClass();
    if (cls == nullptr || cls->dxfName().empty()) continue;
    ++stored;
    if (examples.size() < 4) examples.push_back(cls->name() + L" as \"" + cls->dxfName() + L"\"");
  }
  say(L"Runtime classes registered: " + std::to_wstring(countRecords(handle, false)) + L", " +
      std::to_wstring(countRecords(handle, true)) + L" with a factory, " + std::to_wstring(stored) +
      L" stored in drawings, for example:");
  for (const std::wstring& e : examples) say(L"  " + e);
  say(L"Managers: " + std::to_wstring(PnvManagerRegistry::attributeInitializers().size()) +
      L" attribute initializers, " + std::to_wstring(PnvManagerRegistry::protocolExtensionManagers().size()) +
      L" protocol-extension managers, " + std::to_wstring(PnvManagerRegistry::dynamicPropertiesManagers().size()) +
      L" dynamic-properties managers");
  say(L"Services in the service dictionary:");
  if (auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)))
    for (const std::wstring& key : services->keys()) {
      const OxRxService* service = OxRxService::cast(services->at(key));
      say(L"  " + key + (service ? L"  (" + service->isA()->name() + L", dependencies: " +
                                        std::to_wstring(service->dependencyCount()) + L")"
                                  : std::wstring()));
    }
  const PnvSettingsTree& tree = PnvSettingsTree::current();
  say(L"Command-settings tree: " + std::to_wstring(tree.size()) + L" nodes, roots:");
  for (const PnvSettingsTree::Node* root : tree.roots())
    say(L"  " + root->record->path() + L" with " + std::to_wstring(root->children.size()) + L" children");
  WinHKey key = kWinHKeyNull;
  std::uint32_t values = 0;
  if (winRegOpenKeyEx(kWinHKeyCurrentUser, EvAppRegistryKey::pathFor(kModuleAppName) + L"\\DisplayRepresentations",
                      WinReg::kKeyRead, &key) == Win::eSuccess) {
    winRegQueryInfoKey(key, nullptr, &values);
    winRegCloseKey(key);
  }
  say(L"Display representations recorded: " + std::to_wstring(values) + L" classes");
}

void hostUnloadNetworkModule(std::unique_ptr<OxRxModule> module) {
  if (!module) return;
  std::vector<std::wstring> names;
  for (const EvClassRecord* r : EvClassRecord::recordsOf(module->instanceHandle()))
    if (const OxRxClass* cls = r->createdClass()) names.push_back(cls->name());
  module->unload();
  std::size_t left = 0;
  for (const std::wstring& name : names)
    if (oxrxFindOxRxClass(name.c_str()) != nullptr) ++left;
  std::size_t services = 0;
  if (auto* dictionary = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY)))
    services = dictionary->numEntries();
  say(L"Unloaded the module: " + std::to_wstring(left) + L" of its " + std::to_wstring(names.size()) +
      L" classes left, " + std::to_wstring(services) + L" services left in the service dictionary");
}

// OxHostContentSetup.cpp — the stand-in installer's profile and content preferences.
#include "ox/OxHostContentSetup.h"

#include "ox/OxDbHostApplicationServices.h"
#include "win/WinRegistry.h"

#ifndef PN_DEFAULT_CONTENT_DIR
#define PN_DEFAULT_CONTENT_DIR "samples/content"
#endif

namespace {

constexpr wchar_t kNetworkPreferences[] = L"\\Preferences\\PnUiNetwork130";

// Catalog ids of the metric default catalogs and their files in the content folder.
struct CatalogFile {
  const wchar_t* catalogId;
  const wchar_t* relativePath;
};
constexpr CatalogFile kCatalogFiles[] = {
    {L"F670B5B9-DA12-476d-B461-4FB5C5650A82", L"Pipes\\MetricPipes.xml"},
    {L"F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5", L"Structures\\MetricStructures.xml"},
};

bool valueExists(WinHKey key, const wchar_t* name) {
  return winRegQueryValueEx(key, name, nullptr, nullptr, nullptr) == Win::eSuccess;
}

// Writes the value unless it exists and is not to be replaced.
bool setValue(WinHKey key, const wchar_t* name, const std::wstring& text, bool replace) {
  if (!replace && valueExists(key, name)) return true;
  return winRegSetStringValue(key, name, text) == Win::eSuccess;
}

std::wstring withTrailingBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

// Runs when the platform is loaded: the registry points at the sample content from the start.
const bool g_installed = OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder());

}  // namespace

std::wstring OxHostContentSetup::defaultContentFolder() {
  const std::string native = PN_DEFAULT_CONTENT_DIR;
  return std::wstring(native.begin(), native.end());
}

bool OxHostContentSetup::installPreferences(const std::wstring& contentFolder, bool replace) {
  const std::wstring root = oxdbHostApplicationServices()->getUserRegistryProductRootKey();
  if (root.empty()) return false;
  const std::wstring profiles = root + L"\\Profiles";
  WinHKey profilesKey = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, profiles, WinReg::kKeyAllAccess, &profilesKey) != Win::eSuccess)
    return false;
  std::wstring profile;
  if (winRegQueryStringValue(profilesKey, L"", profile) != Win::eSuccess || profile.empty()) {
    profile = defaultProfileName();
    winRegSetStringValue(profilesKey, L"", profile);
  }
  winRegCloseKey(profilesKey);

  WinHKey preferences = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, profiles + L"\\" + profile + kNetworkPreferences,
                        WinReg::kKeyAllAccess, &preferences) != Win::eSuccess)
    return false;
  const std::wstring folder = withTrailingBackslash(contentFolder);
  bool ok = setValue(preferences, L"SharedContentPath", folder, replace);
  for (const CatalogFile& file : kCatalogFiles)
    ok = setValue(preferences, file.catalogId, folder + file.relativePath, replace) && ok;
  ok = setValue(preferences, L"RuleScriptResources", folder + L"PnPipeRuleScriptsRC.dll", replace) && ok;
  winRegCloseKey(preferences);
  // The content folder as the installer records it for the machine, and the folder shared
  // by all users (both the content folder here).
  WinHKey userRoot = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, root, WinReg::kKeyAllAccess, &userRoot) != Win::eSuccess) return false;
  ok = setValue(userRoot, kAllUsersFolderValue, contentFolder, replace) && ok;
  winRegCloseKey(userRoot);
  const std::wstring machineRoot = oxdbHostApplicationServices()->getMachineRegistryProductRootKey();
  WinHKey machine = kWinHKeyNull;
  if (machineRoot.empty() ||
      winRegCreateKeyEx(kWinHKeyLocalMachine, machineRoot, WinReg::kKeyAllAccess, &machine) != Win::eSuccess)
    return false;
  ok = setValue(machine, kContentDirValue, contentFolder, replace) && ok;
  winRegCloseKey(machine);
  return ok;
}

// PnCatalogPreferences.cpp — registry reads and writes of the catalog preferences.
#include "catalog/PnCatalogPreferences.h"

#include "frame/PnUserPreferences.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"

namespace {

constexpr wchar_t kDefaultValueName[] = L"(Default)";

// Creates or opens the key, sets one string value and closes the key again; success needs both the
// write and the close to succeed.
bool writeString(WinHKey hive, const EvRmCString& keyPath, const EvRmCString& valueName, const EvRmCString& text) {
  WinHKey key = kWinHKeyNull;
  if (winRegCreateKeyEx(hive, keyPath, WinReg::kKeyWrite, &key) != Win::eSuccess) return false;
  const bool written = winRegSetStringValue(key, valueName, text) == Win::eSuccess;
  // Kept apart from the write so that the key is closed even when the write failed; joining both
  // calls with && would skip the close then.
  const bool closed = winRegCloseKey(key) == Win::eSuccess;
  return written && closed;
}

}  // namespace

EvRmCString readRegistryString(WinHKey hive, const EvRmCString& keyPath, const EvRmCString& valueName) {
  // The registry addresses a key's unnamed value by an empty name, so the display name is swapped
  // for one before the read.
  const EvRmCString name = valueName == kDefaultValueName ? EvRmCString() : valueName;
  return readRegistryValueText(hive, keyPath, name);
}

bool writeRegistryString(WinHKey hive, const EvRmCString& keyPath, const EvRmCString& valueName,
                         const EvRmCString& text) {
  // The empty text is refused here and not in writeString, because writeNetworkPreference shares
  // that helper and lets empty texts through.
  if (text.isEmpty()) return false;
  return writeString(hive, keyPath, valueName, text);
}

bool writeNetworkPreference(int kind, const EvRmCString& valueName, const EvRmCString& text) {
  // Tested before the path is built, so no key is created when the host gives no product root key.
  if (oxdbHostApplicationServices()->getUserRegistryProductRootKey().empty()) return false;
  EvRmCString path;
  buildProfileRegistryPath(kind, valueName, path);
  path += preferenceKeySuffix(kind);
  return writeString(kWinHKeyCurrentUser, path, valueName, text);
}

// Builds its key path exactly as writeNetworkPreference does, profile path first and suffix of the
// kind second; change both together or written values are no longer found.
EvRmCString readNetworkPreference(int kind, const EvRmCString& valueName) {
  if (oxdbHostApplicationServices()->getUserRegistryProductRootKey().empty()) return {};
  EvRmCString path;
  buildProfileRegistryPath(kind, valueName, path);
  path += preferenceKeySuffix(kind);
  return readRegistryString(kWinHKeyCurrentUser, path, valueName);
}

EvRmCString getContentPathSettingName(std::int32_t domain) {
  switch (domain) {
    case PnDomain::ePipe:
      return L"PipeContentPath";
    case PnDomain::eStructure:
      return L"StructureContentPath";
    default:
      return {};
  }
}

bool fileExists(const EvRmCString& path) { return !path.isEmpty() && winFileExists(path); }

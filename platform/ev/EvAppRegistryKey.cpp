// EvAppRegistryKey.cpp — application keys and their display-set subkeys on the registry store.
#include "ev/EvAppRegistryKey.h"

#include <vector>

#include "ox/OxDbHostApplicationServices.h"

// Applications keep their keys below the host's per-user product root; without a root
// there is no application key.
std::wstring EvAppRegistryKey::pathFor(const std::wstring& appName) {
  const std::wstring& root = oxdbHostApplicationServices()->getUserRegistryProductRootKey();
  if (root.empty()) return {};
  return root + L"\\Applications\\" + appName;
}

bool EvAppRegistryKey::open(std::uint32_t access) {
  if (isOpen() || m_path.empty()) return false;
  WinHKey handle = kWinHKeyNull;
  if (winRegOpenKeyEx(kWinHKeyCurrentUser, m_path, access, &handle) != Win::eSuccess) return false;
  m_handle = handle;
  return true;
}

void EvAppRegistryKey::close() {
  if (!isOpen()) return;
  winRegCloseKey(m_handle);
  m_handle = kWinHKeyNull;
}

bool EvResRegKey::open(const EvAppRegistryKey& parent, const std::wstring& subKey) {
  close();
  WinHKey handle = kWinHKeyNull;
  if (winRegOpenKeyEx(kWinHKeyCurrentUser, parent.path() + L"\\" + subKey, WinReg::kKeyRead, &handle) !=
      Win::eSuccess)
    return false;
  m_handle = handle;
  return true;
}

bool EvResRegKey::create(const EvAppRegistryKey& parent, const std::wstring& subKey) {
  close();
  // The parent may be open for reading only; the subkey is created from the hive with
  // the rights its writes need.
  WinHKey handle = kWinHKeyNull;
  if (winRegCreateKeyEx(kWinHKeyCurrentUser, parent.path() + L"\\" + subKey,
                        WinReg::kKeyRead | WinReg::kKeyWrite, &handle) != Win::eSuccess)
    return false;
  m_handle = handle;
  return true;
}

bool EvResRegKey::writeSetName(const std::wstring& valueName, const std::wstring& setName) {
  if (!isOpen()) return false;
  std::vector<std::wstring> sets;
  // A value that is missing (or not a list) starts a new list.
  if (winRegQueryMultiStringValue(m_handle, valueName, sets) != Win::eSuccess) sets.clear();
  sets.push_back(setName);
  return winRegSetMultiStringValue(m_handle, valueName, sets) == Win::eSuccess;
}

void EvResRegKey::close() {
  if (!isOpen()) return;
  winRegCloseKey(m_handle);
  m_handle = kWinHKeyNull;
}

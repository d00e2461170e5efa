// PnUserPreferences.cpp — reading the current profile's preferences.
#include "frame/PnUserPreferences.h"

#include <cstring>
#include <vector>

#include "ox/OxDbHostApplicationServices.h"

namespace {

const std::wstring& productRootKey() {
  return oxdbHostApplicationServices()->getUserRegistryProductRootKey();
}

// The value's bytes as text. Strings may be stored without a terminator, so the text ends
// at the first zero or at the stored length, whichever comes first; the buffer carries one
// zero unit beyond the value either way.
EvRmCString textOfValue(std::uint32_t type, const std::vector<std::uint8_t>& buffer, std::uint32_t size) {
  if (type == WinReg::eDword && size == sizeof(std::uint32_t)) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < sizeof number; ++i) number |= std::uint32_t{buffer[i]} << (8 * i);
    return EvRmCString(std::to_wstring(number));
  }
  const std::size_t units = (size + sizeof(wchar_t) - 1) / sizeof(wchar_t);
  std::wstring text(units, L'\0');
  if (units > 0) std::memcpy(text.data(), buffer.data(), units * sizeof(wchar_t));
  if (const std::size_t zero = text.find(L'\0'); zero != std::wstring::npos) text.resize(zero);
  return EvRmCString(std::move(text));
}

}  // namespace

const wchar_t* preferenceKeySuffix(int kind) {
  switch (kind) {
    case PnPreferenceKind::eNetwork:
      return L"\\Preferences\\PnUiNetwork130";
    case PnPreferenceKind::ePressurePipes:
      return L"\\Preferences\\PnPressurePipes130";
    default:
      return L"";
  }
}

EvRmCString readRegistryValueText(WinHKey hive, const EvRmCString& subKey, const EvRmCString& valueName) {
  WinHKey key = kWinHKeyNull;
  if (winRegOpenKeyEx(hive, subKey, WinReg::kKeyRead, &key) != Win::eSuccess) return {};
  EvRmCString text;
  std::uint32_t type = WinReg::eNone;
  std::uint32_t size = 0;
  if (winRegQueryValueEx(key, valueName, &type, nullptr, &size) == Win::eSuccess) {
    // Room for the value and one zero unit, so a value stored without terminator still ends.
    std::vector<std::uint8_t> buffer(std::size_t{size} + sizeof(wchar_t), 0);
    std::uint32_t stored = size;
    if (winRegQueryValueEx(key, valueName, &type, buffer.data(), &stored) == Win::eSuccess)
      text = textOfValue(type, buffer, stored);
  }
  winRegCloseKey(key);
  return text;
}

EvRmCString readCurrentUserRegistryString(WinHKey /*root*/, const EvRmCString& subKey, const EvRmCString& valueName) {
  return readRegistryValueText(kWinHKeyCurrentUser, subKey, valueName);
}

EvRmCString& buildProfileRegistryPath(int /*kind*/, const EvRmCString& /*valueName*/, EvRmCString& path) {
  path.clear();
  if (productRootKey().empty()) return path;
  const EvRmCString profiles = EvRmCString(productRootKey()) + L"\\Profiles";
  const EvRmCString profile = readCurrentUserRegistryString(kWinHKeyCurrentUser, profiles, L"");
  if (!profile.isEmpty()) path = profiles + L"\\" + profile;
  return path;
}

EvRmCString& readNetworkPreference(int kind, EvRmCString& value, const EvRmCString& valueName) {
  value.clear();
  if (productRootKey().empty()) return value;
  EvRmCString path;
  buildProfileRegistryPath(kind, valueName, path);
  path += preferenceKeySuffix(kind);
  value = readCurrentUserRegistryString(kWinHKeyCurrentUser, path, valueName);
  return value;
}

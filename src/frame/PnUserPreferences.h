// PnUserPreferences.h — the user's preferences in the registry: the current profile's key and its values.
#pragma once
#include "ev/EvRmCString.h"
#include "win/WinRegistry.h"

// Preference kinds: which key below the current profile holds the values.
namespace PnPreferenceKind {
enum : int {
  eNetwork = 1,        // "\Preferences\PnUiNetwork130": gravity networks and the part catalog
  ePressurePipes = 2,  // "\Preferences\PnPressurePipes130"
};
}

// The key below the current profile that holds the values of a kind; empty for another kind.
const wchar_t* preferenceKeySuffix(int kind);

// Any value of `subKey` below `hive` read as text: a string value up to its first
// terminator, or to its stored length when it has none; a 32-bit value as its decimal text;
// any other type as the wide characters its bytes hold, ending in the same way. Empty when
// the key does not open or the value cannot be read.
EvRmCString readRegistryValueText(WinHKey hive, const EvRmCString& subKey, const EvRmCString& valueName);

// The same, always below the current-user hive; `root` is accepted and not used.
EvRmCString readCurrentUserRegistryString(WinHKey root, const EvRmCString& subKey, const EvRmCString& valueName);

// The current profile's key path (the host's product root key, "\Profiles\", the profile
// named by the unnamed value of "\Profiles"); empty when no profile is recorded or the host
// gives no product root key. `kind` and `valueName` are not used. Answers `path`.
EvRmCString& buildProfileRegistryPath(int kind, const EvRmCString& valueName, EvRmCString& path);

// A preference value: the profile's key followed by the key of the kind (another kind reads
// the profile key itself). Without a current profile the key of the kind is taken below the
// hive itself; without a product root key no path can be formed and the value is empty.
// Answers `value`.
EvRmCString& readNetworkPreference(int kind, EvRmCString& value, const EvRmCString& valueName);

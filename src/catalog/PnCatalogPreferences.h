// PnCatalogPreferences.h — registry values and files behind the catalog's user preferences.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"
#include "win/WinRegistry.h"

// The value read as text (see readRegistryValueText): the name "(Default)", in that exact
// case, reads the key's unnamed value. Empty when the key or value is missing.
EvRmCString readRegistryString(WinHKey hive, const EvRmCString& keyPath, const EvRmCString& valueName);
// Writes the text with its terminator as a string value, creating the key when it is
// missing. False, with nothing written, for an empty text, when the key can neither be
// opened nor created, or when the write fails.
bool writeRegistryString(WinHKey hive, const EvRmCString& keyPath, const EvRmCString& valueName,
                         const EvRmCString& text);
// Writes a string value under the preferences key of the kind (1 network, 2 pressure
// pipes) of the current profile, creating the key when needed; an empty text is written
// too. False when the key cannot be formed or written.
bool writeNetworkPreference(int kind, const EvRmCString& valueName, const EvRmCString& text);
// The string value under the preferences key of the kind of the current profile; empty
// when the key cannot be formed or the value is missing.
EvRmCString readNetworkPreference(int kind, const EvRmCString& valueName);
// "PipeContentPath" for domain 1, "StructureContentPath" for 2, else empty.
EvRmCString getContentPathSettingName(std::int32_t domain);
// True when the file or folder exists.
bool fileExists(const EvRmCString& path);

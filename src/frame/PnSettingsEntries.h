// PnSettingsEntries.h — the settings entries of the module's four command-settings categories.
#pragma once

class PnvSettingsEntry;

// Each creates its category's entry on the first call (once, also when two threads call
// at the same time), keeps it until the library is unmapped and returns it on every call.
PnvSettingsEntry* getPipeNetworkSettingsEntry();
PnvSettingsEntry* getPipeSettingsEntry();
PnvSettingsEntry* getPipeStructureSettingsEntry();
PnvSettingsEntry* getPipeNetworkGraphSettingsEntry();

// PnSettingsEntries.cpp — one settings entry per category, made on first use.
#include "frame/PnSettingsEntries.h"

#include "pnv/PnvSettingsEntry.h"

PnvSettingsEntry* getPipeNetworkSettingsEntry() {
  static PnvSettingsEntry entry;
  return &entry;
}

PnvSettingsEntry* getPipeSettingsEntry() {
  static PnvSettingsEntry entry;
  return &entry;
}

PnvSettingsEntry* getPipeStructureSettingsEntry() {
  static PnvSettingsEntry entry;
  return &entry;
}

PnvSettingsEntry* getPipeNetworkGraphSettingsEntry() {
  static PnvSettingsEntry entry;
  return &entry;
}
